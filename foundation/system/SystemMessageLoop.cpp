// The system's message loop, its tick on the window timer, its own workers,
// queued actions, idle callbacks and the quit request.
#include "foundation/system/System.h"

#include "foundation/collections/FrailArrayWalk.h"
#include "foundation/core/Cast.h"
#include "foundation/core/MutexLock.h"
#include "foundation/core/MutexUnlock.h"

#include <exception>

namespace vemo {
namespace win32 {

namespace {

// The timer runs at 100 ms while no worker asks for periodic work, and never
// faster than every 20 ms.
int TimerIntervalFor(std::int32_t workerInterval)
{
    if (workerInterval <= 0)
        return 100;
    if (workerInterval < 20)
        return 20;
    return workerInterval;
}

// Makes one call of the tick. Its error ends that call only: the tick goes
// on, and raises the first such error once it is done.
template <class Call>
void CallKeepingFirstError(std::exception_ptr& firstError, Call call)
{
    try {
        call();
    } catch (...) {
        if (!firstError)
            firstError = std::current_exception();
    }
}

} // namespace

void CSystem::Work()
{
    std::exception_ptr firstError;
    {
        CMutexLock lock(m_mutex);
        if (m_timerIntervalPending)
            ApplyTimerInterval();
        StampWorkTime();
        WorkWorkers(firstError);
        int handled = 0;
        {
            CMutexUnlock unlock(m_mutex);
            handled += HandleQueuedMessages();
        }
        StampWorkTime();
        handled += RunQueuedActions(firstError);
        if (handled > 0)
            CallIdleCallbacks();
    }
    // The caller learns of the error as before, only after every other part
    // of the tick has had its turn; on the timer, the window drops it.
    if (firstError)
        std::rethrow_exception(firstError);
}

void CSystem::WorkWorkers(std::exception_ptr& firstError)
{
    WalkLastToFirst(GetWorkers(), [this, &firstError](IWorker* worker) {
        CallKeepingFirstError(firstError, [this, worker] {
            CMutexUnlock unlock(m_mutex);
            worker->Work();
        });
    });
}

int CSystem::HandleQueuedMessages()
{
    int handled = 0;
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        HandleTakenMessage(message);
        ++handled;
        if (message.message == WM_QUIT) {
            // The quit belongs to the loop that dispatched the tick (a dialog's,
            // another library's): it must still see it to end.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
    }
    return handled;
}

int CSystem::RunQueuedActions(std::exception_ptr& firstError)
{
    int run = 0;
    // Actions are taken from a front that moves on, not removed from the
    // start, which would shift every action behind them. The front is the
    // system's own, so that a tick started inside an action (a modal loop
    // on the timer) goes on from where this one is.
    while (m_firstQueuedAction < m_actions->GetCount()) {
        const int taken = m_firstQueuedAction++;
        P<IAction> action(Cast<IAction>(m_actions->Get(taken)));
        // The queue lets go of the action as it is taken, as a removal would.
        m_actions->Set(taken, nullptr);
        CallKeepingFirstError(firstError, [this, &action] {
            CMutexUnlock unlock(m_mutex);
            if (action)
                action->Run();
        });
        ++run;
    }
    // Every action queued has been taken: the queue starts again at its start.
    m_actions->Clear();
    m_firstQueuedAction = 0;
    return run;
}

void CSystem::CallIdleCallbacks()
{
    IdleCallback* entry = m_idleCallbacks.GetHead();
    while (entry != nullptr) {
        IdleCallback* next = entry->next;
        if (entry->callback != nullptr)
            entry->callback(entry->userData);
        entry = next;
    }
}

BOOL CSystem::WaitForMessage(MSG& message)
{
    return ::GetMessageW(&message, nullptr, 0, 0);
}

void CSystem::HandleTakenMessage(MSG& message)
{
    // The quit flag is set first, so that whatever the message reaches sees it.
    if (message.message == WM_QUIT)
        RequestQuit();
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
    DispatchToMessageHandlers(&message);
}

bool CSystem::DispatchToMessageHandlers(MSG* message)
{
    for (int i = m_messageHandlers.GetCount() - 1; i >= 0; --i) {
        if (i >= m_messageHandlers.GetCount())
            continue;
        P<IWin32SystemMessageHandler> handler = m_messageHandlers.Get(i);
        if (handler && handler->HandleMessage(message))
            return true;
    }
    return false;
}

void CSystem::AddMessageHandler(IWin32SystemMessageHandler* handler)
{
    m_messageHandlers.AddFrail(handler);
}

bool CSystem::RemoveMessageHandler(IWin32SystemMessageHandler* handler)
{
    return m_messageHandlers.Remove(handler);
}

void CSystem::ProcessNextMessage()
{
    CMutexLock lock(m_mutex);
    MSG message;
    BOOL result;
    {
        // Other threads may queue actions or request quit while this one waits.
        CMutexUnlock unlock(m_mutex);
        result = WaitForMessage(message);
    }
    if (result != -1)
        HandleTakenMessage(message);
}

void CSystem::Run()
{
    CMutexLock lock(m_mutex);
    while (!m_quitRequested) {
        CMutexUnlock unlock(m_mutex);
        MSG message;
        if (m_idleCallbacks.GetHead() != nullptr && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            HandleTakenMessage(message);
            continue;
        }
        if (m_idleCallbacks.GetHead() != nullptr) {
            CMutexLock idleLock(m_mutex);
            CallIdleCallbacks();
        }
        if (WaitForMessage(message) != -1)
            HandleTakenMessage(message);
    }
}

void CSystem::PostAction(const P<IAction>& action)
{
    CMutexLock lock(m_mutex);
    m_actions->Add(action.Get());
}

void CSystem::RequestQuit()
{
    CMutexLock lock(m_mutex);
    m_quitRequested = true;
    m_messageWindow.PostMessage(kQuitWakeUpMessage, 0, 0);
}

bool CSystem::IsQuitRequested()
{
    CMutexLock lock(m_mutex);
    return m_quitRequested;
}

void CSystem::SetExitCode(int exitCode)
{
    CMutexLock lock(m_mutex);
    m_exitCode = exitCode;
}

int CSystem::GetExitCode()
{
    CMutexLock lock(m_mutex);
    return m_exitCode;
}

void CSystem::OnTimer(CWindowTimer*)
{
    Work();
}

std::int64_t CSystem::GetLastWorkTime()
{
    CMutexLock lock(m_mutex);
    return m_innerWorkerManager.GetLastWorkTime();
}

std::int32_t CSystem::GetInterval()
{
    CMutexLock lock(m_mutex);
    return m_innerWorkerManager.GetInterval();
}

void CSystem::AddManager(IWorkerManager* manager)
{
    CMutexLock lock(m_mutex);
    m_innerWorkerManager.AddManager(manager);
}

bool CSystem::RemoveManager(IWorkerManager* manager)
{
    CMutexLock lock(m_mutex);
    return m_innerWorkerManager.RemoveManager(manager);
}

void CSystem::AddFrailWorker(IWorker* worker)
{
    CMutexLock lock(m_mutex);
    CWorkerManager::AddFrailWorker(worker);
}

void CSystem::AddWorker(IWorker* worker)
{
    CMutexLock lock(m_mutex);
    CWorkerManager::AddWorker(worker);
}

void CSystem::RemoveWorker(IWorker* worker)
{
    CMutexLock lock(m_mutex);
    CWorkerManager::RemoveWorker(worker);
}

void CSystem::OnWorkerIntervalChanged(IWorker* worker)
{
    CMutexLock lock(m_mutex);
    CWorkerManager::OnWorkerIntervalChanged(worker);
}

void CSystem::RecomputeInterval()
{
    CMutexLock lock(m_mutex);
    CWorkerManager::RecomputeInterval();
    if (m_windowTimer == nullptr)
        return;
    // A timer can only be set by the thread of its window.
    if (::GetCurrentThreadId() == m_threadId)
        ApplyTimerInterval();
    else
        m_timerIntervalPending = true;
}

void CSystem::ApplyTimerInterval()
{
    m_timerIntervalPending = false;
    const int interval = TimerIntervalFor(CWorkerManager::GetInterval());
    // Setting the interval restarts the timer: an unchanged one is left running.
    if (interval != m_windowTimer->GetInterval())
        m_windowTimer->SetInterval(interval);
}

} // namespace win32
} // namespace vemo
