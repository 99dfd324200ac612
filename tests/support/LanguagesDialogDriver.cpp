/*
 * Finds the process's visible dialog that holds the list control, then reads and drives it through
 * window messages. List-view records that carry pointers go through a RemoteMemory block in the
 * dialog's process: the record is written at offset 0 and the text buffer sits at kTextOffset,
 * then the message is sent and the result is read back. Synchronous reads use SendMessageTimeoutW,
 * so a hung dialog costs at most 15 seconds per message. Clicks that may open a modal box are
 * posted instead. Message boxes are told apart from the dialog because they have no list control.
 */
#include "tests/support/LanguagesDialogDriver.h"

#include "tests/support/RemoteMemory.h"

#include <cstring>

namespace testing_support {

namespace {

constexpr DWORD kSendTimeoutMs = 15000;
// The record goes at offset 0 and the text after it; 512 bytes leave room for an LVITEMW or
// LVCOLUMNW ahead of the text.
constexpr size_t kTextOffset = 512;
// Counted in characters, so the remote block is 512 + 1024 * 2 = 2560 bytes.
constexpr int kTextCapacity = 1024;

// result starts at 0, so a send that fails or times out without writing it answers 0; callers read
// 0 as failure or as an empty count.
LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result);
    return static_cast<LRESULT>(result);
}

// The system carries WM_GETTEXT across processes, so a local buffer works here, unlike the
// list-view messages; text longer than 1023 characters is cut.
std::wstring TextOf(HWND window)
{
    wchar_t buffer[1024] = {};
    Send(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

// #32770 is the system's dialog class, which this dialog and message boxes share.
bool IsDialogWindow(HWND window)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return wcscmp(name, L"#32770") == 0;
}

// except leaves out one window, needsList picks dialogs with or without the list control, and
// found holds the match or stays null.
struct DialogSearch
{
    DWORD processId;
    HWND except;
    bool needsList;
    HWND found;
};

// Returning FALSE stops EnumWindows at the first match, so among several candidates the first one
// in enumeration order wins.
BOOL CALLBACK FindDialog(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<DialogSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || window == search->except || !IsWindowVisible(window) ||
        !IsDialogWindow(window))
        return TRUE;
    // The list control tells the languages dialog (needsList true) apart from a message box of the
    // same process (needsList false).
    const bool hasList = GetDlgItem(window, LanguagesDialogDriver::kListId) != nullptr;
    if (hasList != search->needsList)
        return TRUE;
    search->found = window;
    return FALSE;
}

