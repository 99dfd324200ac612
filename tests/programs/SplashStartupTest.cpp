// The splash as the programs show it at start-up: after the drive-access
// library's step and gone again before the framework takes the product's name.
#include "tests/support/ProgramRun.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// A visible window of the process with the splash picture's size.
bool FindSplashWindow(DWORD processId, RECT* rect)
{
    const HWND found = FindProcessWindow(processId, [](HWND window) {
        RECT r = {};
        GetWindowRect(window, &r);
        return r.right - r.left == 400 && r.bottom - r.top == 300;
    });
    if (found && rect)
        GetWindowRect(found, rect);
    return found != nullptr;
}

TEST(SplashStartupTest, SplashShowsCentredBetweenTheDriveStepAndTheFrameworkName)
{
    ProductSettingsGuard settings;
    TempFolder folder;
    for (const wchar_t* name : { L"zephrane8", L"ostrel8" }) {
        const std::wstring program = name;
        SCOPED_TRACE(WideToUtf8(program));
        CopyFromBuild(folder.Path(), { program + L".exe", L"kvl_inet.dll" });
        ChildProcess child(folder / (program + L".exe"), L"");
        ASSERT_TRUE(child.Started());

        SeenMessageBox first;
        ASSERT_TRUE(child.WaitForMessageBox(30000, &first));
        EXPECT_EQ(first.text, L"Could not load kvl_spti.dll");
        EXPECT_FALSE(FindSplashWindow(child.ProcessId(), nullptr));
        std::vector<SeenMessageBox> closed;
        CloseMessageBoxes(child.ProcessId(), closed);

        // The splash comes up once the box is gone, before the next box.
        RECT splash = {};
        bool sawSplash = false;
        const DWORD start = GetTickCount();
        while (!sawSplash && GetTickCount() - start < 30000 && !child.HasEnded()) {
            sawSplash = FindSplashWindow(child.ProcessId(), &splash);
            if (!sawSplash && child.WaitForMessageBox(1))
                break;
            Sleep(5);
        }
        ASSERT_TRUE(sawSplash);
        EXPECT_EQ(splash.left, (GetSystemMetrics(SM_CXSCREEN) - 400) / 2);
        EXPECT_EQ(splash.top, (GetSystemMetrics(SM_CYSCREEN) - 300) / 2);

        SeenMessageBox second;
        ASSERT_TRUE(child.WaitForMessageBox(30000, &second));
        EXPECT_EQ(second.text, L"Could not load qendrat.dll");
        EXPECT_EQ(second.caption, L"Korvalis Zephrane 8");
        EXPECT_FALSE(FindSplashWindow(child.ProcessId(), nullptr));

        ProgramResult result = child.Finish();
        EXPECT_EQ(result.exitCode, 0u);
    }
}

} // namespace
