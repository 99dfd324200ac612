// CWnd on real windows: creation and binding, message-map dispatch, default
// processing, destruction, exceptions in handlers and the pre-translation
// walk of a real message loop.
#include "framework/AfxWin.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Lies in the WM_APP range, so no system message shares it; the map routes it to OnAppMessage.
constexpr UINT kAppMessage = WM_APP + 1;
// Routed by ON_COMMAND to OnMenuCommand; the unhandled-message test checks that kCommandId + 1
// reaches no handler.
constexpr UINT kCommandId = 4711;

// The class test expects equal arguments to return the same registered name, so all probe windows
// share one class with style 0 and the arrow cursor.
CString ProbeClass()
{
    return AfxRegisterWndClass(0, LoadCursorW(nullptr, IDC_ARROW));
}

// Builds handler log lines with single spaces between the numbers, e.g. Text("OnSize", 2, 120, 80)
// gives "OnSize 2 120 80"; the dispatch cases compare against exactly this form.
std::string Text(const char* name, long long a)
{
    return std::string(name) + " " + std::to_string(a);
}

std::string Text(const char* name, long long a, long long b)
{
    return Text(name, a) + " " + std::to_string(b);
}

std::string Text(const char* name, long long a, long long b, long long c)
{
    return Text(name, a, b) + " " + std::to_string(c);
}

// Records every handler it runs; each handler does what its test asks for.
class CProbeWnd : public CWnd
{
public:
    // Creates a hidden 200 by 100 window at (10, 20), since WS_VISIBLE is not in the default
    // style; the centring test depends on this size, and OnCreate logs "probe" only for the
    // default title.
    BOOL CreatePopup(const wchar_t* title = L"probe", HWND owner = nullptr, DWORD style = WS_POPUP)
    {
        return CreateEx(0, ProbeClass(), title, style, 10, 20, 200, 100, owner, nullptr);
    }

    // Handler log in call order; tests clear it after creation so that only the messages under
    // test remain.
    std::vector<std::string> calls;
    // Every message that reached WindowProc, including messages no handler takes, in arrival
    // order.
    std::vector<UINT> messages;
    // OnCreate's answer once the base accepted creation; -1 makes creation fail.
    int createResult = 0;
    // Makes OnCreate, OnPaint and OnTimer throw instead of returning normally.
    bool throwIn = false;
    int postNcDestroyCount = 0;
    // Starts at a value no test expects, so a later check for nullptr shows that PostNcDestroy ran
    // and saw m_hWnd already cleared.
    HWND handleAtPostNcDestroy = reinterpret_cast<HWND>(-1);
    // OnSetText sends kAppMessage to this window before it calls Default(); when it is null,
    // nothing is sent.
    HWND sendToOnSetText = nullptr;
    // Returned by PreTranslateMessage; TRUE claims the message, so the loop does not dispatch it.
    BOOL consumePreTranslate = FALSE;
    // Owned by the test fixture and shared by all three windows, so the log shows the order in
    // which they were asked.
    std::vector<std::string>* preTranslateLog = nullptr;
    std::string name;

    // Only WM_KEYDOWN is logged, so other messages that pass through the loop leave the log alone.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (preTranslateLog && pMsg->message == WM_KEYDOWN)
            preTranslateLog->push_back(name);
        return consumePreTranslate;
    }

