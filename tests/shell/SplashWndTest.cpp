// The splash window: the show's steps and their pacing, the picture drawn
// with and without AlphaBlend, the filter of input messages, and shows that
// must not happen.
#include "shell/SplashWnd.h"

#include "shell/ShellRes.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace testing_support;

namespace {

// The size the splash bitmap resource must have; the window size and centring checks below depend
// on it too.
constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 300;

// Records every step of the shows run while it lives.
class SplashTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Show does nothing unless enabled, so every test starts with the splash enabled.
        CSplashWnd::Enable(TRUE);
        CSplashWnd::SetStepObserver([this](const CSplashWnd::Step& step) { OnStep(step); });
    }

    void TearDown() override
    {
        // The observer is removed before disabling, so a later show cannot call back into this
        // fixture after it is destroyed.
        CSplashWnd::SetStepObserver(nullptr);
        CSplashWnd::Enable(FALSE);
    }

    // A snapshot taken inside each step: the step itself plus the window's visibility and screen
    // rectangle at that moment.
    struct Seen
    {
        CSplashWnd::Step step;
        bool visible;
        RECT rect;
    };

    void OnStep(const CSplashWnd::Step& step)
    {
        Seen seen{ step, IsWindowVisible(step.hWnd) != FALSE, {} };
        GetWindowRect(step.hWnd, &seen.rect);
        m_seen.push_back(seen);
        // Receives the index of the step just recorded, letting a test act in the middle of a
        // show, for example by sending input or starting a nested show.
        if (m_duringStep)
            m_duringStep(m_seen.size() - 1);
    }

    // Runs one show and answers how long it took on the multimedia clock.
    DWORD TimedShow(BOOL fade, UINT milliseconds, UINT stepMilliseconds)
    {
        const DWORD start = timeGetTime();
        CSplashWnd::Show(fade, milliseconds, stepMilliseconds, nullptr);
        m_returnTime = timeGetTime();
        // Unsigned DWORD subtraction still gives the right span if timeGetTime wraps once during
        // the show.
        return m_returnTime - start;
    }

    std::vector<Seen> m_seen;
    std::function<void(size_t)> m_duringStep;
    DWORD m_returnTime = 0;
};

TEST_F(SplashTest, StartupShowFadesInThirtyTwoPacedStepsThenCloses)
{
    // A fade lasting 1500 ms in total, with 60 ms per step.
    const DWORD took = TimedShow(TRUE, 1500, 60);

    ASSERT_EQ(m_seen.size(), 32u);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    for (size_t i = 0; i < m_seen.size(); ++i) {
        SCOPED_TRACE(i);
        const Seen& seen = m_seen[i];
        // Alpha rises by 8 per step, 0, 8, ... up to 248, so the 32nd step is 248, not 255.
        EXPECT_EQ(seen.step.alpha, static_cast<int>(i) * 8);
        EXPECT_TRUE(seen.step.blended);
        EXPECT_EQ(seen.step.hWnd, m_seen[0].step.hWnd);
        EXPECT_TRUE(seen.visible);
        EXPECT_EQ(seen.rect.right - seen.rect.left, kPictureWidth);
        EXPECT_EQ(seen.rect.bottom - seen.rect.top, kPictureHeight);
        // Centred on the primary screen: for example, a 1920-pixel-wide screen gives a left edge
        // of (1920 - 400) / 2 = 760.
        EXPECT_EQ(seen.rect.left, (screenWidth - kPictureWidth) / 2);
        EXPECT_EQ(seen.rect.top, (screenHeight - kPictureHeight) / 2);
        if (i > 0) {
            EXPECT_GE(seen.step.startTime - m_seen[i - 1].step.startTime, 60u);
        }
    }
    // A full step time still passes after the last step before Show returns.
    EXPECT_GE(m_returnTime - m_seen.back().step.startTime, 60u);
    // 32 × 60 = 1920 ms exceeds the 1500 ms asked for, so here the paced steps, not the total, set
    // the duration.
    EXPECT_GE(took, 32u * 60u);
    // By the time Show returns, the window has been destroyed.
    EXPECT_FALSE(IsWindow(m_seen[0].step.hWnd));
}

