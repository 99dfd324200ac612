/*
 * Tests three shell helpers. LoadLibraryWithMessage returns null for a missing library and shows
 * an error box naming it only when its flag asks for one. CTolvexApp::GetProgramFolder gives the
 * folder of the running program with a trailing backslash. IsNtPlatform and IsXPOrLaterPlatform
 * are fed hand-made version records instead of the real system's.
 */
#include "shell/TolvexApp.h"
#include "shell/WindowsVersion.h"

#include "tests/support/MessageBoxWatcher.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

TEST(LibraryLoaderTest, MissingLibraryIsReportedWithTheErrorIconWhenAskedFor)
{
    // The app's name becomes the caption of the error box.
    CWinApp app(L"Loader Test");
    MessageBoxWatcher watcher;

    EXPECT_EQ(LoadLibraryWithMessage(L"no_such_library_x.dll", true), nullptr);
    // With the flag false no box is shown, so only the first call is seen.
    EXPECT_EQ(LoadLibraryWithMessage(L"no_such_library_y.dll", false), nullptr);

    auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, L"Could not load no_such_library_x.dll");
    EXPECT_EQ(seen[0].caption, L"Loader Test");
    EXPECT_EQ(seen[0].icon, BoxIcon::Error);
}

TEST(LibraryLoaderTest, PresentLibraryLoadsSilently)
{
    MessageBoxWatcher watcher;
    EXPECT_NE(LoadLibraryWithMessage(L"kernel32.dll", true), nullptr);
    EXPECT_TRUE(watcher.Seen().empty());
}

TEST(ProgramFolderTest, IsTheFolderOfTheProgramFileWithATrailingBackslash)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring expected(path);
    // Keeps everything up to and including the last backslash, e.g. "C:\bin\t.exe" gives
    // "C:\bin\".
    expected = expected.substr(0, expected.rfind(L'\\') + 1);
    EXPECT_EQ(std::wstring(CTolvexApp::GetProgramFolder()), expected);
}

// Only the NT platform id counts as NT. "XP or later" also needs NT with version 5.1 or above, so
// 5.1 on the Windows 95 family is false and NT 5.0 is false.
TEST(PlatformTest, VersionRecordsOfTheNtFamilyFromXpOnCount)
{
    const struct
    {
        DWORD platform;
        DWORD major;
        DWORD minor;
        bool nt;
        bool xpOrLater;
    } cases[] = {
        { VER_PLATFORM_WIN32_WINDOWS, 4, 90, false, false }, // Windows Me
        { VER_PLATFORM_WIN32_WINDOWS, 5, 1, false, false },
        { VER_PLATFORM_WIN32s, 6, 0, false, false },
        { VER_PLATFORM_WIN32_NT, 4, 0, true, false },
        { VER_PLATFORM_WIN32_NT, 5, 0, true, false },        // Windows 2000
        { VER_PLATFORM_WIN32_NT, 5, 1, true, true },         // Windows XP
        { VER_PLATFORM_WIN32_NT, 5, 2, true, true },
        { VER_PLATFORM_WIN32_NT, 6, 0, true, true },         // a new major version, minor 0
        { VER_PLATFORM_WIN32_NT, 10, 0, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.platform << " " << c.major << "." << c.minor);
        OSVERSIONINFOW version = {};
        // The size member is filled as OSVERSIONINFOW expects, even though the record is made by
        // hand.
        version.dwOSVersionInfoSize = sizeof(version);
        version.dwPlatformId = c.platform;
        version.dwMajorVersion = c.major;
        version.dwMinorVersion = c.minor;
        EXPECT_EQ(IsNtPlatform(version), c.nt);
        EXPECT_EQ(IsXPOrLaterPlatform(version), c.xpOrLater);
    }
}

} // namespace
