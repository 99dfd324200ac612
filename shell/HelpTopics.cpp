// The help-topic table of the job descriptor: the help context ids of the
// burning component's pages and their pages in the compiled help file.
#include "shell/TolvexApp.h"

namespace {

// One topic of the component's help: the context id it asks for, and the page inside the compiled
// help file.
struct HelpTopicRow
{
    UINT contextId;
    const wchar_t* page;
};

// By index. 120300 and 120400 stand twice: two pages share each of them.
constexpr HelpTopicRow kHelpTopicRows[] = {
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

// Written into tableVersion by each preparation of the table.
constexpr MorlixU32 kHelpTableVersion = 2;

} // namespace

// Rows whose index falls outside the topic array are ignored, so nothing is written past
// m_helpTopics.
void CTolvexApp::AddHelpTopic(int index, UINT contextId, const wchar_t* page)
{
    if (index < 0 || index >= kHelpTopicCapacity)
        return;
    HelpTopic& topic = m_helpTopics[index];
    topic.reserved0 = 0;
    topic.helpContextId = contextId;
    // The URL takes the form "<help file>::/<page>", which addresses a page inside a compiled help
    // file, e.g. "C:\P\lang\x.chm::/rip_options.htm". The text is kept by m_lastingTexts, in the
    // wide or narrow form that m_bWideTexts selects, until its next Clear.
    topic.topicUrl = m_lastingTexts.Add(m_strHelpFile + L"::/" + page, m_bWideTexts != FALSE);
}

void CTolvexApp::StoreHelpFilePath()
{
    // Uses m_strHelpFile as it stands at the call, so the help file has to be chosen before the
    // table is prepared or the table points at a previous or empty path.
    m_helpTopicTable.helpFile = m_lastingTexts.Add(m_strHelpFile, m_bWideTexts != FALSE);
}

void CTolvexApp::PrepareHelpTopicTable()
{
    // Clear comes before any Add, so a second preparation starts from empty and never wipes the
    // texts it has just added.
    m_lastingTexts.Clear();
    m_helpTopicTable = HelpTopicTable{};
    for (HelpTopic& topic : m_helpTopics)
        topic = HelpTopic{};
    m_helpTopicTable.tableVersion = kHelpTableVersion;
    // topics points at the member array, so the table is usable only while this object lives and
    // until the next preparation overwrites it.
    m_helpTopicTable.topics = m_helpTopics;
    int index = 0;
    for (const HelpTopicRow& row : kHelpTopicRows)
        AddHelpTopic(index++, row.contextId, row.page);
    // After the loop, index equals the number of rows in kHelpTopicRows.
    m_helpTopicTable.topicCount = static_cast<MorlixU32>(index);
    // The path is added last, after every topic URL, so all of them are built from the same
    // m_strHelpFile.
    StoreHelpFilePath();
}
