/*
 * Finds the burning component's main window by calling its GetZephraneMainWindow export, resolved
 * by name through GetProcAddress on each call.
 */
#include "shell/ComponentWindow.h"

namespace {

using GetMainWindowFunc = HWND(WINAPI*)();

} // namespace

HWND GetComponentMainWindow(HMODULE component)
{
    if (!component)
        return nullptr;
    auto getMainWindow = reinterpret_cast<GetMainWindowFunc>(
        reinterpret_cast<void*>(GetProcAddress(component, "GetZephraneMainWindow")));
    return getMainWindow ? getMainWindow() : nullptr;
}
