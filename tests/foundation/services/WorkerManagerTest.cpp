// Worker managers: the interval derived from the children, the tick order,
// parents told of changes, and which entries keep their workers alive.
#include "foundation/services/WorkerManager.h"

#include "foundation/core/TimeManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vemo_test {

using namespace vemo;

namespace {

// A worker that records its calls into a shared log.
class CRecordingWorker : public CObject, public virtual IWorker
{
public:
    // The log and destroyed pointers are borrowed and may be null. Every call is logged as "name
    // what", so Only can pick out one kind of call by its suffix.
    CRecordingWorker(std::string name, std::int32_t interval, std::vector<std::string>* log, bool* destroyed = nullptr)
        : m_name(std::move(name)), m_interval(interval), m_log(log), m_destroyed(destroyed)
    {
    }
    // Sets the caller's flag, so a test can see exactly when the last reference went.
    ~CRecordingWorker() override
    {
        if (m_destroyed != nullptr)
            *m_destroyed = true;
    }

    void Work() override
    {
        Note("work");
        if (m_onWork)
            m_onWork();
    }
    std::int64_t GetLastWorkTime() override { return 0; }
    // Logging each interval query shows which children the manager asked, and in what order.
    std::int32_t GetInterval() override
    {
        Note("interval");
        return m_interval;
    }
    void AddManager(IWorkerManager*) override { Note("added"); }
    // Answers true every time and logs "removed", so a test can see the manager telling the worker
    // it has left.
    bool RemoveManager(IWorkerManager*) override
    {
        Note("removed");
        return true;
    }

    // Optional hook run after "work" is logged, so a worker can change the manager in the middle
    // of its tick.
    std::function<void()> m_onWork;

private:
    void Note(const char* what)
    {
        if (m_log != nullptr)
            m_log->push_back(m_name + " " + what);
    }

    std::string m_name;
    std::int32_t m_interval;
    std::vector<std::string>* m_log;
    bool* m_destroyed;
};

// A parent that only counts how often it is told of a change.
class CListeningParent : public CWorkerManager
{
public:
    // Counts the notice and then forwards it, so the parent still recomputes its own interval.
    void OnWorkerIntervalChanged(IWorker* worker) override
    {
        ++m_changes;
        CWorkerManager::OnWorkerIntervalChanged(worker);
    }
    int m_changes = 0;
};

// Keeps the matching entries in their original order. For example, the suffix "work" keeps "c
// work" but drops "c interval".
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& suffix)
{
    std::vector<std::string> kept;
    for (const std::string& entry : log) {
        if (entry.size() >= suffix.size() && entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0)
            kept.push_back(entry);
    }
    return kept;
}

} // namespace

