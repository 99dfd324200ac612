/*
 * Runs a tree of periodic workers. Each manager keeps its children in one frail array and its
 * parents in another, and on Work it walks the children last to first. Its interval is the
 * greatest common divisor of the children's non-zero intervals. That interval is recomputed after
 * every add, every remove and every notice from a child, and is then passed up to every parent.
 */
#include "foundation/services/WorkerManager.h"

#include "foundation/collections/FrailArrayWalk.h"
#include "foundation/core/TimeManager.h"

namespace vemo {

// Example (12, 18): remainder 12, then a=18, b=12, r=6, then a=12, b=6, r=0, giving 6. A zero
// argument gives 1, not the other value.
int GreatestCommonDivisor(int a, int b)
{
    if (a == 0 || b == 0)
        return 1;
    int remainder = a % b;
    while (remainder != 0) {
        a = b;
        b = remainder;
        remainder = a % b;
    }
    return b;
}

P<CWorkerManager> CWorkerManager::Create()
{
    return NewObject<CWorkerManager>();
}

CWorkerManager::CWorkerManager() : m_interval(0), m_lastWorkTime(0)
{
}

CWorkerManager::~CWorkerManager()
{
    // Tells each child, last to first as Work does, that this manager is leaving it.
    WalkLastToFirst(m_workers, [this](IWorker* worker) { worker->RemoveManager(this); });
    m_interval = 0;
}

void CWorkerManager::Work()
{
    StampWorkTime();
    WalkLastToFirst(m_workers, [](IWorker* worker) { worker->Work(); });
}

void CWorkerManager::StampWorkTime()
{
    m_lastWorkTime = GetTimeManager()->GetMilliseconds();
}

std::int64_t CWorkerManager::GetLastWorkTime()
{
    return m_lastWorkTime;
}

std::int32_t CWorkerManager::GetInterval()
{
    return m_interval;
}

void CWorkerManager::AddManager(IWorkerManager* manager)
{
    m_managers.AddFrail(manager);
}

bool CWorkerManager::RemoveManager(IWorkerManager* manager)
{
    return m_managers.Remove(manager);
}

void CWorkerManager::AddFrailWorker(IWorker* worker)
{
    m_workers.AddFrail(worker);
    // The interval is recomputed, and parents are told, before the worker learns of its new
    // manager.
    RecomputeInterval();
    worker->AddManager(this);
}

void CWorkerManager::AddWorker(IWorker* worker)
{
    m_workers.Add(worker);
    RecomputeInterval();
    worker->AddManager(this);
}

void CWorkerManager::RemoveWorker(IWorker* worker)
{
    // Keeps the worker alive while its entry goes, in case ours is its last reference.
    P<IWorker> keep(worker);
    worker->RemoveManager(this);
    m_workers.Remove(worker);
    RecomputeInterval();
}

void CWorkerManager::OnWorkerIntervalChanged(IWorker* /*worker*/)
{
    RecomputeInterval();
}

void CWorkerManager::RecomputeInterval()
{
    const int count = m_workers.GetCount();
    m_interval = 0;
    for (int i = 0; i < count; ++i) {
        P<IWorker> worker = m_workers.Get(i);
        // A null entry counts as interval 0 and is skipped.
        const std::int32_t interval = worker ? worker->GetInterval() : 0;
        if (interval == 0)
            continue;
        // Example: intervals 100, 0, 250 give 100, then GCD(250, 100) = 50. Once the divisor falls
        // to 1 or below, as for 3 and 7, it is set to 1 and no further worker can change it.
        m_interval = m_interval == 0 ? interval : GreatestCommonDivisor(interval, m_interval);
        if (m_interval <= 1) {
            m_interval = 1;
            break;
        }
    }
    // Parents are told even when the interval did not change, so each of them recomputes its own.
    WalkLastToFirst(m_managers, [this](IWorkerManager* manager) { manager->OnWorkerIntervalChanged(this); });
}

} // namespace vemo
