// The backup-restore program's job descriptor: the restore job by default,
// the same command-line jobs as the main program otherwise.
#include "tests/shell/TestTolvexApp.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Each test gets one app whose version, short version and product code are set beforehand, so the
// descriptor's copies can be compared with known text.
class RestoreJobTest : public ::testing::Test
{
protected:
    RestoreJobTest()
    {
        m_app.m_strFullVersion = L"8.08.0.64 alpha (1811)";
        m_app.m_strVersion = L"8.08a";
        m_app.m_strProductCode = L"1811";
    }

    // Reads the descriptor value stored at the given byte offset, so every check names the slot it
    // inspects.
    UINT_PTR Field(size_t offset32) const { return FieldAt(m_app.m_jobDescriptor, offset32); }

    TestTolvexApp m_app;
};

TEST_F(RestoreJobTest, WithoutArgumentsRestoresABackup)
{
    m_app.PrepareMorlixJob();
    EXPECT_EQ(Field(52), 16u);
    EXPECT_EQ(Field(56), 1u);
    EXPECT_EQ(Field(60), 0u);
    EXPECT_EQ(Field(48), 1u) << "maskA";
    EXPECT_EQ(Field(216), 0x3E3800u) << "maskB";
    EXPECT_EQ(Field(256), 0u) << "valueK";
    // The slogan is handed over with its %DTCANDLIST% placeholder still in it.
    EXPECT_EQ(WideAt(Field(176)), L"The easiest way to burn %DTCANDLIST%.");
    EXPECT_EQ(WideAt(Field(248)), m_app.m_strUserDataFolder.Str());
    // Preparing the job creates the user data folder on disk as well as naming it.
    EXPECT_TRUE(FileExists(m_app.m_strUserDataFolder.Str()));
    EXPECT_EQ(WideAt(Field(284)), L"8.08.0.64 alpha (1811)");
    EXPECT_EQ(WideAt(Field(144)), L"8.08a");
    EXPECT_EQ(WideAt(Field(168)), L"1811");
    // Everything else is the main program's.
    EXPECT_EQ(FieldAt(m_app.m_helpTopicTable, 4), 85u);
    EXPECT_EQ(Field(184), 0x513E2Du);
}

TEST_F(RestoreJobTest, NarrowFormPassesSloganAndFolderNarrow)
{
    // With m_bWideTexts FALSE the same slots point at narrow text, and the folder is expected in
    // its UTF-8 form.
    m_app.m_bWideTexts = FALSE;
    m_app.PrepareMorlixJob();
    EXPECT_EQ(NarrowAt(Field(176)), "The easiest way to burn %DTCANDLIST%.");
    EXPECT_EQ(NarrowAt(Field(248)), WideToUtf8(m_app.m_strUserDataFolder.Str()));
}

TEST_F(RestoreJobTest, CommandLineJobReplacesTheRestoreJob)
{
    TempFolder folder;
    const std::wstring list = folder / L"list.txt";
    // The list is written as UTF-16 little-endian after a byte-order mark, each character as its
    // low byte then its high byte; for example, L'C' gives 0x43 then 0x00.
    std::string bytes = "\xFF\xFE";
    for (wchar_t ch : folder.Path() + L"\r\n")
        bytes += std::string{ static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8) };
    ASSERT_TRUE(WriteFileBytes(list, bytes));

    m_app.SetCommandLine(L"-datacd " + list);
    m_app.PrepareMorlixJob();
    // A readable list replaces the restore job: kind 16 and mode 1 become 1 and 2, and the list
    // file is deleted once read.
    EXPECT_EQ(Field(52), 1u);
    EXPECT_EQ(Field(56), 2u);
    EXPECT_EQ(m_app.m_dataItemList.count, 1u);
    EXPECT_EQ(m_app.m_dataItemList.items[0].itemType, 3u);
    EXPECT_FALSE(FileExists(list));
}

TEST_F(RestoreJobTest, SwitchWithoutFileKeepsTheRestoreJob)
{
    // A switch with no file argument leaves the restore job in place.
    m_app.SetCommandLine(L"-datacd");
    m_app.PrepareMorlixJob();
    EXPECT_EQ(Field(52), 16u);
    EXPECT_EQ(Field(56), 1u);
}

} // namespace
