#include "shell/TolvexApp.h"

#include "tests/support/MessageBoxWatcher.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

TEST(LibraryLoaderTest, MissingLibraryIsReportedWithTheErrorIconWhenAskedFor)
{
    CWinApp app(L"Loader Test");
    MessageBoxWatcher watcher;

    EXPECT_EQ(LoadLibraryWithMessage(L"no_such_library_x.dll", true), nullptr);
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
    expected = expected.substr(0, expected.rfind(L'\\') + 1);
    EXPECT_EQ(std::wstring(CTolvexApp::GetProgramFolder()), expected);
}

TEST(PlatformTest, WineReportsTheNtFamilyFromXpOn)
{
    EXPECT_TRUE(CTolvexApp::IsWinNT());
    EXPECT_TRUE(CTolvexApp::IsWinXPOrLater());
}

} // namespace