protected:
    // Records before the base dispatch, so messages without a map entry and those sent during
    // creation and destruction are seen as well.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }

    // Counts instead of deleting, since probe objects live on the stack; the failed-creation test
    // expects exactly one call for each failed attempt.
    void PostNcDestroy() override
    {
        ++postNcDestroyCount;
        handleAtPostNcDestroy = m_hWnd;
    }

    int OnCreate(LPCREATESTRUCT cs)
    {
        // Logs whether m_hWnd was already set when WM_CREATE arrived, which shows the object is
        // bound before its first handler runs.
        calls.push_back(std::string("OnCreate ") + (m_hWnd ? "bound " : "unbound ") +
                        (cs->lpszName && std::wstring(cs->lpszName) == L"probe" ? "probe" : "other"));
        if (throwIn)
            throw std::runtime_error("create failed");
        // The base's -1 is passed on before createResult, so the base can still refuse creation.
        if (CWnd::OnCreate(cs) == -1)
            return -1;
        return createResult;
    }
    void OnDestroy()
    {
        calls.push_back("OnDestroy");
        CWnd::OnDestroy();
    }
    void OnClose() { calls.push_back("OnClose"); } // no default: the window stays
    void OnPaint()
    {
        // Thrown before BeginPaint, which would have validated the window.
        if (throwIn) {
            calls.push_back("OnPaint throws");
            throw std::runtime_error("paint failed");
        }
        // The test expects this object to hold a device context during the paint, which is logged
        // as "OnPaint dc".
        CPaintDC dc(this);
        calls.push_back(dc.GetSafeHdc() ? "OnPaint dc" : "OnPaint nodc");
    }
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        // Logs the raw HDC, so the test can check that the CDC wraps the handle passed in wParam.
        calls.push_back(Text("OnEraseBkgnd", reinterpret_cast<long long>(pDC->GetSafeHdc())));
        // 7 rather than TRUE, so the dispatch test can tell that the handler's value reaches the
        // sender unchanged.
        return 7;
    }
    void OnTimer(UINT_PTR id)
    {
        calls.push_back(Text("OnTimer", static_cast<long long>(id)));
        if (throwIn)
            throw std::runtime_error("timer failed");
    }
    void OnSize(UINT type, int cx, int cy) { calls.push_back(Text("OnSize", type, cx, cy)); }
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) { calls.push_back(Text("OnKeyDown", ch, repeat, flags)); }
    void OnLButtonDown(UINT flags, CPoint at) { calls.push_back(Text("OnLButtonDown", flags, at.x, at.y)); }
    void OnLButtonUp(UINT flags, CPoint at) { calls.push_back(Text("OnLButtonUp", flags, at.x, at.y)); }
    void OnRButtonDown(UINT flags, CPoint at) { calls.push_back(Text("OnRButtonDown", flags, at.x, at.y)); }
    LRESULT OnAppMessage(WPARAM wParam, LPARAM lParam)
    {
        calls.push_back(Text("OnAppMessage", static_cast<long long>(wParam), lParam));
        // Sum of both parameters, e.g. 40 and 2 give 42, which shows that ON_MESSAGE hands the
        // handler's result back to the sender.
        return static_cast<LRESULT>(wParam) + lParam;
    }
    // Sends a message to another window before asking for the default
    // processing of its own message.
    LRESULT OnSetText(WPARAM, LPARAM)
    {
        calls.push_back("OnSetText");
        // The send nests a whole dispatch inside this handler; the nested-send test checks that
        // Default() afterwards still processes WM_SETTEXT and not the inner message.
        if (sendToOnSetText)
            SendMessageW(sendToOnSetText, kAppMessage, 1, 2);
        // Default processing is what stores the text; the tests read it back with GetWindowTextW.
        return Default();
    }
    void OnMenuCommand() { calls.push_back("OnMenuCommand"); }

    DECLARE_MESSAGE_MAP()
};

// A message without an entry here reaches no handler and gets default processing, as the
// unhandled-message test checks.
BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(kAppMessage, CProbeWnd::OnAppMessage)
    ON_MESSAGE(WM_SETTEXT, CProbeWnd::OnSetText)
    ON_COMMAND(kCommandId, CProbeWnd::OnMenuCommand)
END_MESSAGE_MAP()

