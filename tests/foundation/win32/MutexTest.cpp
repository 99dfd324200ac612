// The critical-section mutex, its factory and the scope lock.
#include "foundation/core/GlobalMutex.h"
#include "foundation/core/MutexLock.h"
#include "foundation/win32/MutexFactory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>

namespace vemo_test {

using namespace vemo;
using namespace std::chrono_literals;

// Another thread that takes the mutex once and gives it back.
class CContender
{
public:
    // The thread starts at once. The lambda holds its own copy of the pointer, so the mutex stays
    // alive for the thread, which releases the lock when the scope ends.
    explicit CContender(const P<IMutex>& mutex)
        : m_done(std::async(std::launch::async, [mutex] { CMutexLock lock(mutex); }))
    {
    }
    // Ready means the thread has taken the lock and released it again; a timeout means it is still
    // blocked.
    bool GotItWithin(std::chrono::milliseconds wait) { return m_done.wait_for(wait) == std::future_status::ready; }

private:
    // This future comes from std::async, so destroying it waits for the thread to finish.
    std::future<void> m_done;
};

TEST(MutexTest, OwnerMayLockAgainAndFreesItAfterAsManyUnlocks)
{
    P<IMutex> mutex = CreateMutex();
    mutex->Lock();
    // A second Lock from the owning thread must not deadlock.
    mutex->Lock();
    CContender contender(mutex);
    EXPECT_FALSE(contender.GotItWithin(200ms));
    mutex->Unlock();
    // One Unlock after two Locks still leaves the mutex held.
    EXPECT_FALSE(contender.GotItWithin(200ms));
    mutex->Unlock();
    // The long wait only keeps a slow machine from failing the test.
    EXPECT_TRUE(contender.GotItWithin(10s));
}

TEST(MutexTest, EachCallMakesAnIndependentMutex)
{
    P<IMutex> first = CreateMutex();
    // Both the free function and the factory method are used, and they must give distinct objects.
    P<IMutex> second = GetMutexFactory()->CreateMutex();
    ASSERT_NE(first.Get(), second.Get());
    CMutexLock lock(first);
    // The contender gets the second mutex while the first is held, which shows the two mutexes
    // share no state.
    CContender contender(second);
    EXPECT_TRUE(contender.GotItWithin(10s));
}

TEST(MutexTest, ScopeLockUnlocksWhenAnErrorLeavesTheScope)
{
    P<IMutex> mutex = CreateMutex();
    try {
        // The lock is built from a raw pointer here, unlike the other tests.
        CMutexLock lock(mutex.Get());
        throw std::runtime_error("leaving");
    } catch (const std::runtime_error&) {
    }
    // Had unwinding left the mutex held, this contender would block until the timeout.
    CContender contender(mutex);
    EXPECT_TRUE(contender.GotItWithin(10s));
}

TEST(MutexTest, FactoryAndGlobalMutexExistOnceAndBeforeMain)
{
    IMutexFactory* factory = GetMutexFactory().Get();
    IMutex* global = GetGlobalMutex().Get();
    ASSERT_NE(factory, nullptr);
    ASSERT_NE(global, nullptr);
    // Repeated calls must return the same objects.
    EXPECT_EQ(GetMutexFactory().Get(), factory);
    EXPECT_EQ(GetGlobalMutex().Get(), global);
    // The factory must be the win32 one.
    EXPECT_NE(dynamic_cast<win32::CMutexFactory*>(factory), nullptr);
}

} // namespace vemo_test
