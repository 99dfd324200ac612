/*
 * Plays the burning component's main window for tests: Run creates a window whose menu bar is
 * either a fixed default or built from the script, hands that menu to the shell's onAddMenuItems
 * callback, calls onStartInfoChecks and then runs a message loop. A private message steps through
 * the script one action per message, so each action sees the effects of the one before. Commands
 * outside the component's own id range go to the shell's onMenuCommand, and every step is written
 * through the RecordWriter. The object is found from the window handle through GWLP_USERDATA, and
 * g_currentWindow lets Current() report the live window.
 */
#include "standins/qendrat/ComponentWindow.h"

#include "standins/qendrat/DescriptorRecorder.h"

#include <cstdio>
#include <vector>

namespace qendrat {

namespace {

// Registration may find the class already there, so a second window in the same process can still
// be created.
constexpr wchar_t kWindowClass[] = L"QendratStandinMainWindow";
// Private message that runs the next script action; WM_APP values do not clash with system
// messages.
constexpr UINT kRunScriptMessage = WM_APP + 1;
// Id of the one-shot timer behind Wait actions.
constexpr UINT_PTR kWaitTimer = 1;

// The component's own command ids; every other id belongs to the shell.
constexpr UINT kOwnCommandFirst = 41000;
// Ids from 41000 to 41999 are recorded and handled here and never forwarded to the shell.
constexpr UINT kOwnCommandLast = 41999;
constexpr UINT kExitCommand = 41009;

// Set once Create has succeeded; cleared on WM_DESTROY and in the destructor.
HWND g_currentWindow = nullptr;

struct MenuRow
{
    UINT id;             // 0: a separator
    const wchar_t* text;
};

struct PopupRows
{
    const wchar_t* title;
    std::vector<MenuRow> rows;
};

// The default menu bar: the options menu at position 1, three items at
// position 2, as the shell's menu builders expect.
const std::vector<PopupRows>& DefaultMenuBar()
{
    static const std::vector<PopupRows> s_bar = {
        { L"&Project", { { 41001, L"&New Project" }, { 41002, L"&Open Project..." }, { 0, nullptr },
                         { kExitCommand, L"E&xit" } } },
        { L"&Options", { { 41101, L"&Settings..." } } },
        { L"&Extras", { { 41201, L"&Erase Disc..." }, { 41202, L"Disc &Info..." }, { 41203, L"&Create Image..." } } },
        { L"&Help", { { 41301, L"&Help Topics" }, { 41302, L"&About Qendrat..." } } },
    };
    return s_bar;
}

// The first four titles match the default bar; further popups are named Menu 4, Menu 5 and so on.
std::wstring PopupTitle(size_t index)
{
    const wchar_t* const titles[] = { L"&Project", L"&Options", L"&Extras", L"&Help" };
    if (index < 4)
        return titles[index];
    return L"Menu " + std::to_wstring(index);
}

// A row with a null text takes texts[i], so texts must cover every such row; the default bar
// passes none because all its items have text.
void AppendPopup(HMENU bar, const std::wstring& title, const std::vector<MenuRow>& rows,
                 const std::vector<std::wstring>& texts)
{
    HMENU popup = CreatePopupMenu();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].id == 0)
            AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(popup, MF_STRING, rows[i].id, rows[i].text ? rows[i].text : texts[i].c_str());
    }
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), title.c_str());
}

// The first query returns the length without terminator in cch; the second supplies a buffer one
// longer, e.g. 6 units for &Help, and the string is trimmed at its first NUL.
std::wstring MenuItemText(HMENU menu, int position)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) || info.cch == 0)
        return std::wstring();
    std::wstring text(info.cch + 1, L'\0');
    info.dwTypeData = &text[0];
    info.cch += 1;
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

// Each item becomes one line "menu label path kind id state text", where the path joins positions
// with dots, so 1.0 is the first item of the second popup; a popup's items follow its own line.
void RecordMenu(const RecordWriter& record, const std::string& label, HMENU menu, const std::string& path)
{
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
            continue;
        const std::string itemPath = path + std::to_string(position);
        const char* kind = (info.fType & MFT_SEPARATOR) ? "separator" : info.hSubMenu ? "popup" : "item";
        // Popup items are written with id 0 whatever wID holds.
        const UINT id = info.hSubMenu ? 0 : info.wID;
        char state[16];
        std::snprintf(state, sizeof(state), "0x%X", info.fState);
        record.Raw("menu " + label + " " + itemPath + " " + kind + " " + std::to_string(id) + " " + state + " " +
                   QuoteText(MenuItemText(menu, position)));
        if (info.hSubMenu)
            RecordMenu(record, label, info.hSubMenu, itemPath + ".");
    }
}

