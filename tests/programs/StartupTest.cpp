// The programs started as a user starts them, in folders laid out by the test.
#include "tests/support/ProgramRun.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Each test gets a temporary folder for the programs and its own settings guard.
class StartupTest : public ::testing::Test
{
protected:
    std::wstring Program(const std::wstring& name) { return m_folder / name; }

    ProductSettingsGuard m_settings;
    TempFolder m_folder;
};

TEST_F(StartupTest, MissingLibrariesAreReportedInStartupOrder)
{
    for (const wchar_t* name : { L"zephrane8", L"ostrel8" }) {
        const std::wstring program = name;
        SCOPED_TRACE(WideToUtf8(program));
        // Only the internet library comes along, so the drive-access library and the component are
        // both missing; in the second pass the folder already holds the first program.
        CopyFromBuild(m_folder.Path(), { program + L".exe", L"kvl_inet.dll" });

        ProgramResult result = RunProgram(Program(program + L".exe"));

        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, 0u);
        ASSERT_EQ(result.boxes.size(), 2u);
        // Before the framework knows the product, boxes carry the program file's name.
        EXPECT_EQ(result.boxes[0].caption, program);
        EXPECT_EQ(result.boxes[0].text, L"Could not load kvl_spti.dll");
        EXPECT_EQ(result.boxes[0].icon, BoxIcon::Error);
        EXPECT_EQ(result.boxes[1].caption, L"Korvalis Zephrane 8");
        EXPECT_EQ(result.boxes[1].text, L"Could not load qendrat.dll");
        EXPECT_EQ(result.boxes[1].icon, BoxIcon::Error);
    }
}

TEST_F(StartupTest, DriveAccessLibraryReceivesTheDrivesKeyPath)
{
    CopyFromBuild(m_folder.Path(), { L"zephrane8.exe", L"kvl_spti.dll", L"kvl_inet.dll" });
    const std::wstring record = m_folder / L"spti.txt";
    // The drive-access library writes what it received into this file.
    ScopedEnvironment environment({ { L"KVL_SPTI_RECORD", record } });

    ProgramResult result = RunProgram(Program(L"zephrane8.exe"));

    EXPECT_EQ(result.exitCode, 0u);
    // Exactly one call is expected, with the drives key under the product's software key.
    EXPECT_EQ(ReadFileBytes(record), "InitWmiDrives SOFTWARE\\korvalis\\Korvalis Zephrane 8\\drives\n");
    ASSERT_EQ(result.boxes.size(), 1u);
    EXPECT_EQ(result.boxes[0].text, L"Could not load qendrat.dll");
}

TEST_F(StartupTest, DriveAccessLibraryWithoutItsEntryPointIsSkippedSilently)
{
    CopyFromBuild(m_folder.Path(), { L"zephrane8.exe", L"kvl_inet.dll" });
    // A build of the library without its entry point, copied under the real name; only the
    // component's box is expected.
    CopyFromBuildAs(m_folder.Path(), L"kvl_spti_noentry.dll", L"kvl_spti.dll");

    ProgramResult result = RunProgram(Program(L"zephrane8.exe"));

    EXPECT_EQ(result.exitCode, 0u);
    ASSERT_EQ(result.boxes.size(), 1u);
    EXPECT_EQ(result.boxes[0].text, L"Could not load qendrat.dll");
}

TEST_F(StartupTest, SecondInstanceOfEitherProgramEndsAtOnceWithCodeZero)
{
    CopyFromBuild(m_folder.Path(), { L"zephrane8.exe", L"ostrel8.exe", L"kvl_inet.dll" });
    TempFolder otherFolder;
    // A copy in another folder shows that the two instances meet across folders.
    CopyFromBuild(otherFolder.Path(), { L"zephrane8.exe", L"kvl_inet.dll" });

    // The first instance holds the mutex while it waits on its first message.
    ChildProcess first(Program(L"zephrane8.exe"), L"");
    ASSERT_TRUE(first.WaitForMessageBox(30000));

    for (const std::wstring& second : { otherFolder / L"zephrane8.exe", Program(L"ostrel8.exe") }) {
        SCOPED_TRACE(WideToUtf8(second));
        // Both the copy and the other program must end at once, with code 0 and no message box,
        // even when given arguments.
        ProgramResult result = RunProgram(second, L"-datacd list.txt", 30000);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, 0u);
        EXPECT_TRUE(result.boxes.empty());
    }

    // The first instance must still be running after both second starts.
    EXPECT_FALSE(first.HasEnded());
    ProgramResult firstResult = first.Finish();
    EXPECT_EQ(firstResult.exitCode, 0u);
}

// The same holds the other way round: with ostrel8 running first, zephrane8 ends at once.
TEST_F(StartupTest, OstrelHoldsTheMutexAgainstZephraneToo)
{
    CopyFromBuild(m_folder.Path(), { L"zephrane8.exe", L"ostrel8.exe", L"kvl_inet.dll" });

    ChildProcess first(Program(L"ostrel8.exe"), L"");
    ASSERT_TRUE(first.WaitForMessageBox(30000));

    ProgramResult second = RunProgram(Program(L"zephrane8.exe"), L"", 30000);
    EXPECT_EQ(second.exitCode, 0u);
    EXPECT_TRUE(second.boxes.empty());
    first.Finish();
}

} // namespace