// A window object that owns itself through a registry and releases itself
// after its last message.
class CSelfOwnedWnd : public CWnd
{
public:
    // Its unique_ptrs are what keep each self-owned window alive; as a function-local static, the
    // registry is built on first use.
    static std::vector<std::unique_ptr<CSelfOwnedWnd>>& Live()
    {
        static std::vector<std::unique_ptr<CSelfOwnedWnd>> s_live;
        return s_live;
    }
    explicit CSelfOwnedWnd(bool* destroyed) : m_destroyed(destroyed) {}
    // Reports destruction through the flag, so the test can see that the object is gone without
    // touching it.
    ~CSelfOwnedWnd() override { *m_destroyed = true; }

protected:
    // Erasing the entry deletes this object through its unique_ptr, so nothing may touch members
    // afterwards, hence the immediate return; an object that is not in the registry is left alone.
    void PostNcDestroy() override
    {
        auto& live = Live();
        for (auto it = live.begin(); it != live.end(); ++it) {
            if (it->get() == this) {
                live.erase(it);
                return;
            }
        }
    }

private:
    bool* m_destroyed;
};

TEST(WndCreateTest, BindsTheObjectBeforeTheFirstMessage)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreatePopup());
    ASSERT_NE(wnd.m_hWnd, nullptr);
    // FromHandle maps the handle back to the very object that created it.
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);

    ASSERT_FALSE(wnd.messages.empty());
    // Index of the first arrival of a message, or -1; a missing WM_CREATE also fails the ordering
    // check below.
    auto at = [&](UINT message) {
        for (size_t i = 0; i < wnd.messages.size(); ++i)
            if (wnd.messages[i] == message)
                return static_cast<int>(i);
        return -1;
    };
    EXPECT_GE(at(WM_NCCREATE), 0);
    EXPECT_LT(at(WM_NCCREATE), at(WM_CREATE));
    ASSERT_FALSE(wnd.calls.empty());
    // front() shows that no earlier handler ran, and "bound" shows m_hWnd was set before
    // WM_CREATE.
    EXPECT_EQ(wnd.calls.front(), "OnCreate bound probe");
}

TEST(WndCreateTest, FromHandleKnowsOnlyBoundWindows)
{
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    // The desktop and a STATIC window made straight through the API were never bound, so no object
    // comes back.
    EXPECT_EQ(CWnd::FromHandle(GetDesktopWindow()), nullptr);
    HWND foreign = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(CWnd::FromHandle(foreign), nullptr);
    DestroyWindow(foreign);
}

TEST(WndCreateTest, CreatingTwiceFromOneObjectIsRefused)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreatePopup());
    HWND first = wnd.m_hWnd;
    // A second attempt must fail without replacing the handle the object already holds.
    EXPECT_FALSE(wnd.CreatePopup());
    EXPECT_EQ(wnd.m_hWnd, first);
}