TEST_F(SplashTest, WindowIsABorderlessPopupWithTheArrowCursorAndNoBackground)
{
    LONG_PTR style = 0;
    HCURSOR cursor = nullptr;
    // Non-zero starting values, so reading 0 proves the hook ran and the class really has no brush
    // and no class style.
    ULONG_PTR brush = 1;
    ULONG_PTR classStyle = 1;
    m_duringStep = [&](size_t) {
        HWND hWnd = m_seen.back().step.hWnd;
        style = GetWindowLongPtrW(hWnd, GWL_STYLE);
        cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrW(hWnd, GCLP_HCURSOR));
        brush = GetClassLongPtrW(hWnd, GCLP_HBRBACKGROUND);
        classStyle = GetClassLongPtrW(hWnd, GCL_STYLE);
    };
    // No fade, zero duration and 1 ms steps: a single step and a quick return.
    TimedShow(FALSE, 0, 1);

    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(static_cast<DWORD>(style) & (WS_POPUP | WS_VISIBLE), static_cast<DWORD>(WS_POPUP | WS_VISIBLE));
    EXPECT_EQ(static_cast<DWORD>(style) & (WS_CAPTION | WS_BORDER | WS_THICKFRAME), 0u);
    EXPECT_EQ(cursor, LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(brush, 0u);
    EXPECT_EQ(classStyle, 0u);
}

TEST_F(SplashTest, WithoutFadeThePictureShowsAtFullStrengthForTheWholeTime)
{
    // Without a fade there is one step at 255, and then the full 1500 ms is waited out.
    TimedShow(FALSE, 1500, 60);

    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].step.alpha, 255);
    EXPECT_TRUE(m_seen[0].visible);
    EXPECT_GE(m_returnTime - m_seen[0].step.startTime, 1500u);
    EXPECT_FALSE(IsWindow(m_seen[0].step.hWnd));
}

TEST_F(SplashTest, TimeLeftAfterAShortFadeIsStillWaitedFor)
{
    // 32 steps of 5 ms take at least 31 × 5 = 155 ms, so most of the 600 ms remains to be waited
    // after the fade.
    const DWORD took = TimedShow(TRUE, 600, 5);

    ASSERT_EQ(m_seen.size(), 32u);
    EXPECT_GE(m_seen.back().step.startTime - m_seen.front().step.startTime, 31u * 5u);
    EXPECT_GE(took, 600u);
}

TEST_F(SplashTest, ShowDoesNothingWhileNotEnabled)
{
    CSplashWnd::Enable(FALSE);
    TimedShow(TRUE, 1500, 60);
    EXPECT_TRUE(m_seen.empty());

    CSplashWnd::Enable(TRUE);
    TimedShow(FALSE, 0, 1);
    EXPECT_EQ(m_seen.size(), 1u);
}

TEST_F(SplashTest, ShowDoesNothingWhileASplashWindowExists)
{
    // 99 is a sentinel: it is replaced only if the nested call returns.
    size_t stepsOfNestedShow = 99;
    m_duringStep = [&](size_t index) {
        if (index != 0)
            return;
        const size_t before = m_seen.size();
        // Called from inside the first step, while the outer splash window exists; this call must
        // return without producing any step.
        CSplashWnd::Show(TRUE, 1500, 60, nullptr);
        stepsOfNestedShow = m_seen.size() - before;
        EXPECT_TRUE(IsWindow(m_seen[0].step.hWnd));
    };
    TimedShow(TRUE, 0, 1);

    EXPECT_EQ(stepsOfNestedShow, 0u);
    ASSERT_EQ(m_seen.size(), 32u);
    for (const Seen& seen : m_seen)
        EXPECT_EQ(seen.step.hWnd, m_seen[0].step.hWnd);
}