// A zero on either side gives 1, not the other number, and a negative input still gives a positive
// result: -4 and 6 give 2.
TEST(WorkerManagerTest, GreatestCommonDivisor)
{
    struct Case
    {
        int a, b, expected;
    };
    const Case cases[] = {
        { 0, 7, 1 }, { 7, 0, 1 }, { 0, 0, 1 }, { 250, 100, 50 }, { 100, 250, 50 },
        { 20, 30, 10 }, { 7, 13, 1 }, { 50, 50, 50 }, { -4, 6, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        EXPECT_EQ(GreatestCommonDivisor(c.a, c.b), c.expected);
    }
}

// Children with interval 0 are skipped: 100, 0, 250 gives 50. With no children, or only zeros, the
// result is 0, while 0, 0, 40 gives 40.
TEST(WorkerManagerTest, IntervalIsTheDivisorOfTheChildrensIntervals)
{
    struct Case
    {
        std::vector<std::int32_t> intervals;
        std::int32_t expected;
    };
    const Case cases[] = {
        { { 100, 0, 250 }, 50 }, { { 20, 30 }, 10 }, { { 1, 7 }, 1 }, { { 7, 13 }, 1 },
        { {}, 0 }, { { 0 }, 0 }, { { 0, 0, 40 }, 40 }, { { 250 }, 250 },
    };
    for (const Case& c : cases) {
        P<CWorkerManager> manager = CWorkerManager::Create();
        std::vector<P<CRecordingWorker>> workers;
        for (std::int32_t interval : c.intervals) {
            workers.push_back(NewObject<CRecordingWorker>("w", interval, nullptr));
            manager->AddWorker(workers.back());
        }
        EXPECT_EQ(manager->GetInterval(), c.expected) << testing::PrintToString(c.intervals);
    }
}

// Once a child reports 1, the divisor cannot get any smaller, so later children are not asked at
// all.
TEST(WorkerManagerTest, ScanStopsAtAnIntervalOfOne)
{
    std::vector<std::string> log;
    P<CWorkerManager> manager = CWorkerManager::Create();
    P<CRecordingWorker> first = NewObject<CRecordingWorker>("first", 1, &log);
    P<CRecordingWorker> second = NewObject<CRecordingWorker>("second", 7, &log);
    manager->AddWorker(first);
    manager->AddWorker(second);
    // Drops the queries made while adding, so that only the recompute's queries stay in the log.
    log.clear();
    manager->RecomputeInterval();
    EXPECT_EQ(manager->GetInterval(), 1);
    EXPECT_EQ(log, std::vector<std::string>({ "first interval" }));
}

TEST(WorkerManagerTest, WorkersTickLastToFirstAndTheTickIsStamped)
{
    std::vector<std::string> log;
    P<CWorkerManager> manager = CWorkerManager::Create();
    // A manager that has never ticked reports 0 as its last work time.
    EXPECT_EQ(manager->GetLastWorkTime(), 0);
    P<CRecordingWorker> a = NewObject<CRecordingWorker>("a", 100, &log);
    P<CRecordingWorker> b = NewObject<CRecordingWorker>("b", 0, &log);
    P<CRecordingWorker> c = NewObject<CRecordingWorker>("c", 250, &log);
    manager->AddWorker(a);
    // The frail entry sits between two strong ones, to show that it ticks in the same order as
    // they do.
    manager->AddFrailWorker(b);
    manager->AddWorker(c);

    const std::int64_t before = GetTimeManager()->GetMilliseconds();
    manager->Work();
    const std::int64_t after = GetTimeManager()->GetMilliseconds();
    // Children tick in the reverse of the order they were added.
    EXPECT_EQ(Only(log, "work"), std::vector<std::string>({ "c work", "b work", "a work" }));
    // The stamp is taken from the time manager's milliseconds, so it lies between the two readings
    // around Work.
    EXPECT_GE(manager->GetLastWorkTime(), before);
    EXPECT_LE(manager->GetLastWorkTime(), after);
    // A frail entry does not keep its worker alive: the worker leaves before
    // it dies, here ahead of the manager.
    manager->RemoveWorker(b);
}

TEST(WorkerManagerTest, WorkerMayRemoveWorkersDuringTheTick)
{
    std::vector<std::string> log;
    P<CWorkerManager> manager = CWorkerManager::Create();
    P<CRecordingWorker> a = NewObject<CRecordingWorker>("a", 0, &log);
    P<CRecordingWorker> b = NewObject<CRecordingWorker>("b", 0, &log);
    P<CRecordingWorker> c = NewObject<CRecordingWorker>("c", 0, &log);
    manager->AddWorker(a);
    manager->AddWorker(b);
    manager->AddWorker(c);
    // c, ticking first, removes itself and b.
    c->m_onWork = [&] {
        manager->RemoveWorker(c);
        manager->RemoveWorker(b);
    };
    manager->Work();
    // c was removed during its own Work and b before its turn came, so the tick skips b and goes
    // on to a. The next tick sees only a.
    EXPECT_EQ(Only(log, "work"), std::vector<std::string>({ "c work", "a work" }));
    log.clear();
    manager->Work();
    EXPECT_EQ(Only(log, "work"), std::vector<std::string>({ "a work" }));
}

TEST(WorkerManagerTest, ParentsAreToldOfEveryChangeAndFollowTheChild)
{
    P<CListeningParent> parent = NewObject<CListeningParent>();
    P<CWorkerManager> child = CWorkerManager::Create();
    // The child joins as a frail entry. Joining while it has no workers does not notify the
    // parent.
    parent->AddFrailWorker(child);
    EXPECT_EQ(parent->m_changes, 0);

    P<CRecordingWorker> w100 = NewObject<CRecordingWorker>("w100", 100, nullptr);
    P<CRecordingWorker> w250 = NewObject<CRecordingWorker>("w250", 250, nullptr);
    P<CRecordingWorker> w0 = NewObject<CRecordingWorker>("w0", 0, nullptr);
    // Each change to the child's set notifies the parent exactly once, and the parent's interval
    // follows the child's: 100 first, then gcd(100, 250) = 50.
    child->AddWorker(w100);
    EXPECT_EQ(parent->m_changes, 1);
    EXPECT_EQ(parent->GetInterval(), 100);
    child->AddWorker(w250);
    EXPECT_EQ(parent->m_changes, 2);
    EXPECT_EQ(parent->GetInterval(), 50);
    // Adding a zero-interval worker still notifies the parent, even though the interval stays at
    // 50.
    child->AddWorker(w0);
    EXPECT_EQ(parent->m_changes, 3);
    EXPECT_EQ(child->GetInterval(), 50);
    // With w100 gone, only 250 and 0 are left, so the interval becomes 250.
    child->RemoveWorker(w100);
    EXPECT_EQ(parent->m_changes, 4);
    EXPECT_EQ(parent->GetInterval(), 250);

    // With its only child gone the parent's interval is 0, and the child's later changes no longer
    // reach the parent: the count stays at 4.
    parent->RemoveWorker(child);
    EXPECT_EQ(parent->GetInterval(), 0);
    child->AddWorker(w100);
    EXPECT_EQ(parent->m_changes, 4);
}

// RemoveManager answers true only for a manager that added this child, and only the first time it
// is asked.
TEST(WorkerManagerTest, RemoveManagerAnswersWhetherItWasKnown)
{
    P<CWorkerManager> parent = CWorkerManager::Create();
    P<CWorkerManager> stranger = CWorkerManager::Create();
    P<CWorkerManager> child = CWorkerManager::Create();
    parent->AddWorker(child);
    EXPECT_FALSE(child->RemoveManager(stranger));
    EXPECT_TRUE(child->RemoveManager(parent));
    EXPECT_FALSE(child->RemoveManager(parent));
}

TEST(WorkerManagerTest, StrongEntriesKeepTheirWorkersAliveAndFrailOnesDoNot)
{
    bool strongGone = false;
    bool frailGone = false;
    std::vector<std::string> log;
    P<CWorkerManager> manager = CWorkerManager::Create();
    {
        P<CRecordingWorker> strong = NewObject<CRecordingWorker>("strong", 0, &log, &strongGone);
        P<CRecordingWorker> frail = NewObject<CRecordingWorker>("frail", 0, &log, &frailGone);
        manager->AddWorker(strong);
        manager->AddFrailWorker(frail);
        // The frail worker is removed before its last reference goes away.
        manager->RemoveWorker(frail);
    }
    // Leaving the scope destroys the frail worker but not the strong one, which the manager still
    // holds. Releasing the manager's last reference then destroys the strong worker.
    EXPECT_FALSE(strongGone);
    EXPECT_TRUE(frailGone);
    manager = nullptr;
    EXPECT_TRUE(strongGone);
    // The dying manager told its worker that it left.
    EXPECT_EQ(Only(log, "removed"), std::vector<std::string>({ "frail removed", "strong removed" }));
}

TEST(WorkerManagerTest, RemovingAnUnknownWorkerStillRecomputes)
{
    std::vector<std::string> log;
    P<CWorkerManager> manager = CWorkerManager::Create();
    P<CRecordingWorker> member = NewObject<CRecordingWorker>("member", 30, &log);
    P<CRecordingWorker> stranger = NewObject<CRecordingWorker>("stranger", 7, &log);
    manager->AddWorker(member);
    log.clear();
    // Even for a worker it never held, RemoveWorker calls that worker's RemoveManager and then
    // recomputes, asking the remaining member for its interval, which stays 30.
    manager->RemoveWorker(stranger);
    EXPECT_EQ(manager->GetInterval(), 30);
    EXPECT_EQ(log, std::vector<std::string>({ "stranger removed", "member interval" }));
}

} // namespace vemo_test
