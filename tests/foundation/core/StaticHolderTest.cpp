// Lazy singletons: one creation under the global mutex, creators that raise
// or ask for themselves, and the release order at exit.
#include "foundation/core/GlobalMutex.h"
#include "foundation/core/MutexLock.h"
#include "foundation/core/StaticHolder.h"
#include "foundation/text/Exception.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace vemo_test {

using namespace vemo;
using namespace std::chrono_literals;

class CThing : public CObject
{
};

// True when another thread can take the global mutex now.
bool GlobalMutexIsFree()
{
    // A new thread tries to take the mutex; if it cannot within 10 seconds the wait times out and
    // the answer is false.
    std::future<void> locked = std::async(std::launch::async, [] { CMutexLock lock(GetGlobalMutex()); });
    return locked.wait_for(10s) == std::future_status::ready;
}

std::atomic<int> g_slowCreations{ 0 };

P<CThing> GetSlowThing()
{
    static TStaticHolder<CThing> s_holder;
    return s_holder.Get(
        [] {
            ++g_slowCreations;
            // Keeping the creation running for 200 ms lets the other threads call Get while it is
            // still under way.
            std::this_thread::sleep_for(200ms);
            return NewObject<CThing>();
        },
        [] { s_holder.ReleaseAtExit(); });
}

TEST(StaticHolderTest, FirstCallsFromSeveralThreadsCreateOnce)
{
    constexpr int kThreads = 4;
    std::atomic<int> ready{ 0 };
    std::vector<CThing*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            ++ready;
            // Every thread waits until all have started, so their first calls come together.
            while (ready < kThreads)
                std::this_thread::yield();
            seen[i] = GetSlowThing().Get();
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    // One creation for all four callers, and each got the same object.
    EXPECT_EQ(g_slowCreations, 1);
    ASSERT_NE(seen[0], nullptr);
    for (CThing* thing : seen)
        EXPECT_EQ(thing, seen[0]);
    EXPECT_EQ(GetSlowThing().Get(), seen[0]);
}

std::atomic<int> g_failingAttempts{ 0 };

P<CThing> GetThingFailingOnce()
{
    static TStaticHolder<CThing> s_holder;
    return s_holder.Get(
        [] {
            // Only the first attempt raises, so a second call shows whether the failure was kept
            // or the creator is tried again.
            if (++g_failingAttempts == 1)
                throw CError(String("The thing could not be made."));
            return NewObject<CThing>();
        },
        [] { s_holder.ReleaseAtExit(); });
}

TEST(StaticHolderTest, CreatorThatRaisesFreesTheMutexAndIsTriedAgain)
{
    EXPECT_THROW(GetThingFailingOnce(), CError);
    EXPECT_TRUE(GlobalMutexIsFree());

    // Called from another thread, so it would block if the failed attempt had left the global
    // mutex taken.
    std::future<CThing*> later = std::async(std::launch::async, [] { return GetThingFailingOnce().Get(); });
    ASSERT_EQ(later.wait_for(10s), std::future_status::ready);
    CThing* thing = later.get();
    EXPECT_NE(thing, nullptr);
    EXPECT_EQ(GetThingFailingOnce().Get(), thing);
    // Two attempts in all, the failed one and the one that made the object; later calls reuse it.
    EXPECT_EQ(g_failingAttempts, 2);
}

P<CThing> GetThingAskingForItself()
{
    static TStaticHolder<CThing> s_holder;
    return s_holder.Get(
        [] {
            // The creator asks for its own singleton while that singleton is being made.
            GetThingAskingForItself();
            return NewObject<CThing>();
        },
        [] { s_holder.ReleaseAtExit(); });
}

TEST(StaticHolderTest, CreatorAskingForItsOwnObjectRaisesInsteadOfHanging)
{
    // Runs on another thread under a 10-second wait, so a hang shows as a failed assertion; the
    // call must end in CError.
    std::future<bool> call = std::async(std::launch::async, [] {
        try {
            GetThingAskingForItself();
            return false;
        } catch (const CError&) {
            return true;
        }
    });
    ASSERT_EQ(call.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(call.get());
    EXPECT_TRUE(GlobalMutexIsFree());
}

std::atomic<int> g_innerCreations{ 0 };
std::atomic<int> g_outerCreations{ 0 };

P<CThing> GetInnerThing()
{
    static TStaticHolder<CThing> s_holder;
    return s_holder.Get(
        [] {
            ++g_innerCreations;
            return NewObject<CThing>();
        },
        [] { s_holder.ReleaseAtExit(); });
}

P<CThing> GetOuterThing()
{
    static TStaticHolder<CThing> s_holder;
    return s_holder.Get(
        [] {
            ++g_outerCreations;
            // The outer creator makes the inner singleton while its own creation is in progress.
            GetInnerThing();
            return NewObject<CThing>();
        },
        [] { s_holder.ReleaseAtExit(); });
}

TEST(StaticHolderTest, CreatorMayUseAnotherSingleton)
{
    CThing* outer = GetOuterThing().Get();
    CThing* inner = GetInnerThing().Get();
    EXPECT_NE(outer, inner);
    EXPECT_EQ(GetOuterThing().Get(), outer);
    EXPECT_EQ(g_outerCreations, 1);
    // Each creator ran once, although the inner object was also asked for directly.
    EXPECT_EQ(g_innerCreations, 1);
}

TEST(StaticHolderTest, SingletonsAreReleasedBeforeTheOnesTheirCreatorsUsedAndKeptOnesStay)
{
    testing_support::TempFolder folder;
    const std::wstring log = folder / L"exit.txt";
    // Runs a separate probe program that logs its creations, releases and late calls to the given
    // file.
    testing_support::ProgramResult result = testing_support::RunProgram(
        testing_support::BuildOutputFolder() + L"vemo_exit_order_probe.exe", L"\"" + log + L"\"", 30000);

    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    // The log expects releases in the reverse order of finished creations (third, first, second),
    // no release of the kept one, and a late call that raises while the kept one still answers.
    EXPECT_EQ(testing_support::ReadFileBytes(log),
              "created second\n"
              "created first\n"
              "created kept\n"
              "created third\n"
              "released third\n"
              "released first\n"
              "released second\n"
              "late call raised\n"
              "late call of the kept one answered\n");
}

} // namespace vemo_test
