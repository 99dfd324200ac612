// Drives the language-choice dialog of a process (this one or a child) the
// way a user would: it reads the dialog through window messages, with the
// list view's records in the memory of the dialog's process, and clicks and
// presses through real mouse and command messages.
#pragma once

#include "tests/support/MessageBoxWatcher.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// One row of the pack list as the dialog shows it.
struct LanguageRow
{
    std::wstring nativeName;
    std::wstring englishName;
    std::wstring comment;
    unsigned stateImage = 0; // 1 unchecked, 2 checked
    LPARAM itemData = 0;     // an address in the dialog's process
};

class LanguagesDialogDriver
{
public:
    // Waits up to timeoutMs for the dialog of the process to be shown.
    LanguagesDialogDriver(DWORD processId, DWORD timeoutMs = 60000);

    bool Found() const { return m_dialog != nullptr; }
    bool IsOpen() const;
    HWND Dialog() const { return m_dialog; }
    HWND Control(int id) const;
    HWND List() const { return Control(kListId); }

    std::wstring Title() const;
    std::wstring ControlText(int id) const;
    std::vector<LanguageRow> Rows() const;
    // The native names of the checked rows.
    std::vector<std::wstring> CheckedNames() const;
    std::vector<std::wstring> ColumnTitles() const;
    int ColumnWidth(int column) const;
    // What the list measures the text to be, in its own font.
    int StringWidth(const std::wstring& text) const;
    // The rows the list shows without scrolling: first, and how many.
    int TopRow() const;
    int RowsPerPage() const;

    // Clicks the check box of the row with the mouse; false when the row has
    // no check box on the screen.
    bool ClickCheckBox(int row);
    // The row whose native name is the text, or -1.
    int RowOf(const std::wstring& nativeName) const;
    // A mouse click on the link line (posted: the click may show a box).
    void ClickLink();
    // Posted WM_MOUSEMOVE over the link line.
    void MoveMouseOverLink();
    // Presses OK or Cancel (posted: OK may show a box).
    void PressOk();
    void PressCancel();

    // Waits for a message box of the process other than the dialog; null when
    // none came within the time.
    HWND WaitForMessageBox(DWORD timeoutMs) const;
    SeenMessageBox Describe(HWND box) const;
    // Presses the box's first button and waits until it is gone.
    void CloseMessageBox(HWND box) const;
    // Waits until the dialog is gone; false after the time.
    bool WaitUntilClosed(DWORD timeoutMs) const;

    // Cancels the dialog when it is still open and closes every message box
    // of the process until done() answers true or the time is up.
    void CloseEverything(const std::function<bool()>& done, DWORD timeoutMs = 30000) const;

    static constexpr int kDescriptionId = 1002;
    static constexpr int kListId = 1005;
    static constexpr int kLinkId = 1006;

private:
    std::wstring ItemText(int row, int column) const;

    DWORD m_processId;
    HWND m_dialog = nullptr;
};

} // namespace testing_support
