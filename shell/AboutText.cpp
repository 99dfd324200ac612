// Start-up: the about text shown by the burning component.
#include "shell/TolvexApp.h"

void CTolvexApp::BuildAboutText()
{
}
