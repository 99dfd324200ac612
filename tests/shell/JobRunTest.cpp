// The burning job run with the stand-in component loaded into the test
// process: the result of the run, the release of its records and the
// first-start flag below a scratch settings key.
#include "shell/ProductSettings.h"

#include "tests/shell/TestTolvexApp.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/QendratStandin.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

class JobRunTest : public ::testing::Test
{
protected:
    // The app is pointed at the scratch key, so the run reads and writes no real settings.
    JobRunTest()
        : m_environment({ { kQendratRecordVariable, m_folder / L"record.txt" },
                          { kQendratScriptVariable, m_folder / L"script.txt" } })
    {
        m_app.m_strSettingsKey = m_key.SettingsKey().c_str();
        m_app.SetRegistryKey(m_app.m_strSettingsKey);
        m_app.SetProfileName(L"");
        m_app.SetAppName(m_app.m_strProductName);
        // The first-start flag is set to 1 before every test. ComponentWithoutAJobExport... can
        // then show that a failed load leaves it untouched.
        SetRegistryDword(HKEY_CURRENT_USER, m_key.Path(L"General"), settings::kFirstStart, 1);
    }

    void UseComponent(const wchar_t* file)
    {
        // The component is loaded from the build output folder and handed to the app as its
        // module.
        m_app.m_hBurnModule = LoadLibraryW((BuildOutputFolder() + file).c_str());
        ASSERT_NE(m_app.m_hBurnModule, nullptr);
    }

    // Reads the flag again from the scratch key's General subkey.
    std::optional<DWORD> FirstStart() const
    {
        return GetRegistryDword(HKEY_CURRENT_USER, m_key.Path(L"General"), settings::kFirstStart);
    }

    QendratRecord Record() const { return QendratRecord::Load(m_folder / L"record.txt"); }

    ScratchSettingsKey m_key;
    TempFolder m_folder;
    ScopedEnvironment m_environment;
    TestTolvexApp m_app;
};

TEST_F(JobRunTest, SuccessComesFromTheResultBlock)
{
    UseComponent(L"qendrat.dll");
    const struct
    {
        const char* script;
        BOOL result;
        const char* block;
    } cases[] = {
        { "answer success\nclose\n", TRUE, "issued" },
        { "answer fail\nclose\n", FALSE, "issued" },
        { "answer none\nclose\n", FALSE, "null" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // The record is deleted first, so each case reads only its own run.
        DeleteFileW((m_folder / L"record.txt").c_str());
        WriteFileBytes(m_folder / L"script.txt", c.script);
        // In each case the record also shows start.firstStart as 0.
        EXPECT_EQ(m_app.RunMorlixJob(), c.result);
        const QendratRecord record = Record();
        EXPECT_EQ(record.Raw("free.block"), std::optional<std::string>(c.block));
        EXPECT_EQ(record.Number("start.firstStart"), 0);
    }
}

// Writes a UTF-16LE list file with a byte-order mark and one line, the temp folder path, then
// passes it with -datacd. The run must report one data item, free the job lists before the result
// block, null the item pointer and delete the list file.
TEST_F(JobRunTest, JobListsAreFreedBeforeTheResultBlockIsReleased)
{
    UseComponent(L"qendrat.dll");
    const std::wstring list = m_folder / L"list.txt";
    std::string bytes = "\xFF\xFE";
    // Each wide character becomes its low byte then its high byte.
    for (wchar_t ch : m_folder.Path() + L"\n")
        bytes += std::string{ static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8) };
    ASSERT_TRUE(WriteFileBytes(list, bytes));
    WriteFileBytes(m_folder / L"script.txt", "answer fail\nclose\n");
    // The list path comes from m_folder, so the file sits in the test's temp folder.
    m_app.SetCommandLine(L"-datacd " + list);

    EXPECT_FALSE(m_app.RunMorlixJob());

    const QendratRecord record = Record();
    EXPECT_EQ(record.Number("data.count"), 1);
    // No start.listFileExists entry is recorded.
    EXPECT_EQ(record.Number("start.listFileExists"), std::nullopt) << "the test process has no such command line";
    EXPECT_EQ(record.Raw("free.block"), std::optional<std::string>("issued"));
    EXPECT_EQ(record.Number("free.succeeded"), 0);
    EXPECT_EQ(record.Raw("free.jobLists"), std::optional<std::string>("freed"));
    // After the run the app's data item array is cleared.
    EXPECT_EQ(m_app.m_dataItemList.items, nullptr);
    EXPECT_FALSE(FileExists(list));
}

TEST_F(JobRunTest, ComponentWithoutAJobExportIsReportedAndNothingIsWritten)
{
    UseComponent(L"qendrat_nofree.dll");
    MessageBoxWatcher watcher;

    EXPECT_FALSE(m_app.RunMorlixJob());

    const auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, L"Could not load qendrat.dll");
    EXPECT_EQ(seen[0].icon, BoxIcon::Error);
    EXPECT_EQ(FirstStart(), 1u);
    EXPECT_TRUE(Record().Empty());
}

} // namespace
