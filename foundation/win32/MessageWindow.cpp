/*
 * Creates the hidden message window and routes its messages to the object that owns it. The
 * constructor registers the class and makes the window, then stores the object's pointer in the
 * window's user data; the class procedure reads that pointer back and hands each message to
 * HandleMessage. The destructor clears the pointer before destroying the window. HandleMessage
 * tells the listeners, then returns whatever the default procedure gives.
 */
#include "foundation/win32/MessageWindow.h"

#include "foundation/collections/FrailArrayWalk.h"
#include "foundation/text/Exception.h"
#include "foundation/text/Localize.h"

namespace vemo {
namespace win32 {

namespace {

const wchar_t kWindowClassName[] = L"vemo.win32.CMessageWindow.WindowClass";

} // namespace

const wchar_t* CMessageWindow::GetWindowClassName()
{
    return kWindowClassName;
}

P<CMessageWindow> CMessageWindow::Create(HWND parent)
{
    return NewObject<CMessageWindow>(parent);
}

CMessageWindow::CMessageWindow(HWND parent) : m_hwnd(nullptr)
{
    // Registered by every window; every call after the first fails harmlessly.
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &CMessageWindow::WindowProcedure;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW));
    windowClass.lpszClassName = kWindowClassName;
    RegisterClassW(&windowClass);

    // A zero-size popup made without WS_VISIBLE and owned by parent; a null handle means creation
    // failed and throws below.
    m_hwnd = CreateWindowExW(0, kWindowClassName, L"", WS_POPUP, 0, 0, 0, 0, parent, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (m_hwnd == nullptr)
        throw CError(Localize("vemo.gui.win32.CreateWindowError", "Error creating window."));
    // Set only after creation, so messages sent while CreateWindowExW runs find no object and get
    // only the default procedure.
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CMessageWindow::~CMessageWindow()
{
    if (m_hwnd != nullptr) {
        HWND window = m_hwnd;
        m_hwnd = nullptr;
        // The object is going: the window's last messages must not reach it.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

LRESULT CMessageWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    WalkLastToFirst(m_listeners,
                    [=](IMessageListener* listener) { listener->OnMessage(message, wParam, lParam); });
    return CallWindowProcW(&DefWindowProcW, m_hwnd, message, wParam, lParam);
}

bool CMessageWindow::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // False when the system does not take the message, for example when the window's queue is
    // full.
    return PostMessageW(m_hwnd, message, wParam, lParam) != FALSE;
}

LRESULT CALLBACK CMessageWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CMessageWindow* self = reinterpret_cast<CMessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // No object is linked during creation or once the destructor has cleared it, so these messages
    // go straight to the default procedure.
    if (self == nullptr)
        return CallWindowProcW(&DefWindowProcW, window, message, wParam, lParam);
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // Errors never unwind into the system's dispatching frames; the
        // message still gets its default processing.
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace win32
} // namespace vemo
