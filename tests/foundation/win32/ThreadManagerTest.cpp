// Threads started through the thread manager: what they run, how long the
// thread object and the call's object live, and errors inside a thread.
#include "foundation/win32/ThreadManager.h"

#include "foundation/core/ThreadLocalStorage.h"
#include "foundation/text/Exception.h"
#include "foundation/win32/ThreadImpl.h"
#include "foundation/win32/WinApi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace vemo_test {

using namespace vemo;

namespace {

// A manual-reset event; a bound on the waits keeps a broken thread from
// hanging the whole test program.
class CEvent
{
public:
    CEvent() : m_handle(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~CEvent() { CloseHandle(m_handle); }
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    void Set() { SetEvent(m_handle); }
    bool IsSet() const { return WaitForSingleObject(m_handle, 0) == WAIT_OBJECT_0; }
    bool WaitUntilSet() const { return WaitForSingleObject(m_handle, 30000) == WAIT_OBJECT_0; }

private:
    HANDLE m_handle;
};

// Signals its destruction, so a test sees when the last reference went.
class CWatched : public CObject
{
public:
    explicit CWatched(CEvent& destroyed) : m_destroyed(destroyed) {}
    ~CWatched() override { m_destroyed.Set(); }

private:
    CEvent& m_destroyed;
};

// The work of a test thread: records where it ran, waits for a go, may raise.
class CJob
{
public:
    void Run()
    {
        m_threadId = ::GetCurrentThreadId();
        m_started.Set();
        if (m_waitForGo)
            m_go.WaitUntilSet();
        if (m_raise)
            throw CError(String("raised inside the thread"));
        if (m_raiseForeign)
            throw std::runtime_error("foreign error inside the thread");
        m_finished = true;
    }

    ThreadCall Call(IBase* object, bool holdsReference)
    {
        ThreadCall call;
        call.object = object;
        call.holdsReference = holdsReference;
        call.function = &CallMember<CJob, &CJob::Run>;
        call.receiver = this;
        return call;
    }

    CEvent m_started;
    CEvent m_go;
    bool m_waitForGo = false;
    bool m_raise = false;
    bool m_raiseForeign = false;
    std::atomic<DWORD> m_threadId{ 0 };
    std::atomic<bool> m_finished{ false };
};

} // namespace

TEST(ThreadManagerTest, ThreadRunsTheReceiversFunctionElsewhereAndWaitReturnsZero)
{
    CJob job;
    P<IThread> thread = GetThreadManager()->CreateThread(job.Call(nullptr, false));
    ASSERT_TRUE(thread);
    EXPECT_EQ(thread->Wait(), 0u);
    EXPECT_TRUE(job.m_finished);
    EXPECT_NE(job.m_threadId, ::GetCurrentThreadId());
    EXPECT_EQ(job.m_threadId, dynamic_cast<win32::CThreadImpl&>(*thread).GetThreadId());
    // Once ended, Wait comes back at once.
    EXPECT_EQ(thread->Wait(), 0u);
}

TEST(ThreadManagerTest, ThreadObjectOutlivesTheCallersPointerWhileItRuns)
{
    CEvent destroyed;
    CJob job;
    job.m_waitForGo = true;
    {
        P<CWatched> watched = NewObject<CWatched>(destroyed);
        P<IThread> thread = GetThreadManager()->CreateThread(job.Call(watched.Get(), true));
        ASSERT_TRUE(job.m_started.WaitUntilSet());
    }
    // Both outside pointers are gone; the running thread keeps its object,
    // and its object keeps the call's object.
    EXPECT_FALSE(destroyed.IsSet());
    job.m_go.Set();
    EXPECT_TRUE(destroyed.WaitUntilSet());
    EXPECT_TRUE(job.m_finished);
}

TEST(ThreadManagerTest, CallWithoutReferenceKeepsNothingAlive)
{
    CEvent destroyed;
    CJob job;
    job.m_waitForGo = true;
    P<CWatched> watched = NewObject<CWatched>(destroyed);
    P<IThread> thread = GetThreadManager()->CreateThread(job.Call(watched.Get(), false));
    ASSERT_TRUE(job.m_started.WaitUntilSet());
    watched = nullptr;
    EXPECT_TRUE(destroyed.IsSet());
    job.m_go.Set();
    EXPECT_EQ(thread->Wait(), 0u);
}

TEST(ThreadManagerTest, ErrorRaisedInsideTheThreadEndsOnlyThatThread)
{
    struct Case
    {
        const char* what;
        bool raise;
        bool raiseForeign;
    };
    for (const Case& c : { Case{ "library error", true, false }, Case{ "foreign error", false, true } }) {
        SCOPED_TRACE(c.what);
        CEvent destroyed;
        CJob job;
        job.m_raise = c.raise;
        job.m_raiseForeign = c.raiseForeign;
        P<CWatched> watched = NewObject<CWatched>(destroyed);
        P<IThread> thread = GetThreadManager()->CreateThread(job.Call(watched.Get(), true));
        watched = nullptr;
        EXPECT_EQ(thread->Wait(), 0u);
        EXPECT_FALSE(job.m_finished);
        EXPECT_FALSE(destroyed.IsSet()); // our pointer still holds the thread object
        thread = nullptr;
        EXPECT_TRUE(destroyed.IsSet());
    }
}

namespace {

// Stores an object in a thread-local slot on its thread, then may raise.
class CStoringJob
{
public:
    CStoringJob(IThreadLocalStorage* slot, CEvent& destroyed, bool raise)
        : m_slot(slot), m_destroyed(destroyed), m_raise(raise)
    {
    }