TEST_F(SplashTest, FilterClosesTheSplashOnKeyAndMouseButtonPressesOnly)
{
    struct Case
    {
        UINT message;
        bool consumed;
    };
    // Presses of keys and of the left, right and middle buttons, in the client or non-client area,
    // are consumed and close the splash. Releases, moves, characters, paint, timer and the X
    // button are not.
    const Case cases[] = {
        { WM_KEYDOWN, true },        { WM_SYSKEYDOWN, true },     { WM_LBUTTONDOWN, true },
        { WM_RBUTTONDOWN, true },    { WM_MBUTTONDOWN, true },    { WM_NCLBUTTONDOWN, true },
        { WM_NCRBUTTONDOWN, true },  { WM_NCMBUTTONDOWN, true },  { WM_KEYUP, false },
        { WM_SYSKEYUP, false },      { WM_CHAR, false },          { WM_LBUTTONUP, false },
        { WM_LBUTTONDBLCLK, false }, { WM_MOUSEMOVE, false },     { WM_NCMOUSEMOVE, false },
        { WM_PAINT, false },         { WM_TIMER, false },         { WM_XBUTTONDOWN, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        MSG msg = {};
        msg.message = c.message;
        // With no splash window, every message passes through.
        EXPECT_FALSE(CSplashWnd::FilterAppMessage(&msg)) << "no splash exists";

        m_seen.clear();
        // Starts from the wrong answers, so the case fails if step 2 never runs.
        bool answer = !c.consumed;
        bool windowAfter = c.consumed;
        m_duringStep = [&](size_t index) {
            // The filter is applied at step index 2, so a consumed message leaves exactly 3
            // recorded steps.
            if (index != 2)
                return;
            msg.hwnd = m_seen[index].step.hWnd;
            answer = CSplashWnd::FilterAppMessage(&msg);
            windowAfter = IsWindow(msg.hwnd) != FALSE;
        };
        TimedShow(TRUE, 0, 1);

        EXPECT_EQ(answer, c.consumed);
        EXPECT_EQ(windowAfter, !c.consumed);
        // A closed splash ends the show at once.
        EXPECT_EQ(m_seen.size(), c.consumed ? 3u : 32u);
        // After the show the splash is gone, so the filter lets the message through again.
        EXPECT_FALSE(CSplashWnd::FilterAppMessage(&msg));
    }
}

TEST_F(SplashTest, MissingPictureMeansNoShowAndLeavesNoSplashBehind)
{
    {
        // Resources now come from a module without the picture.
        CWinApp app(L"Splash Test");
        // Resource lookups now go to a system module that has no splash picture, so Create must
        // fail.
        app.SetCurrentHandles(GetModuleHandleW(L"kernel32.dll"), nullptr, SW_SHOW);
        CSplashWnd splash;
        EXPECT_FALSE(splash.Create(nullptr));
        EXPECT_EQ(splash.GetSafeHwnd(), nullptr);

        TimedShow(TRUE, 1500, 60);
        EXPECT_TRUE(m_seen.empty());
    }
    // Once the scope ends, Show works again, showing that the failed Create left no window behind
    // to block later shows.
    TimedShow(FALSE, 0, 1);
    EXPECT_EQ(m_seen.size(), 1u);
}

TEST(SplashPictureTest, ResourceIsA400By300TwentyFourBitBitmap)
{
    // The resource data begins with a BITMAPINFOHEADER, which the checks read directly.
    HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(IDB_SPLASH), MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    ASSERT_NE(resource, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(nullptr, resource)));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->biWidth, kPictureWidth);
    EXPECT_EQ(header->biHeight, kPictureHeight);
    EXPECT_EQ(header->biBitCount, 24);
    // Uncompressed, so PictureChannel can index the pixels directly.
    EXPECT_EQ(header->biCompression, static_cast<DWORD>(BI_RGB));
}

