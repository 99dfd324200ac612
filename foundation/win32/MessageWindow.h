// A hidden popup window that exists only to receive messages and hand them to
// listeners. It belongs to the thread that made it, which must run a message
// loop (any loop that dispatches messages will do).
#pragma once

#include "foundation/collections/FrailArray.h"
#include "foundation/core/Object.h"
#include "foundation/win32/WinApi.h"

namespace vemo {
namespace win32 {

class CMessageWindow : public CObject
{
public:
    class IMessageListener : public virtual IBase
    {
    public:
        virtual void OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    };

    static P<CMessageWindow> Create(HWND parent);

    // Raises CError ("Error creating window.") when the window cannot be made.
    explicit CMessageWindow(HWND parent);
    // Destroys the window; messages it receives while it goes reach only the
    // default procedure.
    ~CMessageWindow() override;
    CMessageWindow(const CMessageWindow&) = delete;
    CMessageWindow& operator=(const CMessageWindow&) = delete;

    // Every message of the window: the listeners, last to first, then the
    // default procedure, whose result is returned.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Queues a message for the window; callable from any thread.
    bool PostMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND GetHandle() const { return m_hwnd; }

    static const wchar_t* GetWindowClassName();

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hwnd;
    // Frail entries, told last to first.
    TFrailArray<IMessageListener> m_listeners;
};

} // namespace win32
} // namespace vemo
