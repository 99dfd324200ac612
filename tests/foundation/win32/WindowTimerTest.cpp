// The message window and the window timer on real hidden windows: messages
// reach the object through the window, ticks are collapsed, and workers tick
// inside a message loop that is not the library's.
#include "foundation/win32/WindowTimer.h"

#include "foundation/services/WorkerManager.h"
#include "foundation/text/Exception.h"
#include "foundation/text/ObjectError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo_test {

using namespace vemo;
using namespace vemo::win32;

namespace {

// Records every message that reaches the object.
class CRecordingTimer : public CWindowTimer
{
public:
    // The interval defaults to 0; a negative interval makes construction throw CInvalidArgError,
    // as the interval test expects.
    CRecordingTimer(int interval = 0) : CWindowTimer(nullptr, interval) {}

    // Records the message and its wParam before passing it to the base class, so a test can see
    // that a message reached the object even when the timer logic ignores it, for instance a
    // WM_TIMER with a foreign id.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        m_messages.push_back({ message, wParam });
        return CWindowTimer::HandleMessage(message, wParam, lParam);
    }

    // Linear search over the messages in arrival order, matching on message and wParam only;
    // lParam is never kept.
    bool Saw(UINT message, WPARAM wParam) const
    {
        for (const Seen& seen : m_messages) {
            if (seen.message == message && seen.wParam == wParam)
                return true;
        }
        return false;
    }

    struct Seen
    {
        UINT message;
        WPARAM wParam;
    };
    std::vector<Seen> m_messages;
};

