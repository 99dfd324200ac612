// The internet library's information checks.
#include "shell/AppCallbacks.h"
#include "shell/TolvexApp.h"

void CTolvexApp::InitInfoCheck()
{
}

void CTolvexApp::StartInfoChecks()
{
}

void WINAPI OnStartInfoChecks(UINT)
{
}
