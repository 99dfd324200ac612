#include "shell/SingleInstance.h"

#include "foundation/win32/WinApi.h"

#include <cstdlib>

const wchar_t kSingleInstanceMutexName[] = L"{6B1E3F52-0C4D-4E8A-9A2F-3D5C7E91B4A0}";

namespace {

// Held open until the process ends; the system releases it then.
HANDLE g_singleInstanceMutex = nullptr;

} // namespace

void EnsureSingleInstance()
{
    g_singleInstanceMutex = CreateMutexW(nullptr, TRUE, kSingleInstanceMutexName);
    if (GetLastError() == ERROR_ALREADY_EXISTS)
        std::exit(0);
}
