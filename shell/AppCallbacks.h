// The callbacks that the shell hands to the burning component in the job
// descriptor. The component calls them on the GUI thread while its job runs,
// with the Windows API calling convention; none of them lets an exception out.
#pragma once

#include "foundation/win32/WinApi.h"

// Adds the shell's items to the component's menu bar.
void WINAPI AddAppMenuItems(HMENU menuBar);
// Carries out one of the shell's menu commands; always answers 0.
UINT WINAPI OnAppMenuCommand(UINT commandId, UINT unused);
// Starts the automatic information checks on the application object.
void WINAPI OnStartInfoChecks(UINT unused);