    void Run()
    {
        P<CWatched> stored = NewObject<CWatched>(m_destroyed);
        m_slot->SetObject(stored);
        m_slot->SetValue(5);
        stored = nullptr;
        m_storedWhileRunning = !m_destroyed.IsSet() && m_slot->GetValue() == 5;
        if (m_raise)
            throw CError(String("raised after storing"));
    }

    std::atomic<bool> m_storedWhileRunning{ false };

private:
    IThreadLocalStorage* m_slot;
    CEvent& m_destroyed;
    bool m_raise;
};

} // namespace

TEST(ThreadManagerTest, EndingThreadReleasesItsThreadLocalValues)
{
    P<CThreadLocalStorage> slot = CThreadLocalStorage::Create();
    for (bool raise : { false, true }) {
        SCOPED_TRACE(raise ? "function raised" : "function returned");
        CEvent destroyed;
        CStoringJob job(slot, destroyed, raise);
        ThreadCall call;
        call.function = &CallMember<CStoringJob, &CStoringJob::Run>;
        call.receiver = &job;
        P<IThread> thread = GetThreadManager()->CreateThread(call);
        EXPECT_EQ(thread->Wait(), 0u);
        EXPECT_TRUE(job.m_storedWhileRunning);
        // The slot object still lives; only the ended thread's record went.
        EXPECT_TRUE(destroyed.IsSet());
    }
    EXPECT_EQ(slot->GetObject(), nullptr);
}

TEST(ThreadManagerTest, ThreadIdsAreTheSystemsZeroExtended)
{
    IThreadManager* manager = GetThreadManager().Get();
    const std::uint64_t here = manager->GetCurrentThreadId();
    EXPECT_EQ(here, static_cast<std::uint64_t>(::GetCurrentThreadId()));

    struct CIdJob
    {
        void Run() { id = GetThreadManager()->GetCurrentThreadId(); }
        std::uint64_t id = 0;
    } idJob;
    ThreadCall call;
    call.function = &CallMember<CIdJob, &CIdJob::Run>;
    call.receiver = &idJob;
    manager->CreateThread(call)->Wait();
    EXPECT_NE(idJob.id, 0u);
    EXPECT_NE(idJob.id, here);
    EXPECT_EQ(idJob.id >> 32, 0u);
    EXPECT_EQ(here >> 32, 0u);
}

TEST(ThreadManagerTest, ManagerIsOneObjectThatYieldsAndSleeps)
{
    IThreadManager* manager = GetThreadManager().Get();
    EXPECT_NE(dynamic_cast<win32::CThreadManager*>(manager), nullptr);
    EXPECT_EQ(GetThreadManager().Get(), manager);
    manager->Yield(false);
    manager->Yield(true);
    manager->Sleep(0);
}

} // namespace vemo_test
