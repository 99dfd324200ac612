/*
 * Backs the app tests with one application object made on first call and a window handle answered
 * by the exported window query. It also provides readers for record files and for this thread's
 * quit messages.
 */
#include "tests/app/TestApp.h"

#include "tests/support/TempFolder.h"

#include <sstream>

namespace {

HWND g_componentMainWindow = nullptr;

} // namespace

extern "C" __declspec(dllexport) HWND WINAPI GetZephraneMainWindow()
{
    return g_componentMainWindow;
}

namespace app_tests {

CTolvexApp& TheApp()
{
    // A function-local static, so the object is built on the first call and lives until the
    // process ends.
    static CTolvexApp s_app;
    return s_app;
}

void SetComponentMainWindow(HWND window)
{
    g_componentMainWindow = window;
}

HMODULE TestProgramModule()
{
    return GetModuleHandleW(nullptr);
}

std::vector<std::string> ReadRecordLines(const std::wstring& path)
{
    std::vector<std::string> lines;
    std::istringstream stream(testing_support::ReadFileBytes(path));
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

bool TakeQuitMessage()
{
    MSG msg;
    // WM_QUIT as both filter bounds, with PM_REMOVE, takes only a quit message and leaves other
    // messages queued.
    return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

} // namespace app_tests
