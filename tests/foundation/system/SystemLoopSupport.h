// Helpers of the message-loop tests: counting workers, actions made of
// functions, idle callbacks, the system's own windows, and a watchdog that
// wakes a loop that would otherwise wait for good.
#pragma once

#include "foundation/core/Action.h"
#include "foundation/core/Object.h"
#include "foundation/services/WorkerManager.h"
#include "foundation/system/System.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace vemo_test {

// A timer interval long enough that no tick comes unless a test makes one.
constexpr std::int32_t kQuietInterval = 3600000;

// Counts its ticks and runs a step on each (given the tick's number, from 1).
class CCountingWorker : public vemo::CObject, public virtual vemo::IWorker
{
public:
    explicit CCountingWorker(std::int32_t interval = 0, std::function<void(int)> onWork = {})
        : m_interval(interval), m_onWork(std::move(onWork))
    {
    }

    void Work() override
    {
        const int tick = ++m_ticks;
        if (m_onWork)
            m_onWork(tick);
    }
    std::int64_t GetLastWorkTime() override { return 0; }
    std::int32_t GetInterval() override { return m_interval; }
    void AddManager(vemo::IWorkerManager*) override { ++m_managersAdded; }
    bool RemoveManager(vemo::IWorkerManager*) override
    {
        ++m_managersRemoved;
        return true;
    }

    int Ticks() const { return m_ticks.load(); }
    std::int32_t GetReferenceCount() const { return m_referenceCount.load(); }

    std::atomic<int> m_managersAdded{ 0 };
    std::atomic<int> m_managersRemoved{ 0 };

private:
    std::int32_t m_interval;
    std::function<void(int)> m_onWork;
    std::atomic<int> m_ticks{ 0 };
};

class CFunctionAction : public vemo::CObject, public virtual vemo::IAction
{
public:
    explicit CFunctionAction(std::function<void()> run, bool* destroyed = nullptr)
        : m_run(std::move(run)), m_destroyed(destroyed)
    {
    }
    ~CFunctionAction() override
    {
        if (m_destroyed != nullptr)
            *m_destroyed = true;
    }

    void Run() override { m_run(); }

private:
    std::function<void()> m_run;
    bool* m_destroyed;
};

inline vemo::P<vemo::IAction> MakeAction(std::function<void()> run, bool* destroyed = nullptr)
{
    return vemo::NewObject<CFunctionAction>(std::move(run), destroyed);
}

// Links a callback in front of the system's idle callbacks; the function
// must outlive the system or be unlinked with the list's Clear.
inline void AddIdleCallback(vemo::ISystem& system, std::function<void()>* function)
{
    auto* entry = new vemo::IdleCallback();
    entry->callback = [](void* userData) { (*static_cast<std::function<void()>*>(userData))(); };
    entry->userData = function;
    system.GetIdleCallbacks()->AddFirst(entry);
}

// The hidden windows of a system: its message window and the timer's window,
// which the message window owns.
struct SystemWindows
{
    HWND messageWindow = nullptr;
    HWND timerWindow = nullptr;
};

// The windows of the one system that this thread has made.
SystemWindows FindSystemWindows();

// Dispatches what is queued for this thread now.
void DispatchQueued();

// Posts kMessage to the thread once the time is up, unless it is gone first;
// a loop that sees kMessage knows that what it waited for never came.
class Watchdog
{
public:
    static constexpr UINT kMessage = WM_APP + 99;

    explicit Watchdog(std::chrono::seconds timeout = std::chrono::seconds(20));
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    bool Fired() const { return m_fired.load(); }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_disarmed = false;
    std::atomic<bool> m_fired{ false };
    std::thread m_thread;
};

} // namespace vemo_test
