// The per-user data folder handed to the burning component.
#include "shell/TolvexApp.h"

void CTolvexApp::PrepareUserDataFolder()
{
}