TEST(WndCreateTest, FailedCreationCallsPostNcDestroyExactlyOnce)
{
    // Every path, including a class that was never registered, must leave m_hWnd null after
    // exactly one PostNcDestroy.
    struct Case
    {
        const char* what;
        int createResult;
        bool throwInCreate;
        bool unknownClass;
    };
    const Case cases[] = {
        { "OnCreate answers -1", -1, false, false },
        { "OnCreate throws", 0, true, false },
        { "the class does not exist", 0, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CProbeWnd wnd;
        wnd.createResult = c.createResult;
        wnd.throwIn = c.throwInCreate;
        BOOL created = c.unknownClass ? wnd.CreateEx(0, L"NoSuchClass.WndTest", L"", WS_POPUP, 0, 0, 10, 10,
                                                     nullptr, nullptr)
                                      : wnd.CreatePopup();
        EXPECT_FALSE(created);
        EXPECT_EQ(wnd.m_hWnd, nullptr);
        EXPECT_EQ(wnd.postNcDestroyCount, 1);
    }
}

TEST(WndCreateTest, SystemClassWindowIsSubclassedAndKeepsItsOwnBehaviour)
{
    CProbeWnd edit;
    // EDIT is a system class; the object is bound to it, and its messages go through the map
    // before the control's own procedure.
    ASSERT_TRUE(edit.CreateEx(0, L"EDIT", L"hello", WS_POPUP, 0, 0, 100, 30, nullptr, nullptr));
    EXPECT_EQ(CWnd::FromHandle(edit.m_hWnd), &edit);

    // The edit control's own procedure saw the creation and keeps the text.
    wchar_t text[32] = {};
    GetWindowTextW(edit.m_hWnd, text, 32);
    EXPECT_STREQ(text, L"hello");
    // The title "hello" is not "probe", so OnCreate logged "other".
    EXPECT_EQ(edit.calls.front(), "OnCreate bound other");

    // Messages reach the map first and the control through Default().
    edit.calls.clear();
    SetWindowTextW(edit.m_hWnd, L"changed");
    // One logged call shows that WM_SETTEXT went through the map; the changed text shows that
    // Default() reached the control.
    ASSERT_EQ(edit.calls.size(), 1u);
    EXPECT_EQ(edit.calls[0], "OnSetText");
    GetWindowTextW(edit.m_hWnd, text, 32);
    EXPECT_STREQ(text, L"changed");

    HWND handle = edit.m_hWnd;
    EXPECT_TRUE(edit.DestroyWindow());
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(edit.postNcDestroyCount, 1);
}

TEST(WndDispatchTest, MessageMapEntriesCrackTheirParameters)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreatePopup());
    // Passed as the wParam of WM_ERASEBKGND, and released after the loop.
    HDC screen = GetDC(nullptr);

    struct Case
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::string expected;
        LRESULT result;
    };
    // Raw parameters and the line the cracked handler must log, e.g. VK_F1 is 112, MAKELPARAM(3,
    // 0x3B) splits into repeat 3 and flags 59, and MAKELPARAM(-5, 9) must come back with a signed
    // x of -5.
    const Case cases[] = {
        { WM_TIMER, 7, 0, "OnTimer 7", 0 },
        { WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(120, 80), "OnSize 2 120 80", 0 },
        { WM_KEYDOWN, VK_F1, MAKELPARAM(3, 0x3B), "OnKeyDown 112 3 59", 0 },
        { WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, 9), "OnLButtonDown 1 -5 9", 0 },
        { WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(30, -2), "OnLButtonUp 4 30 -2", 0 },
        { WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 2), "OnRButtonDown 2 1 2", 0 },
        { WM_ERASEBKGND, reinterpret_cast<WPARAM>(screen), 0,
          Text("OnEraseBkgnd", reinterpret_cast<long long>(screen)), 7 },
        { WM_CLOSE, 0, 0, "OnClose", 0 },
        { kAppMessage, 40, 2, "OnAppMessage 40 2", 42 },
        { WM_COMMAND, MAKEWPARAM(kCommandId, 0), 0, "OnMenuCommand", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        wnd.calls.clear();
        // Void handlers must answer 0; the others pass on their own result.
        LRESULT result = SendMessageW(wnd.m_hWnd, c.message, c.wParam, c.lParam);
        ASSERT_EQ(wnd.calls.size(), 1u);
        EXPECT_EQ(wnd.calls[0], c.expected);
        EXPECT_EQ(result, c.result);
    }
    ReleaseDC(nullptr, screen);
    // WM_CLOSE had a handler that did not ask for the default: still there.
    EXPECT_TRUE(IsWindow(wnd.m_hWnd));
}

TEST(WndDispatchTest, UnhandledMessagesGetTheDefaultProcessing)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreatePopup());
    wnd.calls.clear();

    // There is no WM_GETTEXTLENGTH entry, so default processing answers with the length of
    // "probe", which is 5.
    EXPECT_EQ(SendMessageW(wnd.m_hWnd, WM_GETTEXTLENGTH, 0, 0), 5);
    // An unmapped command id gets 0 and calls no handler.
    EXPECT_EQ(SendMessageW(wnd.m_hWnd, WM_COMMAND, MAKEWPARAM(kCommandId + 1, 0), 0), 0);
    EXPECT_TRUE(wnd.calls.empty());
}