// A black 32-bit picture of the splash's size to draw on.
class Canvas
{
public:
    Canvas()
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kPictureWidth;
        // A negative height gives a top-down DIB, so row y starts at m_pixels[y * kPictureWidth].
        info.bmiHeader.biHeight = -kPictureHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_pixels = static_cast<const DWORD*>(bits);
        m_dc.CreateCompatibleDC(nullptr);
        // Kept as a member so the bitmap stays selected for the canvas's whole life. Members are
        // destroyed in reverse order, so this selection ends before m_dc and m_bitmap are
        // destroyed.
        m_selection = std::make_unique<CGdiSelection>(m_dc, m_bitmap);
    }

    bool Ready() const { return m_pixels && m_selection->Succeeded(); }
    CDC* Dc() { return &m_dc; }
    // One channel (0 blue, 1 green, 2 red) of the pixel at x, y.
    int Channel(int x, int y, int channel) const
    {
        // Flushes pending GDI drawing into the DIB memory before it is read.
        GdiFlush();
        // Each pixel is a DWORD with blue in the low byte, so channel 2 (red) is shifted right by
        // 16 bits.
        return static_cast<int>((m_pixels[y * kPictureWidth + x] >> (8 * channel)) & 0xFF);
    }

private:
    CBitmap m_bitmap;
    CDC m_dc;
    std::unique_ptr<CGdiSelection> m_selection;
    const DWORD* m_pixels = nullptr;
};

// One channel of the splash picture as the resource holds it (bottom-up BGR).
int PictureChannel(int x, int y, int channel)
{
    HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(IDB_SPLASH), MAKEINTRESOURCEW(2));
    const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(nullptr, resource)));
    // The pixel data is taken to start right after the header.
    const auto* bits = reinterpret_cast<const BYTE*>(header) + header->biSize;
    // Rows are padded to a multiple of 4 bytes; 400 × 3 = 1200 is already a multiple, so rowSize
    // is 1200.
    const int rowSize = (kPictureWidth * 3 + 3) & ~3;
    // The resource is stored bottom-up, so screen row y is stored at row kPictureHeight - 1 - y.
    return bits[(kPictureHeight - 1 - y) * rowSize + x * 3 + channel];
}

// Compares drawn and expected channels over a grid of points.
template <typename Expected>
void ExpectPicture(const Canvas& canvas, Expected expected, int tolerance)
{
    // The steps of 23 and 29 sample 13 rows by 14 columns, so 182 points across the whole picture.
    for (int y = 5; y < kPictureHeight; y += 23) {
        for (int x = 3; x < kPictureWidth; x += 29) {
            for (int channel = 0; channel < 3; ++channel) {
                ASSERT_NEAR(canvas.Channel(x, y, channel), expected(PictureChannel(x, y, channel)), tolerance)
                    << "at " << x << "," << y << " channel " << channel;
            }
        }
    }
}

TEST(SplashDrawTest, PictureIsBlendedOverTheTargetWithTheGivenAlpha)
{
    CSplashWnd splash;
    ASSERT_TRUE(splash.Create(nullptr));

    struct Case
    {
        int alpha;
        int tolerance;
    };
    for (const Case& c : { Case{ 0, 0 }, Case{ 128, 2 }, Case{ 255, 1 } }) {
        SCOPED_TRACE(c.alpha);
        Canvas canvas;
        ASSERT_TRUE(canvas.Ready());
        splash.DrawFaded(canvas.Dc(), c.alpha);
        // Blended over black, a channel scales by alpha: a picture value of 200 at alpha 128 gives
        // 100, with tolerance allowed for rounding.
        ExpectPicture(canvas, [&](int picture) { return picture * c.alpha / 255; }, c.tolerance);
    }
}

