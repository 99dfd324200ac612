// Periodic work as a tree of workers: a worker manager is itself a worker
// that works its children on every tick and derives its interval from theirs.
#pragma once

#include "foundation/collections/FrailArray.h"
#include "foundation/core/Base.h"
#include "foundation/core/Object.h"

#include <cstdint>

namespace vemo {

class IWorkerManager;

class IWorker : public virtual IBase
{
public:
    // Does the periodic work.
    virtual void Work() = 0;
    // Milliseconds on the time manager's monotonic clock: when the worker last worked.
    virtual std::int64_t GetLastWorkTime() = 0;
    // How often the worker wants to work, in milliseconds; 0 = no periodic calls needed.
    virtual std::int32_t GetInterval() = 0;
    // The worker has been added to the manager.
    virtual void AddManager(IWorkerManager* manager) = 0;
    // The worker has been removed from the manager; true when the manager was known.
    virtual bool RemoveManager(IWorkerManager* manager) = 0;
};

class IWorkerManager : public virtual IWorker
{
public:
    // Adds the worker without holding a reference on it.
    virtual void AddFrailWorker(IWorker* worker) = 0;
    // Adds the worker and holds a reference on it.
    virtual void AddWorker(IWorker* worker) = 0;
    virtual void RemoveWorker(IWorker* worker) = 0;
    // A child's interval has changed.
    virtual void OnWorkerIntervalChanged(IWorker* worker) = 0;
};

// 1 when either argument is 0; otherwise Euclid's algorithm on signed values.
int GreatestCommonDivisor(int a, int b);

// Has no lock: its owner makes the calls one at a time. A manager added to a
// parent without a reference must be removed from it before it dies.
class CWorkerManager : public CObject, public virtual IWorkerManager
{
public:
    static P<CWorkerManager> Create();

    CWorkerManager();
    // Tells every worker, last to first, that it left this manager.
    ~CWorkerManager() override;
    CWorkerManager(const CWorkerManager&) = delete;
    CWorkerManager& operator=(const CWorkerManager&) = delete;

    // Stamps the time, then works every child, last to first; a child may
    // remove workers of this manager while it works.
    void Work() override;
    std::int64_t GetLastWorkTime() override;
    std::int32_t GetInterval() override;
    void AddManager(IWorkerManager* manager) override;
    bool RemoveManager(IWorkerManager* manager) override;

    void AddFrailWorker(IWorker* worker) override;
    void AddWorker(IWorker* worker) override;
    // Removing a worker that is not there changes nothing but still recomputes.
    void RemoveWorker(IWorker* worker) override;
    void OnWorkerIntervalChanged(IWorker* worker) override;

    // The greatest common divisor of the children's non-zero intervals (1 at
    // the least, 0 without any); then tells every parent, last to first.
    virtual void RecomputeInterval();

protected:
    // Sets the last work time to the time manager's clock.
    void StampWorkTime();
    // The children, for an owner whose tick does more around each child's
    // Work; walk them as FrailArrayWalk.h does.
    const TFrailArray<IWorker>& GetWorkers() const { return m_workers; }

private:
    TFrailArray<IWorker> m_workers;
    std::int32_t m_interval;
    std::int64_t m_lastWorkTime;
    TFrailArray<IWorkerManager> m_managers;
};

} // namespace vemo
