// The application object of the test program: one per process, as in the
// programs (its constructor takes the single-instance mutex), made on first use.
#pragma once

#include "shell/TolvexApp.h"

#include <string>
#include <vector>

namespace app_tests {

CTolvexApp& TheApp();

// This test program stands in for the burning component where the shell asks
// it for its main window: the program exports GetZephraneMainWindow, which
// answers the window set here.
void SetComponentMainWindow(HWND window);
HMODULE TestProgramModule();

// The lines of a record file, without their line feeds.
std::vector<std::string> ReadRecordLines(const std::wstring& path);

// Takes a pending quit message off this thread's queue; true when there was one.
bool TakeQuitMessage();

} // namespace app_tests