TEST(WndDispatchTest, DefaultProcessesTheHandlersOwnMessageAfterANestedSend)
{
    CProbeWnd a;
    CProbeWnd b;
    ASSERT_TRUE(a.CreatePopup());
    ASSERT_TRUE(b.CreatePopup());
    a.sendToOnSetText = b.m_hWnd;
    b.calls.clear();

    // The OnSetText of a sends 1 and 2 to b and then calls Default(); the text must still change,
    // and b must see exactly one message.
    SetWindowTextW(a.m_hWnd, L"after");

    wchar_t text[16] = {};
    GetWindowTextW(a.m_hWnd, text, 16);
    EXPECT_STREQ(text, L"after");
    ASSERT_EQ(b.calls.size(), 1u);
    EXPECT_EQ(b.calls[0], "OnAppMessage 1 2");
}

TEST(WndDispatchTest, PaintComesThroughUpdateWindowOnceAfterInvalidate)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreatePopup());
    EXPECT_FALSE(IsWindowVisible(wnd.m_hWnd));
    // SW_SHOWNA shows the window without activating it.
    wnd.ShowWindow(SW_SHOWNA);
    EXPECT_TRUE(IsWindowVisible(wnd.m_hWnd));
    // Flushes the paint that showing the window queued, before the log is cleared.
    wnd.UpdateWindow();

    wnd.calls.clear();
    wnd.Invalidate(FALSE);
    wnd.UpdateWindow();
    // The second call must not paint again, because the first one validated the window.
    wnd.UpdateWindow();
    ASSERT_EQ(wnd.calls.size(), 1u);
    EXPECT_EQ(wnd.calls[0], "OnPaint dc");
}

TEST(WndExceptionTest, ThrowingHandlersDoNotLeaveTheWindowProcedure)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreatePopup());
    wnd.ShowWindow(SW_SHOWNA);
    // Set after creation, so that creation itself succeeds.
    wnd.throwIn = true;

    // The exception is caught before SendMessageW returns, which answers 0, and the test goes on.
    EXPECT_EQ(SendMessageW(wnd.m_hWnd, WM_TIMER, 3, 0), 0);
    EXPECT_EQ(wnd.calls.back(), "OnTimer 3");

    // A failed paint validates the window: it is not painted again and again.
    wnd.Invalidate(FALSE);
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.calls.back(), "OnPaint throws");
    MSG msg;
    // No WM_PAINT is pending for the window after the throw.
    EXPECT_FALSE(PeekMessageW(&msg, wnd.m_hWnd, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    EXPECT_TRUE(IsWindow(wnd.m_hWnd));
}

TEST(WndDestroyTest, DestroyWindowEndsWithPostNcDestroyOnAnUnboundObject)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreatePopup());
    HWND handle = wnd.m_hWnd;
    wnd.calls.clear();

    EXPECT_TRUE(wnd.DestroyWindow());

    EXPECT_FALSE(IsWindow(handle));
    ASSERT_EQ(wnd.calls.size(), 1u);
    EXPECT_EQ(wnd.calls[0], "OnDestroy");
    // WM_NCDESTROY was the last message recorded, and PostNcDestroy ran once with m_hWnd already
    // null.
    EXPECT_EQ(wnd.messages.back(), static_cast<UINT>(WM_NCDESTROY));
    EXPECT_EQ(wnd.postNcDestroyCount, 1);
    EXPECT_EQ(wnd.handleAtPostNcDestroy, nullptr);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
    // The object is unbound now, so a second DestroyWindow fails.
    EXPECT_FALSE(wnd.DestroyWindow());
}