// PM_NOREMOVE leaves WM_QUIT in the queue, so GetMessage still sees it and ends the loop.
bool QuitIsPending()
{
    MSG message;
    return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

} // namespace

ComponentWindow::ComponentWindow(HINSTANCE module, const JobDescriptor& descriptor, bool wideTexts,
                                 const StandinScript& script, const RecordWriter& record)
    : m_module(module), m_descriptor(descriptor), m_wideTexts(wideTexts), m_script(script), m_record(record)
{
}

// Destroys the window if the script left it open, then frees the font the window used.
ComponentWindow::~ComponentWindow()
{
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    if (m_font)
        DeleteObject(m_font);
    g_currentWindow = nullptr;
}

HWND ComponentWindow::Current()
{
    return g_currentWindow;
}

void ComponentWindow::Run()
{
    // On failure the error code is recorded and no loop runs, so Run returns at once.
    if (!Create()) {
        m_record.Event("windowFailed " + std::to_string(GetLastError()));
        return;
    }
    // Set before the callbacks so they can find the window through Current().
    g_currentWindow = m_window;
    m_record.Hex("mainWindow", reinterpret_cast<UINT_PTR>(m_window));
    if (m_descriptor.onAddMenuItems) {
        m_record.Event("onAddMenuItems");
        // The shell edits this menu; DrawMenuBar shows its additions.
        m_descriptor.onAddMenuItems(GetMenu(m_window));
        DrawMenuBar(m_window);
    }
    ShowWindow(m_window, SW_SHOW);
    UpdateWindow(m_window);
    if (m_descriptor.onStartInfoChecks) {
        m_record.Event("onStartInfoChecks");
        m_descriptor.onStartInfoChecks(0);
    }
    // Posted rather than called, so the script starts only once the loop below is running.
    PostMessageW(m_window, kRunScriptMessage, 0, 0);
    RunMessageLoop();
}

bool ComponentWindow::Create()
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = m_module;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    windowClass.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;

    if (m_descriptor.font)
        m_font = CreateFontIndirectW(m_descriptor.font);
    const std::wstring title = DecodeText(m_descriptor.productName, m_wideTexts) + L" (qendrat stand-in)";
    // this travels as the creation parameter and is stored by WindowProc on WM_NCCREATE.
    m_window = CreateWindowExW(0, kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                               640, 400, nullptr, BuildMenuBar(), m_module, this);
    if (!m_window)
        return false;
    if (m_descriptor.largeIcon)
        SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_descriptor.largeIcon));
    if (m_descriptor.smallIcon)
        SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_descriptor.smallIcon));
    return true;
}

HMENU ComponentWindow::BuildMenuBar() const
{
    HMENU bar = CreateMenu();
    // Without a custom bar the fixed default is used and the script's item counts are ignored.
    if (!m_script.customMenuBar) {
        for (const PopupRows& popup : DefaultMenuBar())
            AppendPopup(bar, popup.title, popup.rows, {});
        return bar;
    }
    for (size_t index = 0; index < m_script.popupItemCounts.size(); ++index) {
        std::vector<MenuRow> rows;
        std::vector<std::wstring> texts;
        const std::wstring title = PopupTitle(index);
        for (int item = 0; item < m_script.popupItemCounts[index]; ++item) {
            // Ids are 41000 + popup index × 100 + item number, e.g. the second item of popup 1 is
            // 41102, so these count as the component's own commands.
            rows.push_back({ kOwnCommandFirst + static_cast<UINT>(index * 100 + item + 1), nullptr });
            texts.push_back(title + L" item " + std::to_wstring(item + 1));
        }
        AppendPopup(bar, title, rows, texts);
    }
    return bar;
}

