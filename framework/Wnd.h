// CWnd: a C++ object bound to one window.
//
// CreateEx binds the window to its object before the window's first message,
// so every message, WM_NCCREATE included, reaches the object's WindowProc and
// through it the message map. Windows of the framework's own classes
// (AfxRegisterWndClass) already use the framework's window procedure; windows
// of other classes (system controls, dialogs) are subclassed at creation and
// keep their class's procedure as the default processing. After the last
// message, WM_NCDESTROY, the object is unbound and PostNcDestroy is called:
// an object that owns itself releases itself there.
//
// Exceptions thrown by handlers never leave the window procedure: the message
// then answers 0, a failed WM_CREATE fails the creation, and a failed WM_PAINT
// validates the window so that it is not painted again and again.
#pragma once

#include "framework/AfxString.h"
#include "framework/AfxTypes.h"
#include "framework/CmdTarget.h"
#include "framework/Dc.h"

class CWnd : public CCmdTarget
{
public:
    CWnd() = default;
    // A window that still exists is unbound first, so that its destruction
    // no longer reaches this object, and then destroyed.
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Creates the window with CreateWindowExW and binds it to this object.
    // FALSE when the window could not be made; PostNcDestroy has run by then,
    // so an object that owns itself is gone and must not be touched.
    virtual BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x,
                          int y, int width, int height, HWND hWndParent, HMENU hMenuOrId, LPVOID lpParam = nullptr);
    // Destroys the window; the object may have deleted itself on return.
    virtual BOOL DestroyWindow();
    // Binds an existing window of another class (a dialog's control) to this
    // object, which then sees its messages first. FALSE when this object
    // already has a window or the window belongs to another object.
    BOOL SubclassWindow(HWND hWnd);
    // SubclassWindow for the parent's child window with the id.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    // The object bound to a window, or null when the window has none. No
    // temporary objects are made for foreign windows.
    static CWnd* FromHandle(HWND hWnd);

    // Centres the window on the alternate owner, else on its parent (a child
    // window) or its visible owner, else on the work area of its monitor,
    // keeping it inside the work area.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void Invalidate(BOOL bErase = TRUE);
    void UpdateWindow();
    BOOL ShowWindow(int nCmdShow);
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    BOOL SetWindowPos(HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void SetWindowText(const wchar_t* text);
    CString GetWindowText() const;
    // The child window with the id, or null; no object is made for it.
    HWND GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // WM_SETFONT; the font must outlive its use by the window.
    void SetFont(HFONT hFont, BOOL bRedraw = TRUE);
    // WM_SETICON; answers the icon that was set before.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);

    // Gives the window a chance to handle a message of the thread's loop
    // before it is translated and dispatched; TRUE when consumed.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Asks the message's window and then each parent (or owner) in turn,
    // up to and including hWndStop; TRUE as soon as one consumed it.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

    HWND m_hWnd = nullptr;

protected:
    // Every message of the window comes here first; the default routes it
    // through the message map and falls back to DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Routes one message through the message map; TRUE when a handler ran.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Routes WM_COMMAND to the command entries of the message map.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Routes WM_NOTIFY to the ON_NOTIFY entry of its code and control id;
    // TRUE, with the message's result, when a handler ran.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The default processing: the subclassed class's procedure, else
    // DefWindowProcW.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled on this thread.
    LRESULT Default();
    // Called after WM_NCDESTROY, when the window is gone and the object is
    // unbound; the last moment an object that owns itself can release itself.
    virtual void PostNcDestroy();

    // Default handlers of the ON_WM_... entries: each does the default
    // processing of its message.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnClose();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnTimer(UINT_PTR nIDEvent);
    void OnSize(UINT nType, int cx, int cy);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    // The class's own procedure of a subclassed window, else null.
    WNDPROC m_pfnSuper = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    friend LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    friend LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam);

    // Binds the object to a window that is being created; subclasses it when
    // its class uses another procedure.
    void BindCreatedWindow(HWND hWnd);
    // Gives a subclassed window its own procedure back and forgets it.
    void Unbind();
    // The end of the last message: unbind, then PostNcDestroy.
    void FinishNcDestroy() noexcept;
    static LRESULT Dispatch(CWnd* wnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
};

// The framework's window procedure: hands each message to the bound object.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers (once) a window class that uses the framework's window procedure
// and answers its name, made from the arguments; empty when the class cannot
// be registered.
CString AfxRegisterWndClass(UINT classStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);

// Around creation calls that CreateEx does not make itself (dialog creation):
// the next window created on this thread is bound to pWnd. Unhooking answers
// true when a window was bound.
void AfxHookWindowCreate(CWnd* pWnd);
bool AfxUnhookWindowCreate();
