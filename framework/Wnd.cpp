/*
 * Binds Win32 windows to CWnd objects and routes their messages. A process-wide map from HWND to
 * object, guarded by a mutex, lets AfxWndProc find the object for each message. CreateEx installs
 * a thread-local CBT hook, so the object is bound at HCBT_CREATEWND, before the window's first
 * message. SubclassWindow binds an existing window by swapping in AfxWndProc and keeping the old
 * procedure in m_pfnSuper. Dispatch records the current message for Default and calls WindowProc,
 * which tries WM_COMMAND, WM_NOTIFY and the message map before the previous procedure; on
 * WM_NCDESTROY it unbinds the object and calls PostNcDestroy.
 */
#include "framework/Wnd.h"

#include "framework/WinApp.h"

#include <mutex>
#include <unordered_map>

namespace {

// Windows belong to threads, but objects are looked up from any thread, so the
// map of bound windows is one for the process.
std::mutex& HandleMapLock()
{
    // Function-local statics are built on first use, so the lock and the map exist before any
    // global object's constructor can bind a window.
    static std::mutex s_lock;
    return s_lock;
}

std::unordered_map<HWND, CWnd*>& HandleMap()
{
    static std::unordered_map<HWND, CWnd*> s_map;
    return s_map;
}

void MapHandle(HWND hWnd, CWnd* wnd)
{
    std::lock_guard<std::mutex> lock(HandleMapLock());
    // Overwrites any earlier binding of the same handle.
    HandleMap()[hWnd] = wnd;
}

void UnmapHandle(HWND hWnd)
{
    std::lock_guard<std::mutex> lock(HandleMapLock());
    HandleMap().erase(hWnd);
}

// The message being handled on this thread, for CWnd::Default.
thread_local const MSG* t_currentMessage = nullptr;

class CurrentMessageScope
{
public:
    // Saving the outer message lets nested sends restore it when they return, so Default in the
    // outer handler still sees its own message.
    explicit CurrentMessageScope(const MSG* message) : m_previous(t_currentMessage) { t_currentMessage = message; }
    ~CurrentMessageScope() { t_currentMessage = m_previous; }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    const MSG* m_previous;
};

// The creation hook of this thread and the object waiting for its window.
thread_local HHOOK t_creationHook = nullptr;
// AfxHookWindowCreate sets this and the hook clears it on binding, so a null value afterwards
// means the window was bound.
thread_local CWnd* t_pendingWnd = nullptr;

// The system makes the thread's input-method window while it creates the
// thread's first window; it must not take the waiting object.
bool IsInputMethodWindow(HWND hWnd)
{
    // Eight units hold IME plus its terminator; longer class names are cut to seven characters and
    // so never compare equal.
    wchar_t className[8] = {};
    GetClassNameW(hWnd, className, 8);
    return _wcsicmp(className, L"IME") == 0;
}

// What a message answers when its handler failed with an exception.
LRESULT ResultOfFailedMessage(HWND hWnd, UINT message)
{
    // FALSE for WM_NCCREATE and -1 for WM_CREATE make the creation fail; validating the client
    // area stops WM_PAINT from being sent again and again.
    switch (message) {
    case WM_NCCREATE:
        return FALSE;
    case WM_CREATE:
        return -1;
    case WM_PAINT:
        ValidateRect(hWnd, nullptr);
        return 0;
    default:
        return 0;
    }
}

HWND WindowToCentreOn(HWND hWnd, DWORD style, CWnd* pAlternateOwner)
{
    // An explicit window comes first, then a child's parent; a popup's owner counts only while it
    // is visible and not minimised, otherwise null means the work area.
    if (pAlternateOwner)
        return pAlternateOwner->GetSafeHwnd();
    if (style & WS_CHILD)
        return GetParent(hWnd);
    HWND owner = GetWindow(hWnd, GW_OWNER);
    if (owner && (!IsWindowVisible(owner) || IsIconic(owner)))
        return nullptr;
    return owner;
}

int CentredStart(LONG areaFirst, LONG areaLast, LONG centreFirst, LONG centreLast, int size)
{
    // Centres the span, then clamps the right edge before the left, so the left edge wins when the
    // window is larger than the area. Area 0..1000, centre 200..400 and size 500 give 300-250 =
    // 50; size 1200 gives -300, which is clamped to 0.
    int start = static_cast<int>((centreFirst + centreLast) / 2) - size / 2;
    if (start + size > areaLast)
        start = static_cast<int>(areaLast) - size;
    if (start < areaFirst)
        start = static_cast<int>(areaFirst);
    return start;
}

} // namespace

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    // An object that was never bound, or that WM_NCDESTROY already unbound, has no window to
    // destroy.
    if (!m_hWnd)
        return;
    HWND hWnd = m_hWnd;
    // Unbinding first sends the window's last messages to its previous procedure or
    // DefWindowProcW, so PostNcDestroy is not called from here.
    Unbind();
    ::DestroyWindow(hWnd);
}

BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x, int y,
                    int width, int height, HWND hWndParent, HMENU hMenuOrId, LPVOID lpParam)
{
    // An object holds one window at a time.
    if (m_hWnd)
        return FALSE;
    // The hook must be in place before CreateWindowExW, since WM_NCCREATE and WM_CREATE arrive
    // inside that call.
    AfxHookWindowCreate(this);
    HWND hWnd = CreateWindowExW(exStyle, className, windowName, style, x, y, width, height, hWndParent, hMenuOrId,
                                AfxGetInstanceHandle(), lpParam);
    // Unhooks in every case, so the pending object cannot catch a later window of this thread.
    const bool bound = AfxUnhookWindowCreate();
    if (hWnd && bound)
        return TRUE;
    // A window that was bound has had its WM_NCDESTROY already; otherwise the
    // object still gets its last call, after a window that the creation hook
    // missed has been destroyed unseen.
    if (!bound) {
        if (hWnd)
            ::DestroyWindow(hWnd);
        PostNcDestroy();
    }
    return FALSE;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // Refuses an object already bound, a handle that is no window, and a window another object
    // holds; a missing dialog item's null handle fails IsWindow.
    if (m_hWnd || !IsWindow(hWnd) || FromHandle(hWnd))
        return FALSE;
    // No hook is used, so messages the window received before this, such as WM_CREATE, never
    // reached the object.
    BindCreatedWindow(hWnd);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!pParent || !pParent->m_hWnd)
        return FALSE;
    return SubclassWindow(::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)));
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    std::lock_guard<std::mutex> lock(HandleMapLock());
    auto found = HandleMap().find(hWnd);
    return found == HandleMap().end() ? nullptr : found->second;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    const DWORD style = static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE));
    const HWND hCentre = WindowToCentreOn(m_hWnd, style, pAlternateOwner);
    CRect window;
    GetWindowRect(&window);

    CRect area;
    CRect centre;
    // A child is placed within its parent's client area, a top-level window within its monitor's
    // work area.
    HWND hParent = (style & WS_CHILD) ? ::GetParent(m_hWnd) : nullptr;
    if (hParent) {
        // A child is placed in its parent's client coordinates.
        ::GetClientRect(hParent, &area);
        centre = area;
        if (hCentre && hCentre != hParent) {
            ::GetWindowRect(hCentre, &centre);
            // Maps two points, the corners, from screen coordinates into the parent's client
            // coordinates.
            MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&centre), 2);
        }
    } else {
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof(monitor);
        // The monitor follows the window being centred on when there is one, so a dialog lands on
        // its owner's screen.
        GetMonitorInfoW(MonitorFromWindow(hCentre ? hCentre : m_hWnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
        area = monitor.rcWork;
        centre = area;
        if (hCentre)
            ::GetWindowRect(hCentre, &centre);
    }

    const int left = CentredStart(area.left, area.right, centre.left, centre.right, window.Width());
    const int top = CentredStart(area.top, area.bottom, centre.top, centre.bottom, window.Height());
    // Only the position changes; size, Z order and activation stay as they are.
    SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::Invalidate(BOOL bErase)
{
    InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

BOOL CWnd::SetWindowPos(HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, hWndInsertAfter, x, y, cx, cy, nFlags);
}

void CWnd::SetWindowText(const wchar_t* text)
{
    SetWindowTextW(m_hWnd, text);
}

CString CWnd::GetWindowText() const
{
    CString text;
    const int length = GetWindowTextLengthW(m_hWnd);
    // A zero length answers an empty string without allocating.
    if (length <= 0)
        return text;
    // The extra unit is for the terminator; ReleaseBuffer then measures the text actually copied.
    GetWindowTextW(m_hWnd, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer();
    return text;
}

HWND CWnd::GetDlgItem(int nID) const
{
    return ::GetDlgItem(m_hWnd, nID);
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return SendMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SetFont(HFONT hFont, BOOL bRedraw)
{
    SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), MAKELPARAM(bRedraw, 0));
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    // Answers the icon set earlier for that size, or null.
    return reinterpret_cast<HICON>(
        SendMessageW(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // Each bound window from the message's window upward is asked; unbound windows are skipped,
    // but the walk goes on past them.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        if (CWnd* wnd = FromHandle(hWnd)) {
            if (wnd->PreTranslateMessage(pMsg))
                return TRUE;
        }
        // The stop window is asked before the walk ends; a null stop walks up to the top-level
        // window.
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Commands and notifications never reach the plain map search below; an unhandled command goes
    // on to DefWindowProc.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, pResult);
    // Walks from the most derived map to its base maps; the first entry with signature AfxSig_msg
    // and a handler wins.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(map->lpEntries, message, 0, 0);
        if (entry && entry->nSig == AfxSig_msg && entry->pfnCrack) {
            *pResult = entry->pfnCrack(this, wParam, lParam);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    // The low word is the command or control ID, the high word the notification code; the control
    // handle is unused.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // lParam points to the NMHDR that heads every notification structure; a null pointer leaves
    // the message unhandled.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header)
        return FALSE;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        // Entries match on the notification code and the sending control's ID together.
        const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(map->lpEntries, WM_NOTIFY, header->code,
                                                         static_cast<UINT>(header->idFrom));
        if (entry && entry->nSig == AfxSig_msg && entry->pfnCrack) {
            *pResult = entry->pfnCrack(this, wParam, lParam);
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed control keeps its class behaviour by passing messages on to its previous
    // procedure.
    if (m_pfnSuper)
        return CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Outside a dispatched message there is nothing to forward, and 0 is answered.
    const MSG* current = t_currentMessage;
    if (!current)
        return 0;
    return DefWindowProc(current->message, current->wParam, current->lParam);
}

void CWnd::PostNcDestroy()
{
}

int CWnd::OnCreate(LPCREATESTRUCT)
{
    // The default handlers ignore their own arguments and forward the message as it arrived, so a
    // derived handler that changes them still passes on the originals.
    return static_cast<int>(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::OnClose()
{
    Default();
}

void CWnd::OnPaint()
{
    Default();
}

BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}

void CWnd::OnTimer(UINT_PTR)
{
    Default();
}

void CWnd::OnSize(UINT, int, int)
{
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::BindCreatedWindow(HWND hWnd)
{
    // Maps before swapping the procedure, so that a message arriving through AfxWndProc finds the
    // object.
    MapHandle(hWnd, this);
    m_hWnd = hWnd;
    auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    // A window whose class already uses AfxWndProc keeps a null m_pfnSuper; any other window gets
    // AfxWndProc, and its old procedure is remembered.
    if (current != &AfxWndProc)
        m_pfnSuper = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
}

void CWnd::Unbind()
{
    // Restores the old procedure only while AfxWndProc is still installed, which leaves any
    // procedure chained on later in place.
    if (m_pfnSuper && reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == &AfxWndProc)
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    UnmapHandle(m_hWnd);
    m_hWnd = nullptr;
}

void CWnd::FinishNcDestroy() noexcept
{
    // Unbinding first means no map entry or window procedure refers to the object any more, so
    // PostNcDestroy may delete it.
    Unbind();
    try {
        PostNcDestroy();
    } catch (...) {
        // The window is gone; there is nobody left to tell.
    }
}

LRESULT CWnd::Dispatch(CWnd* wnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    // Records the message as received so Default replays exactly these values; the time and cursor
    // fields stay zero.
    MSG current = {};
    current.hwnd = hWnd;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
    CurrentMessageScope scope(&current);

    LRESULT result = 0;
    try {
        // Exceptions stop here, since they must not pass back through the system code that called
        // the window procedure.
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        result = ResultOfFailedMessage(hWnd, message);
    }
    // The object may be gone now unless this was its last message.
    if (message == WM_NCDESTROY)
        wnd->FinishNcDestroy();
    return result;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A window with no bound object, for example one whose object has been unbound, goes straight
    // to DefWindowProcW.
    CWnd* wnd = CWnd::FromHandle(hWnd);
    if (!wnd)
        return DefWindowProcW(hWnd, message, wParam, lParam);
    return CWnd::Dispatch(wnd, hWnd, message, wParam, lParam);
}

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    // Only the first window created after AfxHookWindowCreate, other than the IME window, is
    // bound; clearing t_pendingWnd lets later creations pass through unbound.
    if (code == HCBT_CREATEWND && t_pendingWnd) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        if (!IsInputMethodWindow(hWnd)) {
            CWnd* wnd = t_pendingWnd;
            t_pendingWnd = nullptr;
            try {
                wnd->BindCreatedWindow(hWnd);
            } catch (...) {
                // Out of memory for the map: the creation is refused.
                return 1;
            }
        }
    }
    return CallNextHookEx(t_creationHook, code, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd)
{
    // There is one hook per thread; a second call only replaces the pending object.
    if (!t_creationHook)
        t_creationHook = SetWindowsHookExW(WH_CBT, &AfxCbtFilterHook, nullptr, GetCurrentThreadId());
    t_pendingWnd = pWnd;
}

bool AfxUnhookWindowCreate()
{
    if (t_creationHook) {
        UnhookWindowsHookEx(t_creationHook);
        t_creationHook = nullptr;
    }
    // The hook clears t_pendingWnd when it binds, so a pointer still set means no window was
    // bound.
    const bool bound = t_pendingWnd == nullptr;
    t_pendingWnd = nullptr;
    return bound;
}

CString AfxRegisterWndClass(UINT classStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    const HINSTANCE instance = AfxGetInstanceHandle();
    CString name;
    // The name encodes the instance and all four attributes, so equal arguments share one class
    // and each distinct brush, cursor, icon or style gets its own.
    name.Format(L"Afx:%p:%x:%p:%p:%p", static_cast<void*>(instance), classStyle, static_cast<void*>(hCursor),
                static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));

    WNDCLASSEXW existing = {};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExW(instance, name, &existing))
        return name;

    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = classStyle;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = instance;
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = name;
    // ERROR_CLASS_ALREADY_EXISTS, from a registration between the check and this call, still
    // answers the name; any other failure answers an empty string.
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return CString();
    return name;
}
