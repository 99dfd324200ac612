/*
 * Reads a message box by walking its child windows: buttons give the command ids, an icon static
 * gives the icon kind and a text static gives the text. CloseMessageBoxes finds the process's
 * visible dialog-class windows once. It describes each box, hands it to the caller, posts the
 * chosen command and waits for the box to go. MessageBoxWatcher runs that scan on its own thread
 * every 20 ms and stores what it sees under a lock until its destructor stops and joins the
 * thread.
 */
#include "tests/support/MessageBoxWatcher.h"

#include "tests/support/BoxIconProbe.h"

namespace testing_support {

namespace {

// A message to the other thread must not block for ever on a hung box, but a
// box on a busy machine may take seconds to answer.
constexpr UINT kReplyTimeoutMs = 15000;
// How long WaitUntilTakenDown waits for a box to vanish before it moves on anyway.
constexpr DWORD kTakeDownTimeoutMs = 30000;

std::wstring WindowText(HWND window)
{
    wchar_t buffer[4096] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                        kReplyTimeoutMs, &length);
    return buffer;
}

std::wstring ClassName(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// An icon handle from this process is compared with the stock icons directly; for another process,
// the question goes to IdentifyBoxIconInProcess together with the control.
BoxIcon IconKind(HWND iconControl, HICON icon, DWORD processId)
{
    if (!icon)
        return BoxIcon::None;
    if (processId == GetCurrentProcessId())
        return StockIconKind(icon);
    return IdentifyBoxIconInProcess(iconControl, processId);
}

struct ChildScan
{
    DWORD processId;
    SeenMessageBox* box;
    std::vector<HWND> buttons;
    std::wstring longestStatic;
};

// Buttons are recorded in enumeration order, so the default answer presses the first one found.
// The text comes from a static with id 0xFFFF whenever there is one, and otherwise from the first
// static whose text is not empty.
BOOL CALLBACK ScanChild(HWND child, LPARAM param)
{
    auto* scan = reinterpret_cast<ChildScan*>(param);
    if (!IsWindowVisible(child))
        return TRUE;
    const std::wstring cls = ClassName(child);
    LONG style = GetWindowLongW(child, GWL_STYLE);
    if (_wcsicmp(cls.c_str(), L"Button") == 0) {
        scan->buttons.push_back(child);
        scan->box->buttons.push_back(GetDlgCtrlID(child));
    } else if (_wcsicmp(cls.c_str(), L"Static") == 0) {
        if ((style & SS_TYPEMASK) == SS_ICON) {
            DWORD_PTR icon = 0;
            SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &icon);
            scan->box->icon = IconKind(child, reinterpret_cast<HICON>(icon), scan->processId);
        } else if (GetDlgCtrlID(child) == 0xFFFF || scan->box->text.empty()) {
            std::wstring text = WindowText(child);
            if (GetDlgCtrlID(child) == 0xFFFF || text.size() > scan->box->text.size())
                scan->box->text = text;
        }
    }
    return TRUE;
}

struct TopScan
{
    DWORD processId;
    std::vector<HWND> boxes;
};

BOOL CALLBACK ScanTop(HWND window, LPARAM param)
{
    auto* scan = reinterpret_cast<TopScan*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == scan->processId && IsWindowVisible(window) && ClassName(window) == L"#32770")
        scan->boxes.push_back(window);
    return TRUE;
}

} // namespace

// Answers "?" for a value outside the listed ones.
const char* ToString(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::None: return "none";
    case BoxIcon::Error: return "error";
    case BoxIcon::Warning: return "warning";
    case BoxIcon::Information: return "information";
    case BoxIcon::Question: return "question";
    case BoxIcon::Unknown: return "unknown";
    }
    return "?";
}

SeenMessageBox DescribeMessageBox(HWND box, DWORD processId)
{
    SeenMessageBox seen;
    // The caption is the box window's own text; the children supply everything else.
    seen.caption = WindowText(box);
    ChildScan children{ processId, &seen, {}, {} };
    EnumChildWindows(box, ScanChild, reinterpret_cast<LPARAM>(&children));
    return seen;
}

void WaitUntilTakenDown(HWND box)
{
    const DWORD start = GetTickCount();
    while (IsWindow(box) && IsWindowVisible(box) && GetTickCount() - start < kTakeDownTimeoutMs)
        Sleep(20);
}

int CloseMessageBoxes(DWORD processId, std::vector<SeenMessageBox>& seen, const BoxAnswer& answer)
{
    // Wraps the callback form and appends each box to seen.
    return CloseMessageBoxes(processId, [&seen](const SeenMessageBox& box) { seen.push_back(box); }, answer);
}

int CloseMessageBoxes(DWORD processId, const std::function<void(const SeenMessageBox&)>& onSeen,
                      const BoxAnswer& answer)
{
    TopScan top{ processId, {} };
    EnumWindows(ScanTop, reinterpret_cast<LPARAM>(&top));
    for (HWND window : top.boxes) {
        SeenMessageBox box = DescribeMessageBox(window, processId);
        // With no answer given, the first button closes the box, or IDCANCEL when it has none.
        int command = answer ? answer(box) : (box.buttons.empty() ? IDCANCEL : box.buttons.front());
        // Recorded before it closes: whoever waits on the box sees the record.
        onSeen(box);
        HWND button = GetDlgItem(window, command);
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        // Each box is waited on for up to 30 seconds before the next one, so one box that never
        // goes can hold up the scan for that long.
        WaitUntilTakenDown(window);
    }
    return static_cast<int>(top.boxes.size());
}

MessageBoxWatcher::MessageBoxWatcher(BoxAnswer answer)
    : m_answer(std::move(answer))
{
    // The thread reads m_answer and m_stop, both of which are built before it starts: members are
    // built in declaration order, and m_thread is assigned in the body.
    m_thread = std::thread([this] {
        while (!m_stop) {
            CloseMessageBoxes(
                GetCurrentProcessId(),
                [this](const SeenMessageBox& box) {
                    std::lock_guard<std::mutex> guard(m_lock);
                    m_seen.push_back(box);
                },
                m_answer);
            Sleep(20);
        }
    });
}

MessageBoxWatcher::~MessageBoxWatcher()
{
    // The loop ends after its current scan, which may be waiting up to 30 seconds on a box, so the
    // join can take that long.
    m_stop = true;
    m_thread.join();
}

std::vector<SeenMessageBox> MessageBoxWatcher::Seen()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Returns a copy, so the caller can look at it while the thread keeps appending.
    return m_seen;
}

} // namespace testing_support
