// The system's message loop, tick, actions, idle callbacks, message handlers
// and quit requests on real hidden windows, with real threads. Each test
// makes a system of its own, so that its quit flag starts clear.
#include "foundation/system/System.h"
#include "foundation/text/Exception.h"

#include "tests/foundation/system/SystemLoopSupport.h"
#include "tests/support/CountedProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace vemo_test {

using namespace vemo;
using namespace vemo::win32;

namespace {

// Records the messages of one kind that reach it and answers as told.
class CRecordingHandler : public CObject, public virtual IWin32SystemMessageHandler
{
public:
    CRecordingHandler(std::string name, std::vector<std::string>& log, UINT message, bool handles)
        : m_name(std::move(name)), m_log(log), m_message(message), m_handles(handles)
    {
    }

    // Returns false for any other message, leaving it to the other handlers; for its own kind it
    // logs its name and answers with m_handles.
    bool HandleMessage(MSG* message) override
    {
        if (message->message != m_message)
            return false;
        m_log.push_back(m_name);
        return m_handles;
    }

private:
    std::string m_name;
    // A reference to the test's log, so the log must outlive every call the system makes to this
    // handler.
    std::vector<std::string>& m_log;
    UINT m_message;
    bool m_handles;
};

class SystemLoopTest : public testing::Test
{
protected:
    void SetUp() override { m_system = CSystem::Create(); }
    void TearDown() override { m_system = P<CSystem>(); }

    // Sets the tick's timer so far apart that only the tests' own ticks come.
    void QuietenTicks()
    {
        // Its long interval is what quietens the timer, and its Ticks() count numbers the tick
        // that each later step runs in.
        m_quietWorker = NewObject<CCountingWorker>(kQuietInterval);
        m_system->AddWorker(m_quietWorker.Get());
        // Dispatches whatever adding the worker left queued, so the test starts with an empty
        // queue.
        DispatchQueued();
    }

    // Dispatches a WM_TIMER posted to a window, and nothing else.
    static void DispatchTimerMessage(HWND window, WPARAM timerId)
    {
        // Posting and then peeking with a filter for this window and WM_TIMER takes only the
        // message just posted and leaves actions and other messages queued. An ASSERT failure
        // returns only from this helper.
        ASSERT_TRUE(::PostMessageW(window, WM_TIMER, timerId, 0));
        MSG message;
        ASSERT_TRUE(::PeekMessageW(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE));
        ::DispatchMessageW(&message);
    }

    // Runs one tick the way the running program gets it: through the timer window's procedure with
    // the system's timer id, rather than through a direct Work call.
    void Tick() { DispatchTimerMessage(FindSystemWindows().timerWindow, CWindowTimer::kTimerId); }

    P<CSystem> m_system;
    P<CCountingWorker> m_quietWorker;
};

} // namespace

TEST_F(SystemLoopTest, QuitRequestFromAnotherThreadEndsRun)
{
    QuietenTicks();
    std::promise<void> waiting;
    bool told = false;
    // Run calls idle callbacks just before it waits for a message.
    std::function<void()> idle = [&] {
        // The flag makes set_value happen only once, because a promise throws if it is set twice
        // and Run may go idle again before the quit arrives.
        if (!told) {
            told = true;
            waiting.set_value();
        }
    };
    AddIdleCallback(*m_system, &idle);
    // The requester waits until Run is about to block, so the quit request must wake a waiting Run
    // rather than be seen at the loop's next check.
    std::thread requester([&] {
        waiting.get_future().wait();
        m_system->SetExitCode(3);
        m_system->RequestQuit();
    });
    {
        // Scoped so that the watchdog is disarmed and joined before the later checks; if Run never
        // wakes, the kMessage it posts after 20 seconds breaks the wait and Fired fails the check.
        Watchdog watchdog;
        m_system->Run();
        EXPECT_FALSE(watchdog.Fired()) << "Run did not wake up for the quit request";
    }
    requester.join();
    EXPECT_TRUE(m_system->IsQuitRequested());
    EXPECT_EQ(3, m_system->GetExitCode());
}

