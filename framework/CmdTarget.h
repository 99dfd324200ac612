// CCmdTarget and the message maps: a class lists the messages and commands it
// handles in a static table, chained to its base class's table, and the
// framework routes each message to the first matching entry.
#pragma once

#include "foundation/win32/WinApi.h"

class CCmdTarget;
using AFX_PMSG = void (CCmdTarget::*)();
// Unpacks a window message's parameters, calls the entry's handler on the
// target and answers the message's result.
using AFX_PMSGCRACK = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

// How a handler of a message-map entry is to be called.
enum AfxSig : UINT
{
    AfxSig_end = 0,
    AfxSig_vv,  // void handler(), through pfn
    AfxSig_msg, // a window message or a WM_NOTIFY, through pfnCrack with the handler's own signature
};

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    UINT nSig;
    AFX_PMSG pfn;
    AFX_PMSGCRACK pfnCrack;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget
{
public:
    virtual ~CCmdTarget() = default;

    // Routes a command (its id and notification code) to the first handler of
    // this object's message map chain; TRUE when a handler ran.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

    // Finds the entry for a message, notification code and id in one table.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP_ENTRY* entries, UINT message, UINT code,
                                                    UINT id);

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                                                                                       \
public:                                                                                                             \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                   \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                      \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                               \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                 \
    {                                                                                                               \
        using ThisClass [[maybe_unused]] = theClass;                                                                \
        using TheBaseClass = baseClass;                                                                             \
        static const AFX_MSGMAP_ENTRY s_entries[] = {

#define END_MESSAGE_MAP()                                                                                           \
    { 0, 0, 0, 0, AfxSig_end, nullptr, nullptr }                                                                    \
    }                                                                                                               \
    ;                                                                                                               \
    static const AFX_MSGMAP s_map = { &TheBaseClass::GetThisMessageMap, &s_entries[0] };                            \
    return &s_map;                                                                                                  \
    }

#define ON_COMMAND(id, memberFxn)                                                                                   \
    { WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_vv,                                        \
      static_cast<AFX_PMSG>(&memberFxn), nullptr },

// A control's notification through WM_COMMAND: void memberFxn(), named with
// its class (ON_CONTROL(EN_CHANGE, IDC_NAME, CMyDialog::OnNameChange)).
#define ON_CONTROL(notifyCode, id, memberFxn)                                                                       \
    { WM_COMMAND, static_cast<UINT>(notifyCode), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_vv,           \
      static_cast<AFX_PMSG>(&memberFxn), nullptr },

// A click on a static control of style SS_NOTIFY: void memberFxn()
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// Window-message entries. They belong in the message map of a CWnd-derived
// class (framework/Wnd.h) and call the handler of the fixed name with exactly
// the signature noted above each macro; a handler may call the base class's
// handler of the same name for the default processing.

template <class TheClass, class Signature>
using AfxMemberFn = Signature TheClass::*;

#define AFX_CALL_HANDLER(signature, memberFxnPtr, ...)                                                              \
    (static_cast<ThisClass*>(target)->*static_cast<AfxMemberFn<ThisClass, signature>>(memberFxnPtr))(__VA_ARGS__)

#define AFX_WNDMSG_ENTRY(message, cracker) { message, 0, 0, 0, AfxSig_msg, nullptr, cracker },

// WM_CREATE: int OnCreate(LPCREATESTRUCT lpCreateStruct); -1 makes the creation fail.
#define ON_WM_CREATE()                                                                                              \
    AFX_WNDMSG_ENTRY(WM_CREATE, [](CCmdTarget* target, WPARAM, LPARAM lParam) -> LRESULT {                         \
        return AFX_CALL_HANDLER(int(LPCREATESTRUCT), &ThisClass::OnCreate,                                          \
                                reinterpret_cast<LPCREATESTRUCT>(lParam));                                          \
    })