TEST(WndDestroyTest, ObjectThatOwnsItselfIsReleasedAfterItsLastMessage)
{
    bool destroyed = false;
    auto& live = CSelfOwnedWnd::Live();
    // The registry owns the object; the raw pointer below becomes dangling once the window is
    // destroyed, so the test uses only the handle afterwards.
    live.push_back(std::make_unique<CSelfOwnedWnd>(&destroyed));
    CSelfOwnedWnd* wnd = live.back().get();
    ASSERT_TRUE(wnd->CreateEx(0, ProbeClass(), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HWND handle = wnd->m_hWnd;

    // Destroyed through the handle, as a window of another part would be.
    DestroyWindow(handle);

    // The flag set by the destructor shows that PostNcDestroy erased the registry entry.
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(live.empty());
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
}

TEST(WndDestroyTest, DestroyingTheObjectFirstDestroysTheWindowWithoutReachingIt)
{
    HWND handle = nullptr;
    {
        CProbeWnd wnd;
        ASSERT_TRUE(wnd.CreatePopup());
        handle = wnd.m_hWnd;
    }
    // After the object's destructor ran, the window no longer exists and its handle maps to no
    // object.
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
}

TEST(WndGeometryTest, CenterWindowCentresOnTheOwnerOrTheWorkArea)
{
    RECT work = {};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));

    CProbeWnd lonely;
    ASSERT_TRUE(lonely.CreatePopup());
    lonely.CenterWindow();
    CRect rect;
    lonely.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 200);
    // With no owner, the window is centred in the work area, e.g. a work area from 0 to 1920 gives
    // (0 + 1920 - 200) / 2 = 860; one pixel of slack allows for rounding.
    EXPECT_NEAR(rect.left, (work.left + work.right - 200) / 2, 1);
    EXPECT_NEAR(rect.top, (work.top + work.bottom - 100) / 2, 1);

    CProbeWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, ProbeClass(), L"owner", WS_POPUP | WS_VISIBLE, 100, 120, 600, 400, nullptr,
                               nullptr));
    CProbeWnd owned;
    ASSERT_TRUE(owned.CreatePopup(L"owned", owner.m_hWnd));
    owned.CenterWindow();
    owned.GetWindowRect(&rect);
    // An owned popup is centred on its owner's window rectangle: 100 + (600 - 200) / 2 = 300 and
    // 120 + (400 - 100) / 2 = 270.
    EXPECT_EQ(rect.left, 100 + (600 - 200) / 2);
    EXPECT_EQ(rect.top, 120 + (400 - 100) / 2);

    CProbeWnd child;
    ASSERT_TRUE(child.CreateEx(0, ProbeClass(), L"child", WS_CHILD, 0, 0, 60, 40, owner.m_hWnd, nullptr));
    child.CenterWindow();
    child.GetWindowRect(&rect);
    CRect parentClient;
    owner.GetClientRect(&parentClient);
    POINT origin = { 0, 0 };
    ClientToScreen(owner.m_hWnd, &origin);
    // A child is centred in its parent's client area, measured from the client origin in screen
    // coordinates.
    EXPECT_EQ(rect.left - origin.x, (parentClient.Width() - 60) / 2);
    EXPECT_EQ(rect.top - origin.y, (parentClient.Height() - 40) / 2);
}

TEST(WndClassTest, RegisteredClassIsSharedPerArgumentsAndUsesThem)
{
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    CString first = AfxRegisterWndClass(0, arrow);
    ASSERT_FALSE(first.IsEmpty());
    // Equal arguments return the same name; a different style returns a different name.
    EXPECT_EQ(AfxRegisterWndClass(0, arrow), first);
    EXPECT_NE(AfxRegisterWndClass(CS_DBLCLKS, arrow), first);

    WNDCLASSEXW info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetClassInfoExW(AfxGetInstanceHandle(), first, &info));
    EXPECT_EQ(info.hCursor, arrow);
    // The class gets no background brush and no icon, and its style is exactly the style passed
    // in.
    EXPECT_EQ(info.hbrBackground, nullptr);
    EXPECT_EQ(info.hIcon, nullptr);
    EXPECT_EQ(info.style, 0u);
}

TEST(GdiTest, SelectionPutsThePreviousObjectBack)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HGDIOBJ original = GetCurrentObject(dc, OBJ_BITMAP);
    CBitmap bitmap;
    bitmap.Attach(CreateCompatibleBitmap(dc, 4, 4));
    ASSERT_NE(bitmap.GetSafeHandle(), nullptr);
    {
        // The test expects the bitmap to stay selected while this object lives and the original
        // bitmap to be back once it leaves scope.
        CGdiSelection selection(dc, bitmap);
        EXPECT_TRUE(selection.Succeeded());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap.GetSafeHandle());
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), original);

    BITMAP info = {};
    // The bitmap object still holds a valid handle after it was deselected.
    ASSERT_TRUE(bitmap.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 4);
}