// Runs in a child process of SplashWithoutAlphaBlendTest, with msimg32.dll
// unavailable to it.
TEST(SplashChildTest, WithoutAlphaBlend)
{
    // The variable both gates this test and names the file it reports to, so the test runs only
    // when the parent process set it.
    const char* marker = std::getenv("SPLASH_CHILD_MARKER");
    if (!marker)
        GTEST_SKIP() << "runs only as the child of SplashWithoutAlphaBlendTest";
    // Confirms msimg32 really cannot be loaded, so what follows exercises the fallback path.
    ASSERT_EQ(LoadLibraryW(L"msimg32.dll"), nullptr);

    // The picture is copied opaque whatever the alpha.
    {
        CSplashWnd splash;
        ASSERT_TRUE(splash.Create(nullptr));
        Canvas canvas;
        ASSERT_TRUE(canvas.Ready());
        // Alpha 0, yet the exact picture is expected, because without AlphaBlend the picture is
        // copied opaque.
        splash.DrawFaded(canvas.Dc(), 0);
        ExpectPicture(canvas, [](int picture) { return picture; }, 0);
    }

    // The show still takes its 32 paced steps, none of them blended.
    std::vector<CSplashWnd::Step> steps;
    CSplashWnd::SetStepObserver([&](const CSplashWnd::Step& step) { steps.push_back(step); });
    CSplashWnd::Enable(TRUE);
    CSplashWnd::Show(TRUE, 0, 20, nullptr);
    CSplashWnd::SetStepObserver(nullptr);
    ASSERT_EQ(steps.size(), 32u);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].alpha, static_cast<int>(i) * 8);
        EXPECT_FALSE(steps[i].blended);
        if (i > 0) {
            EXPECT_GE(steps[i].startTime - steps[i - 1].startTime, 20u);
        }
    }

    // The marker is written only when nothing failed, so the parent's file check catches any
    // failure in this child.
    if (!::testing::Test::HasFailure())
        WriteFileBytes(Utf8ToWide(marker), "ran\n");
}

// Wine reads a program's DLL load order from its configuration when the
// process starts; an empty entry disables the DLL for that program file only.
class DisabledDllForProgram
{
public:
    DisabledDllForProgram(const std::wstring& programFile, const std::wstring& dll)
        : m_key(L"Software\\Wine\\AppDefaults\\" + programFile)
    {
        // An empty DllOverrides entry under this program's AppDefaults key; the destructor deletes
        // the whole program key again.
        SetRegistryText(HKEY_CURRENT_USER, m_key + L"\\DllOverrides", dll, L"");
    }
    ~DisabledDllForProgram() { DeleteRegistryTree(HKEY_CURRENT_USER, m_key); }
    DisabledDllForProgram(const DisabledDllForProgram&) = delete;
    DisabledDllForProgram& operator=(const DisabledDllForProgram&) = delete;

private:
    std::wstring m_key;
};

TEST(SplashWithoutAlphaBlendTest, PictureIsOpaqueFromTheFirstStepAndTheShowKeepsItsSteps)
{
    TempFolder folder;
    // The process id in the name scopes the override to this one copy, so it affects neither
    // test_shell.exe itself nor other test processes running alongside.
    const std::wstring program = L"splash_no_msimg32_" + std::to_wstring(GetCurrentProcessId()) + L".exe";
    CopyFromBuildAs(folder.Path(), L"test_shell.exe", program);
    // The copied program is run from the temporary folder, so the DLL it needs is copied next to
    // it.
    CopyFromBuild(folder.Path(), { L"kvl_inet.dll" });
    DisabledDllForProgram disabled(program, L"msimg32");
    const std::wstring marker = folder / L"child-ran.txt";
    ScopedEnvironment environment({ { L"SPLASH_CHILD_MARKER", marker } });

    // Times out after 120000 ms, that is, two minutes.
    ProgramResult result = RunProgram(folder / program, L"--gtest_filter=SplashChildTest.WithoutAlphaBlend", 120000);

    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    // The marker proves the checks actually ran, since a skipped child would also exit with code
    // 0.
    EXPECT_TRUE(FileExists(marker)) << "the child did not run its checks to the end";
}

} // namespace