TEST_F(SystemLoopTest, QuitStaysRequested)
{
    // The quit is requested before Run, so both Run calls must return at once instead of clearing
    // the flag and waiting; the exit code keeps its starting 0.
    m_system->RequestQuit();
    Watchdog watchdog;
    m_system->Run();
    m_system->Run();
    EXPECT_FALSE(watchdog.Fired());
    EXPECT_TRUE(m_system->IsQuitRequested());
    EXPECT_EQ(0, m_system->GetExitCode());
}

TEST_F(SystemLoopTest, ActionsRunFirstInFirstOutIncludingThoseQueuedWhileRunning)
{
    QuietenTicks();
    std::vector<std::string> log;
    // Each entry records the name and the quiet worker's tick count, so "first@1" means the action
    // ran during the first tick.
    auto note = [&](const char* name) { log.push_back(name + std::string("@") + std::to_string(m_quietWorker->Ticks())); };
    m_system->PostAction(MakeAction([&] {
        note("first");
        // This action is queued while the tick is running actions; the expected log shows it runs
        // in the same tick, after "second".
        m_system->PostAction(MakeAction([&] { note("third"); }));
    }));
    m_system->PostAction(MakeAction([&] { note("second"); }));
    // Posting alone runs nothing, because actions wait for a tick.
    EXPECT_TRUE(log.empty());

    Tick();
    EXPECT_EQ((std::vector<std::string>{ "first@1", "second@1", "third@1" }), log);
    // A second tick must not run any action again, so the log stays at three entries.
    Tick();
    EXPECT_EQ(3u, log.size());
}

TEST_F(SystemLoopTest, ARaisingWorkerEndsOnlyItsOwnCallNotTheTick)
{
    QuietenTicks();
    // The tick works the list last to first: one worker before the raising
    // one, one after it.
    P<CCountingWorker> raising = NewObject<CCountingWorker>(kQuietInterval, [](int) {
        // Raises on every call, including the direct Work call below.
        throw CError(String("raised by a worker"));
    });
    P<CCountingWorker> other = NewObject<CCountingWorker>(kQuietInterval);
    m_system->AddWorker(raising.Get());
    m_system->AddWorker(other.Get());
    DispatchQueued();
    std::vector<std::string> log;
    // Logs only WM_APP + 6, which is posted below, and returns false so that it does not consume
    // the message.
    P<CRecordingHandler> handler = NewObject<CRecordingHandler>("message", log, WM_APP + 6, false);
    m_system->AddMessageHandler(handler.Get());
    int idleCalls = 0;
    std::function<void()> idle = [&] { ++idleCalls; };
    AddIdleCallback(*m_system, &idle);
    int actionsRun = 0;
    // A hundred actions and then one that quits check that the raise does not cut the action queue
    // short.
    for (int i = 0; i < 100; ++i)
        m_system->PostAction(MakeAction([&] { ++actionsRun; }));
    m_system->PostAction(MakeAction([&] { m_system->RequestQuit(); }));
    // A thread message for the handler, so the tick also has a message to process.
    ASSERT_TRUE(::PostThreadMessageW(::GetCurrentThreadId(), WM_APP + 6, 0, 0));

    // Through the timer, as every tick of a running program comes.
    Tick();
    // One tick did all of it: each worker worked once, the message reached the handler, all 101
    // actions ran including the quit request, and the idle callbacks ran once.
    EXPECT_EQ(1, raising->Ticks());
    EXPECT_EQ(1, other->Ticks());
    EXPECT_EQ(1, m_quietWorker->Ticks());
    EXPECT_EQ(std::vector<std::string>{ "message" }, log);
    EXPECT_EQ(100, actionsRun);
    EXPECT_TRUE(m_system->IsQuitRequested());
    EXPECT_EQ(1, idleCalls);

    // Called directly, the tick still hands the worker's error to its caller,
    // once the rest of the tick is done.
    m_system->PostAction(MakeAction([&] { ++actionsRun; }));
    // The expected counts of 2, 101 and 2 below show that Work rethrows the worker's CError only
    // after the other workers, the new action and the idle callbacks have run.
    EXPECT_THROW(m_system->Work(), CError);
    EXPECT_EQ(2, raising->Ticks());
    EXPECT_EQ(2, other->Ticks());
    EXPECT_EQ(2, m_quietWorker->Ticks());
    EXPECT_EQ(101, actionsRun);
    EXPECT_EQ(2, idleCalls);

    // The system lives until TearDown, after this body's locals are gone, so everything that
    // refers to them is unlinked here first.
    m_system->RemoveMessageHandler(handler.Get());
    m_system->GetIdleCallbacks()->Clear();
    m_system->RemoveWorker(raising.Get());
    m_system->RemoveWorker(other.Get());
}