void ComponentWindow::RunMessageLoop()
{
    // Ends on WM_DESTROY through m_closed, on WM_QUIT with its code recorded, or on a GetMessage
    // error.
    while (!m_closed) {
        MSG message;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            m_record.Event("quit " + std::to_string(message.wParam));
            break;
        }
        if (got < 0)
            break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

LRESULT CALLBACK ComponentWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Messages that arrive before WM_NCCREATE find no pointer and get default handling.
    auto* self = reinterpret_cast<ComponentWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    // After this last message the pointer is cleared, so nothing reaches the object through this
    // window again.
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    try {
        // Refreshed on every message because messages arrive during CreateWindowExW, before
        // m_window is assigned from its result.
        self->m_window = window;
        return self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // Nothing may unwind into the system's frames.
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT ComponentWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        HandleCommand(LOWORD(wParam));
        return 0;
    case kRunScriptMessage:
        RunNextActions();
        return 0;
    case WM_TIMER:
        // Only the Wait timer resumes the script; killing it makes the wait fire once.
        if (wParam == kWaitTimer) {
            KillTimer(m_window, kWaitTimer);
            RunNextActions();
            return 0;
        }
        break;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_CLOSE:
        m_record.Event("close");
        DestroyWindow(m_window);
        return 0;
    case WM_DESTROY:
        // Stops both the message loop and any further script actions.
        m_closed = true;
        g_currentWindow = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

void ComponentWindow::HandleCommand(UINT commandId)
{
    if (commandId >= kOwnCommandFirst && commandId <= kOwnCommandLast) {
        m_record.Event("ownCommand " + std::to_string(commandId));
        // Exit is posted, so the close runs after this command has returned.
        if (commandId == kExitCommand)
            PostMessageW(m_window, WM_CLOSE, 0, 0);
        return;
    }
    m_record.Event("onMenuCommand " + std::to_string(commandId));
    // Both the call and its answer are recorded; without a callback the answer is 0.
    const UINT result = m_descriptor.onMenuCommand ? m_descriptor.onMenuCommand(commandId, 0) : 0;
    m_record.Event("onMenuCommand.return " + std::to_string(commandId) + " " + std::to_string(result));
}

void ComponentWindow::RunNextActions()
{
    // Nothing more is posted when this returns early, so the script ends there.
    if (m_closed || QuitIsPending() || m_nextAction >= m_script.actions.size())
        return;
    // Each action is taken once: m_nextAction moves past it before it runs.
    const ScriptAction& action = m_script.actions[m_nextAction++];
    switch (action.kind) {
    case ActionKind::Command:
        // Sent, not posted, so the command is handled before the next action is queued.
        SendMessageW(m_window, WM_COMMAND, MAKEWPARAM(action.number, 0), 0);
        break;
    case ActionKind::RecordMenu:
        RecordMenuTree(action.label);
        break;
    case ActionKind::Wait:
        // The timer's WM_TIMER, not a posted message, resumes the script after action.number
        // milliseconds.
        SetTimer(m_window, kWaitTimer, action.number, nullptr);
        return;
    case ActionKind::Close:
        // The close destroys the window and sets m_closed, so later actions never run.
        PostMessageW(m_window, WM_CLOSE, 0, 0);
        return;
    case ActionKind::Quit:
        // Posts WM_QUIT with the action's number as exit code, which the loop records before
        // leaving.
        PostQuitMessage(static_cast<int>(action.number));
        return;
    }
    // The next action waits until what this one posted has been handled.
    if (!m_closed)
        PostMessageW(m_window, kRunScriptMessage, 0, 0);
}

void ComponentWindow::RecordMenuTree(const std::string& label) const
{
    // Brackets the menu lines so one snapshot can be told from the next by its label.
    m_record.Raw("menu.begin " + label);
    RecordMenu(m_record, label, GetMenu(m_window), "");
    m_record.Raw("menu.end " + label);
}

void ComponentWindow::Paint() const
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_window, &paint);
    // The descriptor's font, if any, is selected only for this paint, and the old one is restored.
    HGDIOBJ oldFont = m_font ? SelectObject(dc, m_font) : nullptr;
    const std::wstring lines = DecodeText(m_descriptor.productName, m_wideTexts) + L" " +
                               DecodeText(m_descriptor.fullVersion, m_wideTexts) +
                               L"\n\nBurning component stand-in (qendrat.dll)\n\nJob kind " +
                               std::to_wstring(m_descriptor.jobKind) + L", start mode " +
                               std::to_wstring(m_descriptor.startMode) + L"\nLanguage: " +
                               DecodeText(m_descriptor.languageId, m_wideTexts) +
                               L"\n\nThe program adds its own items to this menu bar.";
    RECT area;
    GetClientRect(m_window, &area);
    // Leaves a 16-pixel margin on every side.
    InflateRect(&area, -16, -16);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, lines.c_str(), -1, &area, DT_LEFT | DT_TOP | DT_WORDBREAK);
    if (oldFont)
        SelectObject(dc, oldFont);
    EndPaint(m_window, &paint);
}

} // namespace qendrat
