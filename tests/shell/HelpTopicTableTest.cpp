// The help-topic table handed to the burning component.
#include "tests/shell/TestTolvexApp.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// One expected row of the table: the context id and the page name. The test joins the page to the
// help file path with "::/" to build the URL it expects.
struct TopicRow
{
    UINT_PTR contextId;
    const wchar_t* page;
};

// The 85 topics by index, as the burning component's help expects them.
const TopicRow kExpectedTopics[] = {
    { 0, L"proginf.htm" },
    { 600, L"Whatwouldyouliketodo.htm" },
    { 10640, L"ba_playlists.htm" },
    { 300, L"bd_writeoptions.htm" },
    { 10650, L"ba_writeoptions.htm" },
    { 10700, L"cd_writeoptions.htm" },
    { 400, L"bd_writestatus.htm" },
    { 10660, L"ba_writestatus.htm" },
    { 10750, L"cd_writestatus.htm" },
    { 500, L"bd_AddFilesandFolders.htm" },
    { 10690, L"cd_selectdrive.htm" },
    { 10710, L"cd_readingsource.htm" },
    { 20640, L"img_selectimage.htm" },
    { 20650, L"img_writeoptions.htm" },
    { 20660, L"img_writestatus.htm" },
    { 30635, L"di_selectdrive.htm" },
    { 30650, L"di_options.htm" },
    { 30710, L"di_status.htm" },
    { 90640, L"vcd_movielist.htm" },
    { 90700, L"vcd_writeoptions.htm" },
    { 90750, L"vcd_writestatus.htm" },
    { 91640, L"svcd_movielist.htm" },
    { 91700, L"svcd_writeoptions.htm" },
    { 91750, L"svcd_writestatus.htm" },
    { 40500, L"movcd_AddFilesandFolders.htm" },
    { 50500, L"muscd_AddFilesandFolders.htm" },
    { 60500, L"mp3cd_AddFilesandFolders.htm" },
    { 70710, L"erasecd_status.htm" },
    { 40635, L"erasecd_selectdrive.htm" },
    { 40300, L"movcd_writeoptions.htm" },
    { 60300, L"mp3cd_writeoptions.htm" },
    { 50300, L"muscd_writeoptions.htm" },
    { 40400, L"movcd_writestatus.htm" },
    { 60400, L"mp3cd_writestatus.htm" },
    { 50400, L"muscd_writestatus.htm" },
    { 80600, L"ci_selectproject.htm" },
    { 80650, L"ci_options.htm" },
    { 10635, L"bd_selectdrive.htm" },
    { 61500, L"wmacd_AddFilesandFolders.htm" },
    { 61300, L"wmacd_writeoptions.htm" },
    { 61400, L"wmacd_writestatus.htm" },
    { 70500, L"videots_selectfolder.htm" },
    { 70300, L"videots_writeoptions.htm" },
    { 70400, L"videots_writestatus.htm" },
    { 100160, L"backup_project.htm" },
    { 100270, L"backup_options.htm" },
    { 100300, L"backup_writeoptions.htm" },
    { 100400, L"backup_writestatus.htm" },
    { 110150, L"restore_selectsource.htm" },
    { 110250, L"restore_options.htm" },
    { 110400, L"restore_writestatus.htm" },
    { 120635, L"rip_selectsource.htm" },
    { 120740, L"rip_selecttracks.htm" },
    { 120300, L"rip_options.htm" },
    { 120400, L"rip_ripstatus.htm" },
    { 10670, L"ba_writeimagestatus.htm" },
    { 670, L"bd_writeimagestatus.htm" },
    { 90670, L"vcd_writeimagestatus.htm" },
    { 91670, L"svcd_writeimagestatus.htm" },
    { 40670, L"movcd_writeimagestatus.htm" },
    { 60670, L"mp3cd_writeimagestatus.htm" },
    { 50670, L"muscd_writeimagestatus.htm" },
    { 61670, L"wmacd_writeimagestatus.htm" },
    { 70670, L"videots_writeimagestatus.htm" },
    { 120400, L"dvdvideo_writestatus.htm" },
    { 130400, L"modcopy_writestatus.htm" },
    { 120670, L"dvdvideo_writeimagestatus.htm" },
    { 130300, L"modcopy_writeoptions.htm" },
    { 120300, L"dvdvideo_writeoptions.htm" },
    { 130410, L"modcopy_cachingstatus.htm" },
    { 120640, L"dvdvideo_movielist.htm" },
    { 120645, L"dvdvideo_preview.htm" },
    { 120700, L"movie_format_options.htm" },
    { 140400, L"expertdata_writestatus.htm" },
    { 140670, L"expertdata_writeimagestatus.htm" },
    { 140300, L"expertdata_writeoptions.htm" },
    { 140275, L"expertdata_settings.htm" },
    { 140276, L"expertdata_settings_boot.htm" },
    { 140500, L"expertdata_AddFilesandFolders.htm" },
    { 130500, L"modcopy_AddFilesandFolders.htm" },
    { 62500, L"multiformatcd_AddFilesandFolders.htm" },
    { 62300, L"multiformatcd_writeoptions.htm" },
    { 62400, L"multiformatcd_writestatus.htm" },
    { 62670, L"multiformatcd_writeimagestatus.htm" },
    { 62700, L"multiformatcd_chooseformat.htm" },
};