// Each queued action runs exactly once, in the order queued, in the tick that
// finds it, whether actions raise, queue further actions or tick the system
// again inside their run (as a modal loop does, on the system's timer).
TEST_F(SystemLoopTest, RaisingActionsEndOnlyTheirOwnRunAndTheRestRunOnceInOrder)
{
    QuietenTicks();
    struct Case
    {
        const char* what;
        int actions;
        // Queues further actions or ticks again, given the action's number.
        std::function<void(int, std::vector<int>&)> extra;
        // Builds the whole log the case must produce from its number of actions.
        std::vector<int> (*expected)(int actions);
    };
    const auto raiseEveryTenth = [](int number) {
        // Numbers 9, 19, 29 and so on raise, so 1,200 actions include 120 that raise.
        if (number % 10 == 9)
            throw CError(String("raised by an action"));
    };
    const auto inOrder = [](int actions) {
        std::vector<int> order;
        for (int i = 0; i < actions; ++i)
            order.push_back(i);
        return order;
    };
    const Case cases[] = {
        { "every tenth of 1,200 raises", 1200, {}, inOrder },
        { "raising actions queue further ones, which run after all the others", 300,
          [this, raiseEveryTenth](int number, std::vector<int>& log) {
              // Even-numbered actions queue a follow-up logged as 1000 + number. It raises when
              // number + 1 ends in 9, so the follow-ups of 8, 18, 28 and so on raise as well.
              if (number % 2 == 0) {
                  m_system->PostAction(MakeAction([&log, number, raiseEveryTenth] {
                      log.push_back(1000 + number);
                      raiseEveryTenth(number + 1);
                  }));
              }
          },
          [](int actions) {
              std::vector<int> order;
              for (int i = 0; i < actions; ++i)
                  order.push_back(i);
              // The follow-ups come after all 300 originals, in number order 1000, 1002 … 1298,
              // because they were queued behind them.
              for (int i = 0; i < actions; i += 2)
                  order.push_back(1000 + i);
              return order;
          } },
        { "an action ticks again: the inner tick runs the rest, the outer one none again", 40,
          [this](int number, std::vector<int>& log) {
              // Action 5 runs a nested tick, which runs actions 6 to 39; only then is -5 logged,
              // and the outer tick must not run those actions again.
              if (number == 5) {
                  Tick();
                  log.push_back(-5);
              }
          },
          [](int actions) {
              std::vector<int> order;
              for (int i = 0; i < actions; ++i)
                  order.push_back(i);
              order.push_back(-5);
              return order;
          } },
    };
    // A log for each case, kept to the end: actions that a faulty tick left
    // queued must not write into a log that is gone.
    std::vector<int> logs[std::size(cases)];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's index within cases picks its log.
        std::vector<int>& log = logs[&c - cases];
        for (int i = 0; i < c.actions; ++i) {
            // Each action logs its number before its extra step and its raise, so a raise never
            // hides that the action ran.
            m_system->PostAction(MakeAction([&log, &c, i, raiseEveryTenth] {
                log.push_back(i);
                if (c.extra)
                    c.extra(i, log);
                raiseEveryTenth(i);
            }));
        }
        // One tick must run every queued action, the raising ones included; the second tick shows
        // that none was left queued or run twice.
        Tick();
        EXPECT_EQ(c.expected(c.actions), log);
        Tick();
        EXPECT_EQ(c.expected(c.actions).size(), log.size()) << "an action ran again";
    }
}

TEST_F(SystemLoopTest, ActionsQueuedByAnotherThreadRunInOrderOnTheSystemsThread)
{
    constexpr int kActions = 200;
    std::vector<int> order;
    std::vector<DWORD> threads;
    // The poster queues actions from another thread while Run waits, and each action records the
    // id of the thread it ran on.
    std::thread poster([&] {
        for (int i = 0; i < kActions; ++i) {
            m_system->PostAction(MakeAction([&, i] {
                order.push_back(i);
                threads.push_back(::GetCurrentThreadId());
            }));
        }
        // The last action ends Run, so if order holds, all 200 before it have run by then.
        m_system->PostAction(MakeAction([&] { m_system->RequestQuit(); }));
    });
    {
        Watchdog watchdog;
        m_system->Run();
        EXPECT_FALSE(watchdog.Fired());
    }
    poster.join();
    // ASSERT stops the test before the loop indexes past the end of order if fewer actions ran.
    ASSERT_EQ(static_cast<size_t>(kActions), order.size());
    for (int i = 0; i < kActions; ++i) {
        EXPECT_EQ(i, order[i]);
        EXPECT_EQ(::GetCurrentThreadId(), threads[i]);
    }
}

