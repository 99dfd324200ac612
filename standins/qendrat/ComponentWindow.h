// The stand-in component's main window: a real top-level window with a menu
// bar that the shell fills through its callbacks, a message loop, and the
// script's actions run inside that loop.
#pragma once

#include "interfaces/MorlixInterface.h"
#include "standins/qendrat/RecordWriter.h"
#include "standins/qendrat/StandinScript.h"

#include <cstddef>

namespace qendrat {

class ComponentWindow
{
public:
    ComponentWindow(HINSTANCE module, const JobDescriptor& descriptor, bool wideTexts, const StandinScript& script,
                    const RecordWriter& record);
    ~ComponentWindow();
    ComponentWindow(const ComponentWindow&) = delete;
    ComponentWindow& operator=(const ComponentWindow&) = delete;

    // Creates the window with its menu bar, hands the bar to onAddMenuItems,
    // shows the window, calls onStartInfoChecks and runs the message loop
    // until the window is closed or the quit message arrives.
    void Run();

    // The main window while the job runs, else null.
    static HWND Current();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    bool Create();
    HMENU BuildMenuBar() const;
    void RunMessageLoop();
    // WM_COMMAND from the menu bar or the script.
    void HandleCommand(UINT commandId);
    // Runs the script's actions from the next one on, until one of them has
    // to wait for the message loop.
    void RunNextActions();
    void RecordMenuTree(const std::string& label) const;
    void Paint() const;

    HINSTANCE m_module;
    const JobDescriptor& m_descriptor;
    bool m_wideTexts;
    const StandinScript& m_script;
    const RecordWriter& m_record;
    HWND m_window = nullptr;
    HFONT m_font = nullptr;
    size_t m_nextAction = 0;
    bool m_closed = false;
};

} // namespace qendrat