// The table is reached through the descriptor word at offset 64, the same way the component
// reaches it. Word 0 of the table must be 2, word 4 the count, word 8 the row array and word 16
// the help file path.
TEST(HelpTopicTableTest, HoldsTheEightyFiveTopicsInIndexOrder)
{
    TestTolvexApp app;
    // A fixed path makes every expected URL known in advance. For example, row 1 must read
    // "C:\Program Files\Zephrane\lang\Zephrane-de-de.chm::/Whatwouldyouliketodo.htm".
    app.m_strHelpFile = L"C:\\Program Files\\Zephrane\\lang\\Zephrane-de-de.chm";
    app.PrepareMorlixJob();

    const HelpTopicTable& table = *reinterpret_cast<const HelpTopicTable*>(FieldAt(app.m_jobDescriptor, 64));
    EXPECT_EQ(FieldAt(table, 0), 2u);
    // ASSERT rather than EXPECT, so a count other than 85 ends the test before 85 rows are
    // compared against it.
    ASSERT_EQ(FieldAt(table, 4), 85u);
    // Keeps the literal 85 used in the loops and the length of kExpectedTopics in step at compile
    // time.
    static_assert(sizeof(kExpectedTopics) / sizeof(kExpectedTopics[0]) == 85, "85 topics");
    const HelpTopic* topics = reinterpret_cast<const HelpTopic*>(FieldAt(table, 8));
    // The array word must be the app's own m_helpTopics. That is why the other tests may read rows
    // straight from m_helpTopics.
    ASSERT_EQ(topics, app.m_helpTopics);
    for (int i = 0; i < 85; ++i) {
        SCOPED_TRACE(i);
        // Word 0 of every filled row stays zero. Word 4 holds the context id and word 8 the URL.
        EXPECT_EQ(FieldAt(topics[i], 0), 0u);
        EXPECT_EQ(FieldAt(topics[i], 4), kExpectedTopics[i].contextId);
        EXPECT_EQ(WideAt(FieldAt(topics[i], 8)), app.m_strHelpFile.Str() + L"::/" + kExpectedTopics[i].page);
    }
    // Rows from 85 up to kHelpTopicCapacity must keep a zero id and a null URL word, so unused
    // rows stay zeroed.
    for (int i = 85; i < kHelpTopicCapacity; ++i) {
        EXPECT_EQ(FieldAt(topics[i], 4), 0u);
        EXPECT_EQ(FieldAt(topics[i], 8), 0u);
    }
    EXPECT_EQ(WideAt(FieldAt(table, 16)), app.m_strHelpFile.Str());
    // Same text at a different address: the table holds its own copy of the path, not the
    // CString's buffer.
    EXPECT_NE(reinterpret_cast<const wchar_t*>(FieldAt(table, 16)), app.m_strHelpFile.GetString())
        << "the table holds a copy of its own";
}

// Ids 120300 and 120400 each occur twice, at indexes 53/68 and 54/64. Each row keeps its own
// index; rows are not merged by id.
TEST(HelpTopicTableTest, RepeatedContextIdsAreAddedAsListed)
{
    TestTolvexApp app;
    app.PrepareMorlixJob();
    EXPECT_EQ(app.m_helpTopics[53].helpContextId, 120300u);
    EXPECT_EQ(app.m_helpTopics[68].helpContextId, 120300u);
    EXPECT_EQ(app.m_helpTopics[54].helpContextId, 120400u);
    EXPECT_EQ(app.m_helpTopics[64].helpContextId, 120400u);
    // With the app's default help file the URL is just "::/" followed by the page.
    EXPECT_EQ(WideAt(FieldAt(app.m_helpTopics[68], 8)), L"::/dvdvideo_writeoptions.htm");
}

// An empty help file still yields "::/" URLs, and the path word at offset 16 reads as the empty
// text.
TEST(HelpTopicTableTest, WithoutHelpFileEveryUrlStartsAtTheCompiledHelpRoot)
{
    TestTolvexApp app;
    app.m_strHelpFile.Empty();
    app.PrepareMorlixJob();
    for (int i = 0; i < 85; ++i)
        EXPECT_EQ(WideAt(FieldAt(app.m_helpTopics[i], 8)).rfind(L"::/", 0), 0u) << i;
    EXPECT_EQ(WideAt(FieldAt(app.m_helpTopicTable, 16)), L"");
}

// The whole array is snapshotted so that a write anywhere, not just at the two bad indexes, makes
// memcmp fail.
TEST(HelpTopicTableTest, AddHelpTopicStaysInsideTheArray)
{
    TestTolvexApp app;
    app.PrepareMorlixJob();
    HelpTopic before[kHelpTopicCapacity];
    std::memcpy(before, app.m_helpTopics, sizeof(before));

    // One index equal to the capacity and one negative index. Both must be ignored by
    // AddHelpTopic.
    app.AddHelpTopic(kHelpTopicCapacity, 1, L"outside.htm");
    app.AddHelpTopic(-1, 1, L"outside.htm");
    EXPECT_EQ(std::memcmp(before, app.m_helpTopics, sizeof(before)), 0);

    // The last valid index, kHelpTopicCapacity - 1, is accepted. With the default empty help file
    // its URL becomes "::/last.htm".
    app.AddHelpTopic(kHelpTopicCapacity - 1, 99, L"last.htm");
    EXPECT_EQ(app.m_helpTopics[kHelpTopicCapacity - 1].helpContextId, 99u);
    EXPECT_EQ(WideAt(FieldAt(app.m_helpTopics[kHelpTopicCapacity - 1], 8)), L"::/last.htm");
}

} // namespace