TEST_F(SystemLoopTest, ATickCountsOnlyItsOwnTimerId)
{
    QuietenTicks();
    // Both windows must be found for the cases to mean anything.
    const SystemWindows windows = FindSystemWindows();
    ASSERT_NE(nullptr, windows.timerWindow);
    ASSERT_NE(nullptr, windows.messageWindow);
    struct Case
    {
        const char* what;
        HWND window;
        WPARAM timerId;
        int ticks;
    };
    // Only kTimerId on the timer's window must count as a tick; another id on that window, or
    // kTimerId sent to the message window, must not.
    const Case cases[] = {
        { "another timer of the timer's window", windows.timerWindow, CWindowTimer::kTimerId + 1, 0 },
        { "the timer's id sent to the message window", windows.messageWindow, CWindowTimer::kTimerId, 0 },
        { "the system's own timer", windows.timerWindow, CWindowTimer::kTimerId, 1 },
    };
    for (const Case& c : cases) {
        // Counting from before each case keeps earlier cases' ticks out of the result.
        const int before = m_quietWorker->Ticks();
        DispatchTimerMessage(c.window, c.timerId);
        EXPECT_EQ(c.ticks, m_quietWorker->Ticks() - before) << c.what;
    }
}

TEST_F(SystemLoopTest, WorkersTickOnTheTimerInsideAForeignLoop)
{
    // Added from another thread: the timer, which only its own thread may
    // set, still follows.
    P<CCountingWorker> worker = NewObject<CCountingWorker>(25, [](int tick) {
        if (tick == 3)
            ::PostQuitMessage(0);
    });
    // The worker is added on a short-lived thread, which is joined before the loop starts.
    std::thread([&] { m_system->AddWorker(worker.Get()); }).join();
    EXPECT_EQ(1, worker->m_managersAdded.load());

    Watchdog watchdog;
    MSG message;
    // A plain Win32 loop that knows nothing of the system stands in for a foreign modal loop, so
    // ticks can only come through the timer window. It stops on WM_QUIT (GetMessage returns 0), on
    // an error, or on the watchdog's kMessage.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0 && message.message != Watchdog::kMessage)
        ::DispatchMessageW(&message);
    EXPECT_FALSE(watchdog.Fired());
    // GE rather than EQ: the test only needs the third tick to have happened.
    EXPECT_GE(worker->Ticks(), 3);

    m_system->RemoveWorker(worker.Get());
    EXPECT_EQ(1, worker->m_managersRemoved.load());
}

TEST_F(SystemLoopTest, AWorkerRemovedByAnotherDuringTheTickIsSkipped)
{
    P<CCountingWorker> first = NewObject<CCountingWorker>(kQuietInterval);
    P<CCountingWorker> second = NewObject<CCountingWorker>(kQuietInterval);
    // Works first (the tick goes last to first) and removes itself and the second.
    P<CCountingWorker> third = NewObject<CCountingWorker>(kQuietInterval, [&](int) {
        // Removes itself and a worker the tick has not reached yet. second is then skipped with 0
        // ticks, while first, still in the list, works once.
        m_system->RemoveWorker(third.Get());
        m_system->RemoveWorker(second.Get());
    });
    m_system->AddWorker(first.Get());
    m_system->AddWorker(second.Get());
    m_system->AddWorker(third.Get());
    DispatchQueued();

    // Called directly rather than through the timer, so both removals happen inside this one tick.
    m_system->Work();
    EXPECT_EQ(1, third->Ticks());
    EXPECT_EQ(0, second->Ticks());
    EXPECT_EQ(1, first->Ticks());
    // second was removed once, from the callback.
    EXPECT_EQ(1, second->m_managersRemoved.load());
}

