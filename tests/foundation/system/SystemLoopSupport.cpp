/*
 * Finds a system's hidden windows among this thread's windows, drains this thread's queue, and
 * runs a watchdog. The watchdog is a second thread that waits on a condition variable for the
 * timeout and then posts kMessage to the thread that built it. The destructor stops the post by
 * setting m_disarmed and waking that thread first.
 */
#include "tests/foundation/system/SystemLoopSupport.h"

#include "foundation/win32/MessageWindow.h"

#include <cwchar>
#include <vector>

namespace vemo_test {

namespace {

BOOL CALLBACK CollectMessageWindow(HWND window, LPARAM windows)
{
    wchar_t className[128] = {};
    ::GetClassNameW(window, className, 128);
    // Both hidden windows have the message window's class, so the class alone does not tell them
    // apart; returning TRUE keeps the enumeration going.
    if (std::wcscmp(className, vemo::win32::CMessageWindow::GetWindowClassName()) == 0)
        reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

} // namespace

SystemWindows FindSystemWindows()
{
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectMessageWindow, reinterpret_cast<LPARAM>(&windows));
    SystemWindows found;
    for (HWND window : windows) {
        // An owned window is taken as the timer's window and its owner as the message window; if
        // several are found, the last one wins.
        const HWND owner = ::GetWindow(window, GW_OWNER);
        if (owner != nullptr) {
            found.timerWindow = window;
            found.messageWindow = owner;
        }
    }
    return found;
}

void DispatchQueued()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&message);
}

Watchdog::Watchdog(std::chrono::seconds timeout)
{
    const DWORD threadId = ::GetCurrentThreadId();
    m_thread = std::thread([this, threadId, timeout] {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_done.wait_for(lock, timeout, [this] { return m_disarmed; }))
            return;
        m_fired = true;
        ::PostThreadMessageW(threadId, kMessage, 0, 0);
    });
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Setting the flag under the mutex means the wait's predicate sees it, so no message is
        // posted even if the wake-up comes before the wait starts.
        m_disarmed = true;
    }
    m_done.notify_one();
    m_thread.join();
}

} // namespace vemo_test