HWND FindVisibleDialog(DWORD processId, HWND except, bool needsList)
{
    DialogSearch search{ processId, except, needsList, nullptr };
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

// Polls every 20 ms; if timeoutMs passes first, m_dialog stays null and Found() answers false. The
// unsigned tick subtraction stays correct across the GetTickCount wrap.
LanguagesDialogDriver::LanguagesDialogDriver(DWORD processId, DWORD timeoutMs) : m_processId(processId)
{
    const DWORD start = GetTickCount();
    while (!m_dialog && GetTickCount() - start < timeoutMs) {
        m_dialog = FindVisibleDialog(processId, nullptr, true);
        if (!m_dialog)
            Sleep(20);
    }
}

bool LanguagesDialogDriver::IsOpen() const
{
    // IsWindow makes this false once the dialog has been destroyed, even though the handle is
    // still stored.
    return m_dialog && IsWindow(m_dialog) && IsWindowVisible(m_dialog);
}

HWND LanguagesDialogDriver::Control(int id) const
{
    return GetDlgItem(m_dialog, id);
}

std::wstring LanguagesDialogDriver::Title() const
{
    return TextOf(m_dialog);
}

std::wstring LanguagesDialogDriver::ControlText(int id) const
{
    return TextOf(Control(id));
}

// The terminator is written first, so a failed or timed-out LVM_GETITEMTEXTW reads back as an
// empty string. pszText is an address in the dialog's process, valid only there. The whole
// 1024-character buffer is read back, and wcsnlen cuts it at the first null.
std::wstring LanguagesDialogDriver::ItemText(int row, int column) const
{
    RemoteMemory memory(m_processId, kTextOffset + kTextCapacity * sizeof(wchar_t));
    if (!memory.Valid())
        return L"<no memory>";
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<LPWSTR>(memory.At(kTextOffset));
    item.cchTextMax = kTextCapacity;
    memory.Write(0, &item, sizeof(item));
    const wchar_t empty = 0;
    memory.Write(kTextOffset, &empty, sizeof(empty));
    Send(List(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), memory.At(0));
    std::wstring text(kTextCapacity, L'\0');
    memory.Read(kTextOffset, &text[0], kTextCapacity * sizeof(wchar_t));
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

std::vector<LanguageRow> LanguagesDialogDriver::Rows() const
{
    std::vector<LanguageRow> rows;
    // A hung list answers 0 items, so the result is then empty.
    const int count = static_cast<int>(Send(List(), LVM_GETITEMCOUNT));
    RemoteMemory memory(m_processId, sizeof(LVITEMW));
    for (int row = 0; row < count; ++row) {
        LanguageRow entry;
        entry.nativeName = ItemText(row, 0);
        entry.englishName = ItemText(row, 1);
        entry.comment = ItemText(row, 2);
        // The state image index sits in bits 12 to 15 of the item state; a state of 0x2000, for
        // example, gives 2, which means checked.
        entry.stateImage =
            (static_cast<unsigned>(Send(List(), LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK)) &
             LVIS_STATEIMAGEMASK) >> 12;
        // Only LVIF_PARAM is asked for, and the record read back from the other process carries
        // the item's lParam.
        LVITEMW item = {};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        memory.Write(0, &item, sizeof(item));
        Send(List(), LVM_GETITEMW, 0, memory.At(0));
        memory.Read(0, &item, sizeof(item));
        entry.itemData = item.lParam;
        rows.push_back(entry);
    }
    return rows;
}

// Calls Rows, so each call reads every row afresh with several messages per row.
std::vector<std::wstring> LanguagesDialogDriver::CheckedNames() const
{
    std::vector<std::wstring> names;
    for (const LanguageRow& row : Rows())
        if (row.stateImage == 2)
            names.push_back(row.nativeName);
    return names;
}

// Names are compared exactly; the first match wins, so later duplicates are never found.
int LanguagesDialogDriver::RowOf(const std::wstring& nativeName) const
{
    const std::vector<LanguageRow> rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].nativeName == nativeName)
            return static_cast<int>(i);
    return -1;
}

// Asks for columns 0, 1, 2 and so on until LVM_GETCOLUMNW answers FALSE, which also ends the loop
// when the list is hung.
std::vector<std::wstring> LanguagesDialogDriver::ColumnTitles() const
{
    std::vector<std::wstring> titles;
    RemoteMemory memory(m_processId, kTextOffset + kTextCapacity * sizeof(wchar_t));
    for (int column = 0;; ++column) {
        LVCOLUMNW info = {};
        info.mask = LVCF_TEXT;
        info.pszText = reinterpret_cast<LPWSTR>(memory.At(kTextOffset));
        info.cchTextMax = kTextCapacity;
        memory.Write(0, &info, sizeof(info));
        if (!Send(List(), LVM_GETCOLUMNW, static_cast<WPARAM>(column), memory.At(0)))
            break;
        std::wstring text(kTextCapacity, L'\0');
        memory.Read(kTextOffset, &text[0], kTextCapacity * sizeof(wchar_t));
        text.resize(wcsnlen(text.c_str(), text.size()));
        titles.push_back(text);
    }
    return titles;
}

