// The shell's menu items in the burning component's menu bar, and their commands.
#include "shell/AppCallbacks.h"

void WINAPI AddAppMenuItems(HMENU)
{
}

UINT WINAPI OnAppMenuCommand(UINT, UINT)
{
    return 0;
}
