// A message window that owns one Windows timer and tells its listeners on
// every tick. Ticks that piled up while the thread was busy reach the
// listeners once, and a restarted timer never delivers a tick of its old period.
#pragma once

#include "foundation/win32/MessageWindow.h"

namespace vemo {
namespace win32 {

class CWindowTimer : public CMessageWindow
{
public:
    class ITimerListener : public virtual IBase
    {
    public:
        virtual void OnTimer(CWindowTimer* timer) = 0;
    };

    static constexpr UINT_PTR kTimerId = 17;

    static P<CWindowTimer> Create(HWND parent, int interval);

    // Stopped after construction; a non-zero interval is stored, not started.
    CWindowTimer(HWND parent, int interval);
    ~CWindowTimer() override;

    // The listener is not kept alive: it must outlive the timer or own it.
    void AddListener(ITimerListener* listener);
    // Raises CInvalidArgError for a negative value and keeps the old one;
    // restarts a running timer with the new value.
    void SetInterval(int milliseconds);
    int GetInterval() const { return m_interval; }
    // (Re)starts the timer, dropping ticks already queued; the new timer's
    // identifier, 0 when the system refused (the timer is then stopped).
    UINT_PTR Start();
    UINT_PTR GetTimerId() const { return m_timerId; }

    // A WM_TIMER of the current timer fires; every message then goes on to
    // the message listeners and the default procedure.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Drops the queued ticks, then tells every listener, last to first.
    void Fire();

private:
    void DropQueuedTicks();

    int m_interval;
    UINT_PTR m_timerId;
    TFrailArray<ITimerListener> m_timerListeners;
};

} // namespace win32
} // namespace vemo
