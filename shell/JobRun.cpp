// The burning job: the hand-off to the burning component.
#include "shell/TolvexApp.h"

BOOL CTolvexApp::RunMorlixJob()
{
    return FALSE;
}
