// Runs inside the process of a message box, started there as a thread by
// the test support (see tests/support/BoxIcon.h).
#include "tests/support/BoxIcon.h"

extern "C" DWORD WINAPI IdentifyBoxIcon(void* iconControl)
{
    DWORD_PTR icon = 0;
    SendMessageTimeoutW(static_cast<HWND>(iconControl), STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 2000, &icon);
    return static_cast<DWORD>(testing_support::StockIconKind(reinterpret_cast<HICON>(icon)));
}
