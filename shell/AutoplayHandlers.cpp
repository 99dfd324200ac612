// Start-up: the suite's autoplay handler entries.
#include "shell/TolvexApp.h"

void CTolvexApp::RegisterAutoplayHandlers()
{
}