int LanguagesDialogDriver::ColumnWidth(int column) const
{
    return static_cast<int>(Send(List(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
}

int LanguagesDialogDriver::StringWidth(const std::wstring& text) const
{
    // The terminator is copied too, so the list sees where the text ends.
    RemoteMemory memory(m_processId, (text.size() + 1) * sizeof(wchar_t));
    memory.Write(0, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    return static_cast<int>(Send(List(), LVM_GETSTRINGWIDTHW, 0, memory.At(0)));
}

int LanguagesDialogDriver::TopRow() const
{
    return static_cast<int>(Send(List(), LVM_GETTOPINDEX));
}

int LanguagesDialogDriver::RowsPerPage() const
{
    return static_cast<int>(Send(List(), LVM_GETCOUNTPERPAGE));
}

// On input, LVM_GETITEMRECT takes the rectangle kind in left, which is why LVIR_BOUNDS goes there.
// The hit test then walks the row's middle line one pixel at a time over its first 40 pixels. It
// clicks at the first point that hits this row's state icon. The hit-test record reuses offset 0.
bool LanguagesDialogDriver::ClickCheckBox(int row)
{
    RemoteMemory memory(m_processId, sizeof(LVHITTESTINFO) + sizeof(RECT));
    RECT bounds = {};
    bounds.left = LVIR_BOUNDS;
    memory.Write(0, &bounds, sizeof(bounds));
    if (!Send(List(), LVM_GETITEMRECT, static_cast<WPARAM>(row), memory.At(0)))
        return false;
    memory.Read(0, &bounds, sizeof(bounds));
    const int y = (bounds.top + bounds.bottom) / 2;
    // The check box is the state image at the row's left end.
    for (int x = bounds.left; x < bounds.left + 40; ++x) {
        LVHITTESTINFO hit = {};
        hit.pt = { x, y };
        memory.Write(0, &hit, sizeof(hit));
        const int found = static_cast<int>(Send(List(), LVM_HITTEST, 0, memory.At(0)));
        memory.Read(0, &hit, sizeof(hit));
        if (found == row && (hit.flags & LVHT_ONITEMSTATEICON)) {
            const LPARAM at = MAKELPARAM(x, y);
            // Sent rather than posted, so the click has been handled by the time the method
            // returns true.
            Send(List(), WM_LBUTTONDOWN, MK_LBUTTON, at);
            Send(List(), WM_LBUTTONUP, 0, at);
            return true;
        }
    }
    return false;
}

void LanguagesDialogDriver::ClickLink()
{
    // Posted, so the caller is not blocked when the click opens a modal box; (2, 2) lies in the
    // control's client area near its top-left corner.
    PostMessageW(Control(kLinkId), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(Control(kLinkId), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

void LanguagesDialogDriver::MoveMouseOverLink()
{
    PostMessageW(Control(kLinkId), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
}

void LanguagesDialogDriver::PressOk()
{
    // The command carries the button's handle, as a real click would. Posting returns before OK is
    // handled, and that handling may show a message box.
    PostMessageW(m_dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(Control(IDOK)));
}

void LanguagesDialogDriver::PressCancel()
{
    PostMessageW(m_dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(Control(IDCANCEL)));
}

HWND LanguagesDialogDriver::WaitForMessageBox(DWORD timeoutMs) const
{
    const DWORD start = GetTickCount();
    // The do-while looks at least once even when timeoutMs is 0; the dialog itself is left out.
    do {
        if (HWND box = FindVisibleDialog(m_processId, m_dialog, false))
            return box;
        Sleep(20);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

SeenMessageBox LanguagesDialogDriver::Describe(HWND box) const
{
    return DescribeMessageBox(box, m_processId);
}

void LanguagesDialogDriver::CloseMessageBox(HWND box) const
{
    const SeenMessageBox seen = Describe(box);
    // The first button found is pressed, or IDCANCEL when the box has none; the wait afterwards
    // lasts up to 30 seconds.
    const int command = seen.buttons.empty() ? IDCANCEL : seen.buttons.front();
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, command)));
    WaitUntilTakenDown(box);
}

bool LanguagesDialogDriver::WaitUntilClosed(DWORD timeoutMs) const
{
    const DWORD start = GetTickCount();
    while (IsOpen()) {
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(20);
    }
    return true;
}

void LanguagesDialogDriver::CloseEverything(const std::function<bool()>& done, DWORD timeoutMs) const
{
    const DWORD start = GetTickCount();
    bool cancelled = false;
    // Each round that finds a message box closes it and goes round again at once. Only when no box
    // shows is Cancel posted, and only once, with lParam 0. done() is checked before every round.
    while (!done() && GetTickCount() - start < timeoutMs) {
        if (HWND box = FindVisibleDialog(m_processId, m_dialog, false)) {
            CloseMessageBox(box);
            continue;
        }
        if (IsOpen() && !cancelled) {
            PostMessageW(m_dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            cancelled = true;
        }
        Sleep(20);
    }
}

} // namespace testing_support