TEST(GdiTest, MissingBitmapResourceLeavesNothingHeld)
{
    CBitmap bitmap;
    // The resource id is not present, so the load fails and the object holds no handle.
    EXPECT_FALSE(bitmap.LoadBitmap(31999));
    EXPECT_EQ(bitmap.GetSafeHandle(), nullptr);
    BITMAP info = {};
    EXPECT_FALSE(bitmap.GetBitmap(&info));
}

// The pre-translation walk on a real message loop: a key message posted to a
// child window is offered to the child, then its parent, then the main window
// when that lies outside the chain, and is dispatched only when none took it.
class PreTranslateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Parent and other are top-level popups, and only the child has a parent, so the walk up
        // from the child meets exactly one ancestor.
        for (auto* wnd : { &m_parent, &m_other }) {
            ASSERT_TRUE(wnd->CreateEx(0, ProbeClass(), L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
        }
        ASSERT_TRUE(m_child.CreateEx(0, ProbeClass(), L"", WS_CHILD, 0, 0, 10, 10, m_parent.m_hWnd, nullptr));
        m_parent.name = "parent";
        m_child.name = "child";
        m_other.name = "other";
        for (auto* wnd : { &m_parent, &m_child, &m_other }) {
            wnd->preTranslateLog = &m_log;
            wnd->calls.clear();
        }
    }

    // Posts a key message to the child and runs the application's loop.
    void PostKeyToChildAndRun()
    {
        PostMessageW(m_child.m_hWnd, WM_KEYDOWN, 'K', 0);
        PostQuitMessage(0);
        // Run returns at WM_QUIT, which the queue hands out only after the posted key, so each
        // call handles exactly one key press.
        m_app.Run();
    }

    enum class Which
    {
        None,
        Parent,
        Child,
        Other,
    };
    // None gives nullptr, which means no main window or no consumer.
    CProbeWnd* Window(Which which)
    {
        switch (which) {
        case Which::Parent:
            return &m_parent;
        case Which::Child:
            return &m_child;
        case Which::Other:
            return &m_other;
        default:
            return nullptr;
        }
    }

    // Declared before the windows, so the app is built first and destroyed last.
    CWinApp m_app{ L"PreTranslate Test" };
    CProbeWnd m_parent;
    CProbeWnd m_child;
    CProbeWnd m_other;
    std::vector<std::string> m_log;
};

TEST_F(PreTranslateTest, WalksFromTheTargetUpToTheMainWindow)
{
    struct Case
    {
        const char* what;
        Which mainWnd;
        Which consumer;
        std::vector<std::string> asked;
        bool dispatched;
    };
    // asked lists the windows offered the key, in order; the main window comes after the chain
    // only when it is not already in it, and the walk stops at the first window that answers TRUE.
    const Case cases[] = {
        { "no main window, nobody consumes", Which::None, Which::None, { "child", "parent" }, true },
        { "the child consumes", Which::None, Which::Child, { "child" }, false },
        { "main window is the child", Which::Child, Which::None, { "child" }, true },
        { "the parent consumes", Which::None, Which::Parent, { "child", "parent" }, false },
        { "main window is the parent", Which::Parent, Which::None, { "child", "parent" }, true },
        { "main window outside the chain", Which::Other, Which::None, { "child", "parent", "other" }, true },
        { "main window outside consumes", Which::Other, Which::Other, { "child", "parent", "other" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_log.clear();
        m_child.calls.clear();
        for (auto* wnd : { &m_parent, &m_child, &m_other })
            wnd->consumePreTranslate = wnd == Window(c.consumer);
        m_app.m_pMainWnd = Window(c.mainWnd);

        PostKeyToChildAndRun();

        EXPECT_EQ(m_log, c.asked);
        // The child's OnKeyDown logs only when the loop dispatched the key.
        EXPECT_EQ(!m_child.calls.empty(), c.dispatched);
    }
    // Cleared so that the app does not keep pointing at a window that is about to be destroyed.
    m_app.m_pMainWnd = nullptr;
}

} // namespace
