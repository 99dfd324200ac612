// The burning component's main window, the parent of the shell's dialogs and
// of the internet library's windows while the component runs.
#pragma once

#include "foundation/win32/WinApi.h"

// Asks the component's GetZephraneMainWindow export, looked up anew at each
// call; null when no component is loaded or it lacks the export.
HWND GetComponentMainWindow(HMODULE component);