// WM_DESTROY: void OnDestroy()
#define ON_WM_DESTROY()                                                                                             \
    AFX_WNDMSG_ENTRY(WM_DESTROY, [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {                               \
        AFX_CALL_HANDLER(void(), &ThisClass::OnDestroy);                                                            \
        return 0;                                                                                                   \
    })

// WM_CLOSE: void OnClose()
#define ON_WM_CLOSE()                                                                                               \
    AFX_WNDMSG_ENTRY(WM_CLOSE, [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {                                 \
        AFX_CALL_HANDLER(void(), &ThisClass::OnClose);                                                              \
        return 0;                                                                                                   \
    })

// WM_PAINT: void OnPaint()
#define ON_WM_PAINT()                                                                                               \
    AFX_WNDMSG_ENTRY(WM_PAINT, [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {                                 \
        AFX_CALL_HANDLER(void(), &ThisClass::OnPaint);                                                              \
        return 0;                                                                                                   \
    })

// WM_ERASEBKGND: BOOL OnEraseBkgnd(CDC* pDC); nonzero when the background was erased.
#define ON_WM_ERASEBKGND()                                                                                          \
    AFX_WNDMSG_ENTRY(WM_ERASEBKGND, [](CCmdTarget* target, WPARAM wParam, LPARAM) -> LRESULT {                     \
        CDC dc(reinterpret_cast<HDC>(wParam));                                                                      \
        return AFX_CALL_HANDLER(BOOL(CDC*), &ThisClass::OnEraseBkgnd, &dc);                                         \
    })

// WM_TIMER: void OnTimer(UINT_PTR nIDEvent)
#define ON_WM_TIMER()                                                                                               \
    AFX_WNDMSG_ENTRY(WM_TIMER, [](CCmdTarget* target, WPARAM wParam, LPARAM) -> LRESULT {                          \
        AFX_CALL_HANDLER(void(UINT_PTR), &ThisClass::OnTimer, static_cast<UINT_PTR>(wParam));                       \
        return 0;                                                                                                   \
    })

// WM_SIZE: void OnSize(UINT nType, int cx, int cy)
#define ON_WM_SIZE()                                                                                                \
    AFX_WNDMSG_ENTRY(WM_SIZE, [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT {                    \
        AFX_CALL_HANDLER(void(UINT, int, int), &ThisClass::OnSize, static_cast<UINT>(wParam),                       \
                         static_cast<int>(LOWORD(lParam)), static_cast<int>(HIWORD(lParam)));                       \
        return 0;                                                                                                   \
    })

// WM_KEYDOWN: void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
#define ON_WM_KEYDOWN()                                                                                             \
    AFX_WNDMSG_ENTRY(WM_KEYDOWN, [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT {                 \
        AFX_CALL_HANDLER(void(UINT, UINT, UINT), &ThisClass::OnKeyDown, static_cast<UINT>(wParam),                  \
                         static_cast<UINT>(LOWORD(lParam)), static_cast<UINT>(HIWORD(lParam)));                     \
        return 0;                                                                                                   \
    })

#define AFX_MOUSE_ENTRY(message, handler)                                                                           \
    AFX_WNDMSG_ENTRY(message, [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT {                    \
        AFX_CALL_HANDLER(void(UINT, CPoint), &ThisClass::handler, static_cast<UINT>(wParam), CPoint(lParam));       \
        return 0;                                                                                                   \
    })

// WM_LBUTTONDOWN: void OnLButtonDown(UINT nFlags, CPoint point)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
// WM_LBUTTONUP: void OnLButtonUp(UINT nFlags, CPoint point)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
// WM_RBUTTONDOWN: void OnRButtonDown(UINT nFlags, CPoint point)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)

// Any message: LRESULT memberFxn(WPARAM wParam, LPARAM lParam), named with its
// class like the command entries (ON_MESSAGE(WM_APP, CMyWnd::OnReady)).
#define ON_MESSAGE(message, memberFxn)                                                                              \
    AFX_WNDMSG_ENTRY(message, [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT {                    \
        return AFX_CALL_HANDLER(LRESULT(WPARAM, LPARAM), &memberFxn, wParam, lParam);                               \
    })

// WM_NOTIFY from the control id with the notification code:
// void memberFxn(NMHDR* pNMHDR, LRESULT* pResult), named with its class; the
// message answers *pResult, which starts as 0.
#define ON_NOTIFY(notifyCode, id, memberFxn)                                                                        \
    { WM_NOTIFY, static_cast<UINT>(notifyCode), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_msg, nullptr,  \
      [](CCmdTarget* target, WPARAM, LPARAM lParam) -> LRESULT {                                                    \
          LRESULT result = 0;                                                                                       \
          AFX_CALL_HANDLER(void(NMHDR*, LRESULT*), &memberFxn, reinterpret_cast<NMHDR*>(lParam), &result);          \
          return result;                                                                                            \
      } },

#define AFX_CTLCOLOR_ENTRY(message, kind)                                                                           \
    AFX_WNDMSG_ENTRY(message, [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT {                    \
        CDC dc(reinterpret_cast<HDC>(wParam));                                                                      \
        return reinterpret_cast<LRESULT>(AFX_CALL_HANDLER(HBRUSH(CDC*, CWnd*, UINT), &ThisClass::OnCtlColor, &dc,   \
                                                          CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),         \
                                                          static_cast<UINT>(kind)));                                \
    })

// WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC, the colouring of a child control or
// of the window itself: HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
// nCtlColor is a CTLCOLOR_ value, and pWnd is null for a control that is not
// bound to an object. The brush paints the control's background.
#define ON_WM_CTLCOLOR()                                                                                            \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORMSGBOX, CTLCOLOR_MSGBOX)                                                          \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLOREDIT, CTLCOLOR_EDIT)                                                              \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX)                                                        \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORBTN, CTLCOLOR_BTN)                                                                \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORDLG, CTLCOLOR_DLG)                                                                \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORSCROLLBAR, CTLCOLOR_SCROLLBAR)                                                    \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORSTATIC, CTLCOLOR_STATIC)