// Appends its name to a shared log on each tick, and throws after logging when m_raise is set, so
// the log shows it was reached. Each test declares the log vector before the timer and the
// listeners, so the vector outlives the reference held here.
class CRecordingListener : public CObject, public virtual CWindowTimer::ITimerListener
{
public:
    CRecordingListener(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    void OnTimer(CWindowTimer*) override
    {
        m_log.push_back(m_name);
        if (m_raise)
            throw CError(String("raised by a listener"));
    }

    bool m_raise = false;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// Dispatches what is queued for this thread now.
void DispatchQueued()
{
    // Non-blocking: it returns as soon as the thread's queue is empty. Messages sent with
    // SendMessageW never pass through this queue; they run at once.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

} // namespace

TEST(MessageWindowTest, TwoWindowsEachReceiveTheirOwnMessages)
{
    // Interval 0 and never started; each object gets its own hidden window, whose GWLP_USERDATA is
    // expected to hold the object's pointer.
    P<CRecordingTimer> first = NewObject<CRecordingTimer>();
    P<CRecordingTimer> second = NewObject<CRecordingTimer>();
    ASSERT_NE(first->GetHandle(), nullptr);
    ASSERT_NE(second->GetHandle(), nullptr);
    EXPECT_EQ(GetWindowLongPtrW(first->GetHandle(), GWLP_USERDATA), reinterpret_cast<LONG_PTR>(first.Get()));
    EXPECT_FALSE(IsWindowVisible(first->GetHandle()));

    // Each message is posted through its object's own window, so after dispatch each object has
    // recorded only its own message.
    EXPECT_TRUE(first->PostMessage(WM_APP + 1, 11, 0));
    EXPECT_TRUE(second->PostMessage(WM_APP + 2, 22, 0));
    DispatchQueued();
    EXPECT_TRUE(first->Saw(WM_APP + 1, 11));
    EXPECT_FALSE(first->Saw(WM_APP + 2, 22));
    EXPECT_TRUE(second->Saw(WM_APP + 2, 22));
}

TEST(MessageWindowTest, ReleasingTheObjectDestroysTheWindow)
{
    // 10 ms and started, so a real timer is live when the last reference is dropped.
    P<CRecordingTimer> timer = NewObject<CRecordingTimer>(10);
    const HWND window = timer->GetHandle();
    ASSERT_NE(timer->Start(), 0u);
    // Dropping the only reference destroys the object and its window; the saved handle is then no
    // longer a window.
    timer = nullptr;
    EXPECT_FALSE(IsWindow(window));
    // Removes anything still queued for the destroyed window so that nothing is left in this
    // thread's queue for later tests.
    DispatchQueued();
}

TEST(WindowTimerTest, OnlyTheCurrentTimersTicksFire)
{
    std::vector<std::string> log;
    // 60000 ms keeps real ticks from arriving during the test; every tick here is fed by hand.
    P<CRecordingTimer> timer = NewObject<CRecordingTimer>(60000);
    P<CRecordingListener> listener = NewObject<CRecordingListener>("listener", log);
    timer->AddListener(listener);

    // Not started: no tick is the current timer's.
    SendMessageW(timer->GetHandle(), WM_TIMER, CWindowTimer::kTimerId, 0);
    // Ticks are sent, not posted, so the handler has finished when SendMessageW returns and the
    // log can be checked at once.
    EXPECT_TRUE(log.empty());

    const UINT_PTR id = timer->Start();
    ASSERT_NE(id, 0u);
    // An id other than the one returned by Start is ignored by the listeners.
    SendMessageW(timer->GetHandle(), WM_TIMER, id + 1, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(timer->Saw(WM_TIMER, id + 1)); // still seen by the window

    SendMessageW(timer->GetHandle(), WM_TIMER, id, 0);
    EXPECT_EQ(log, std::vector<std::string>({ "listener" }));
}

TEST(WindowTimerTest, QueuedTicksFireOnceAndListenersAreToldLastToFirst)
{
    std::vector<std::string> log;
    P<CRecordingTimer> timer = NewObject<CRecordingTimer>(60000);
    P<CRecordingListener> first = NewObject<CRecordingListener>("first", log);
    P<CRecordingListener> second = NewObject<CRecordingListener>("second", log);
    timer->AddListener(first);
    timer->AddListener(second);
    const UINT_PTR id = timer->Start();
    ASSERT_NE(id, 0u);
    // Three ticks are queued before any is dispatched. They collapse into one notification per
    // listener, given newest listener first: "second", then "first".
    for (int i = 0; i < 3; ++i)
        PostMessageW(timer->GetHandle(), WM_TIMER, id, 0);
    DispatchQueued();
    EXPECT_EQ(log, std::vector<std::string>({ "second", "first" }));
}

TEST(WindowTimerTest, RestartDropsTicksOfTheOldTimer)
{
    std::vector<std::string> log;
    P<CRecordingTimer> timer = NewObject<CRecordingTimer>(60000);
    P<CRecordingListener> listener = NewObject<CRecordingListener>("listener", log);
    timer->AddListener(listener);
    const UINT_PTR id = timer->Start();
    // One tick is queued, then Start runs again and returns the same id. The queued tick still
    // reaches no listener, so a restart discards ticks already waiting even when the id is
    // unchanged.
    PostMessageW(timer->GetHandle(), WM_TIMER, id, 0);
    ASSERT_EQ(timer->Start(), id);
    DispatchQueued();
    EXPECT_TRUE(log.empty());
}

TEST(WindowTimerTest, IntervalChanges)
{
    P<CRecordingTimer> timer = NewObject<CRecordingTimer>(250);
    EXPECT_EQ(timer->GetInterval(), 250);
    // The id stays 0 until Start.
    EXPECT_EQ(timer->GetTimerId(), 0u);

    timer->SetInterval(0);
    EXPECT_EQ(timer->GetInterval(), 0);
    // Changing the interval of a stopped timer does not start it.
    timer->SetInterval(40);
    EXPECT_EQ(timer->GetTimerId(), 0u); // a stopped timer stays stopped

    // A rejected negative interval leaves the previous value, 40, in place.
    EXPECT_THROW(timer->SetInterval(-1), CInvalidArgError);
    EXPECT_EQ(timer->GetInterval(), 40);
    try {
        timer->SetInterval(-5);
    } catch (const CInvalidArgError& error) {
        EXPECT_NE(std::string(error.what()).find("window timer intervals have to be >=0"), std::string::npos)
            << error.what();
    }

    ASSERT_NE(timer->Start(), 0u);
    // Changing the interval of a running timer restarts it, so it keeps a nonzero id.
    timer->SetInterval(60000);
    EXPECT_EQ(timer->GetInterval(), 60000);
    EXPECT_NE(timer->GetTimerId(), 0u); // restarted, still running
    EXPECT_THROW(NewObject<CRecordingTimer>(-1), CInvalidArgError);
}

TEST(WindowTimerTest, ErrorOfAListenerStaysInsideTheWindowProcedure)
{
    std::vector<std::string> log;
    P<CRecordingTimer> timer = NewObject<CRecordingTimer>(60000);
    P<CRecordingListener> quiet = NewObject<CRecordingListener>("quiet", log);
    P<CRecordingListener> raising = NewObject<CRecordingListener>("raising", log);
    raising->m_raise = true;
    timer->AddListener(quiet);
    // Listeners are told last added first, so "raising" throws before "quiet" is reached; yet
    // SendMessageW returns normally.
    timer->AddListener(raising);
    const UINT_PTR id = timer->Start();
    SendMessageW(timer->GetHandle(), WM_TIMER, id, 0);
    EXPECT_EQ(log, std::vector<std::string>({ "raising" }));
    // The window keeps working after the throw: a later message is still recorded.
    SendMessageW(timer->GetHandle(), WM_APP, 0, 0);
    EXPECT_TRUE(timer->Saw(WM_APP, 0));
}

namespace {

// Works the manager on every tick of the timer.
class CTimerWorkerBridge : public CObject, public virtual CWindowTimer::ITimerListener
{
public:
    explicit CTimerWorkerBridge(IWorker* root) : m_root(root) {}
    // Each tick calls Work on the root, here the worker manager.
    void OnTimer(CWindowTimer*) override { m_root->Work(); }

private:
    P<IWorker> m_root;
};

class CCountingWorker : public CObject, public virtual IWorker
{
public:
    // The third call posts WM_QUIT, which makes GetMessageW in the test's loop return 0; the count
    // therefore stops at 3.
    void Work() override
    {
        if (++m_ticks == 3)
            PostQuitMessage(0);
    }
    std::int64_t GetLastWorkTime() override { return 0; }
    std::int32_t GetInterval() override { return 10; }
    void AddManager(IWorkerManager*) override {}
    bool RemoveManager(IWorkerManager*) override { return true; }

    int m_ticks = 0;
};

} // namespace

TEST(WindowTimerTest, WorkersTickInsideAForeignMessageLoop)
{
    P<CWorkerManager> manager = CWorkerManager::Create();
    P<CCountingWorker> worker = NewObject<CCountingWorker>();
    manager->AddWorker(worker);
    // The window timer ticks at the manager's own interval, and the bridge forwards each tick to
    // the manager.
    P<CWindowTimer> timer = CWindowTimer::Create(nullptr, manager->GetInterval());
    P<CTimerWorkerBridge> bridge = NewObject<CTimerWorkerBridge>(manager);
    timer->AddListener(bridge);
    ASSERT_NE(timer->Start(), 0u);

    // The test's own loop; a thread timer ends it should the ticks never come.
    const UINT_PTR guard = SetTimer(nullptr, 0, 30000, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The guard is a thread timer with no window, so it is recognised by a null hwnd and its
        // id; everything else, including the window timer's ticks, is dispatched.
        if (message.hwnd == nullptr && message.message == WM_TIMER && message.wParam == guard)
            break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    KillTimer(nullptr, guard);
    // Exactly three ticks are expected, since the quit posted on the third ends the loop before
    // any more Work calls.
    EXPECT_EQ(worker->m_ticks, 3);
}

} // namespace vemo_test