TEST_F(SystemLoopTest, AQuitTakenByTheTickInsideAnotherLoopIsPostedAgain)
{
    std::vector<std::string> log;
    // Logs WM_QUIT without handling it, which shows that the tick offers a quit it takes to the
    // handlers.
    P<CRecordingHandler> handler = NewObject<CRecordingHandler>("handler", log, WM_QUIT, false);
    m_system->AddMessageHandler(handler.Get());
    // The worker works before the tick handles the queue, so the tick takes the quit.
    P<CCountingWorker> worker = NewObject<CCountingWorker>(0, [](int tick) {
        if (tick == 1)
            ::PostQuitMessage(42);
    });
    m_system->AddWorker(worker.Get());

    Watchdog watchdog;
    MSG message;
    BOOL result;
    // result keeps GetMessage's last return value, which is 0 when it took WM_QUIT.
    while ((result = ::GetMessageW(&message, nullptr, 0, 0)) > 0 && message.message != Watchdog::kMessage)
        ::DispatchMessageW(&message);
    EXPECT_FALSE(watchdog.Fired()) << "the loop never saw the quit";
    // The loop ended on a real WM_QUIT carrying 42, so after taking the quit, the tick posted it
    // again with the same code.
    EXPECT_EQ(0, result);
    EXPECT_EQ(42u, message.wParam);
    EXPECT_TRUE(m_system->IsQuitRequested());
    // The tick offered the quit to the handlers before it posted it again.
    EXPECT_EQ(std::vector<std::string>{ "handler" }, log);
    m_system->RemoveMessageHandler(handler.Get());
}

