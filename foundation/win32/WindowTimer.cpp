/*
 * Runs one Windows timer on a message window and hands its WM_TIMER messages to listeners. Start
 * kills any previous timer, empties the window's queued WM_TIMER messages and sets a new one under
 * kTimerId. HandleMessage fires only for the identifier Start stored, and Fire empties the queue
 * again before notifying, so a backlog of ticks reaches the listeners as one call.
 */
#include "foundation/win32/WindowTimer.h"

#include "foundation/collections/FrailArrayWalk.h"
#include "foundation/text/Localize.h"
#include "foundation/text/ObjectError.h"

namespace vemo {
namespace win32 {

P<CWindowTimer> CWindowTimer::Create(HWND parent, int interval)
{
    return NewObject<CWindowTimer>(parent, interval);
}

CWindowTimer::CWindowTimer(HWND parent, int interval) : CMessageWindow(parent), m_interval(0), m_timerId(0)
{
    // m_timerId is still 0 here, so SetInterval only stores the value.
    if (interval != 0)
        SetInterval(interval);
}

CWindowTimer::~CWindowTimer()
{
    // The window's destruction, in the base, ends the timer.
}

void CWindowTimer::AddListener(ITimerListener* listener)
{
    m_timerListeners.AddFrail(listener);
}

void CWindowTimer::SetInterval(int milliseconds)
{
    if (milliseconds < 0)
        throw CInvalidArgError(Localize("vemo.win32.CWindowTimer.IntervalGEZero", "window timer intervals have to be >=0"));
    m_interval = milliseconds;
    // Only a running timer is restarted; a stopped one keeps the new interval until Start.
    if (m_timerId != 0)
        Start();
}

UINT_PTR CWindowTimer::Start()
{
    if (m_timerId != 0) {
        KillTimer(GetHandle(), m_timerId);
        m_timerId = 0;
    }
    // Removes ticks from the old timer so none arrive after the restart.
    DropQueuedTicks();
    // SetTimer returns 0 on failure, which leaves the timer stopped and makes HandleMessage ignore
    // WM_TIMER.
    m_timerId = SetTimer(GetHandle(), kTimerId, static_cast<UINT>(m_interval), nullptr);
    return m_timerId;
}

LRESULT CWindowTimer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && m_timerId != 0 && wParam == m_timerId)
        Fire();
    // Timer messages are passed on to the base as well, after firing.
    return CMessageWindow::HandleMessage(message, wParam, lParam);
}

void CWindowTimer::Fire()
{
    DropQueuedTicks();
    // Walking last to first over the frail array runs the most recently added listener first.
    WalkLastToFirst(m_timerListeners, [this](ITimerListener* listener) { listener->OnTimer(this); });
}

void CWindowTimer::DropQueuedTicks()
{
    MSG message;
    // Takes every pending WM_TIMER for this window without dispatching it.
    while (PeekMessageW(&message, GetHandle(), WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
}

} // namespace win32
} // namespace vemo