TEST_F(SystemLoopTest, ProcessNextMessageTakesAQuitMessage)
{
    QuietenTicks();
    ::PostQuitMessage(5);
    // Handles one message, here the quit posted with code 5.
    m_system->ProcessNextMessage();
    EXPECT_TRUE(m_system->IsQuitRequested());
    // The quit's code 5 does not become the exit code, which stays at 0.
    EXPECT_EQ(0, m_system->GetExitCode());
    // The quit was taken, not left for another loop.
    MSG message;
    EXPECT_FALSE(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(SystemLoopTest, WaitingForAMessageLeavesTheMutexToOtherThreads)
{
    QuietenTicks();
    // Taken here because the other thread must post to the system's thread.
    const DWORD systemThread = ::GetCurrentThreadId();
    std::atomic<bool> exitCodeSet{ false };
    std::thread other([&] {
        // Gives the system's thread time to start waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // SetExitCode needs the system's mutex; if the waiting thread kept the mutex, this call
        // would block until the watchdog fires.
        m_system->SetExitCode(9);
        exitCodeSet = true;
        ::PostThreadMessageW(systemThread, WM_APP + 1, 0, 0);
    });
    Watchdog watchdog;
    // Each ProcessNextMessage waits for one message. The WM_APP + 1 post wakes it after the exit
    // code is set; otherwise the watchdog's kMessage ends the wait.
    while (!exitCodeSet.load() && !watchdog.Fired())
        m_system->ProcessNextMessage();
    other.join();
    EXPECT_FALSE(watchdog.Fired()) << "the other thread could not take the mutex";
    EXPECT_EQ(9, m_system->GetExitCode());
}

TEST_F(SystemLoopTest, IdleCallbacksRunHeadToTailAfterATickThatHandledSomething)
{
    QuietenTicks();
    std::vector<std::string> log;
    std::function<void()> last = [&] { log.push_back("last"); };
    std::function<void()> first = [&] { log.push_back("first"); };
    // Each callback is linked in front, so first ends up at the head and runs before last.
    AddIdleCallback(*m_system, &last);
    AddIdleCallback(*m_system, &first);
    // A first Work whose idle calls are thrown away, so the next Work starts with nothing left to
    // do.
    m_system->Work();
    log.clear();

    m_system->Work();
    EXPECT_TRUE(log.empty()) << "a tick that found nothing to do";

    // A message alone counts as something handled.
    ASSERT_TRUE(::PostThreadMessageW(::GetCurrentThreadId(), WM_APP + 2, 0, 0));
    m_system->Work();
    EXPECT_EQ((std::vector<std::string>{ "first", "last" }), log);

    log.clear();
    // An empty action also counts as something handled.
    m_system->PostAction(MakeAction([] {}));
    m_system->Work();
    EXPECT_EQ((std::vector<std::string>{ "first", "last" }), log);
    m_system->GetIdleCallbacks()->Clear();
}

TEST_F(SystemLoopTest, RunCallsIdleCallbacksWhileTheQueueIsEmpty)
{
    QuietenTicks();
    int calls = 0;
    std::vector<std::string> log;
    P<CRecordingHandler> handler = NewObject<CRecordingHandler>("message", log, WM_APP + 3, false);
    m_system->AddMessageHandler(handler.Get());
    // Each call queues a message, which Run handles before it is idle again.
    std::function<void()> idle = [&] {
        log.push_back("idle");
        if (++calls == 3)
            m_system->RequestQuit();
        else
            ::PostThreadMessageW(::GetCurrentThreadId(), WM_APP + 3, 0, 0);
    };
    AddIdleCallback(*m_system, &idle);
    Watchdog watchdog;
    m_system->Run();
    EXPECT_FALSE(watchdog.Fired());
    // Run goes idle, the idle call posts a message, and Run handles it before going idle again.
    // The third idle call requests the quit instead of posting, so Run returns after three idle
    // entries and two messages.
    EXPECT_EQ((std::vector<std::string>{ "idle", "message", "idle", "message", "idle" }), log);
    m_system->RemoveMessageHandler(handler.Get());
    m_system->GetIdleCallbacks()->Clear();
}

TEST_F(SystemLoopTest, AHandlerThatHandlesAMessageHidesItFromHandlersAddedBefore)
{
    QuietenTicks();
    struct Case
    {
        bool laterHandles;
        std::vector<std::string> offered;
    };
    // When the handler added later handles the message, the earlier one never sees it; when it
    // declines, the earlier one is offered the message next.
    const Case cases[] = {
        { true, { "later" } },
        { false, { "later", "earlier" } },
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        P<CRecordingHandler> earlier = NewObject<CRecordingHandler>("earlier", log, WM_APP + 4, true);
        P<CRecordingHandler> later = NewObject<CRecordingHandler>("later", log, WM_APP + 4, c.laterHandles);
        m_system->AddMessageHandler(earlier.Get());
        m_system->AddMessageHandler(later.Get());
        ASSERT_TRUE(::PostThreadMessageW(::GetCurrentThreadId(), WM_APP + 4, 0, 0));
        m_system->ProcessNextMessage();
        EXPECT_EQ(c.offered, log) << c.laterHandles;
        EXPECT_TRUE(m_system->RemoveMessageHandler(later.Get()));
        EXPECT_TRUE(m_system->RemoveMessageHandler(earlier.Get()));
        // A second removal of the same handler returns false.
        EXPECT_FALSE(m_system->RemoveMessageHandler(earlier.Get()));
    }
}

TEST(SystemLifetimeTest, DestroyingTheSystemLetsGoOfWorkersActionsAndIdleObjects)
{
    P<CCountingWorker> worker = NewObject<CCountingWorker>(50);
    bool actionDestroyed = false;
    bool idleObjectDestroyed = false;
    bool actionRan = false;
    {
        P<CSystem> system = CSystem::Create();
        system->AddWorker(worker.Get());
        system->PostAction(MakeAction([&] { actionRan = true; }, &actionDestroyed));
        // The probe sets idleObjectDestroyed when it is destroyed.
        P<CCountedProbe> idleObject = CCountedProbe::Create(&idleObjectDestroyed);
        auto* entry = new IdleCallback();
        // The extra reference belongs to the owned entry, and the system must release it when the
        // system goes.
        idleObject->AddRef();
        entry->object = idleObject.Get();
        entry->owned = true;
        system->GetIdleCallbacks()->AddFirst(entry);
        // Two references: the test's and the system's.
        EXPECT_EQ(2, worker->GetReferenceCount());
    }
    // No tick happened, so the action never ran, yet it was destroyed along with the system.
    EXPECT_FALSE(actionRan);
    EXPECT_TRUE(actionDestroyed);
    EXPECT_TRUE(idleObjectDestroyed);
    EXPECT_EQ(1, worker->m_managersRemoved.load());
    // Only the test's own reference is left.
    EXPECT_EQ(1, worker->GetReferenceCount());
}

} // namespace vemo_test
