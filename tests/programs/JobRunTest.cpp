// The programs' main road end to end: start-up, the job descriptor handed to
// the stand-in burning component, its user interface, the result block and
// the end of the program.
#include "tests/support/ProgramRun.h"
#include "tests/support/QendratStandin.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testing_support;

namespace {

// Registry path of the product settings; the General key below it holds Language and FirstStart.
const std::wstring kSettings = ProductSettingsGuard::kSettingsPath;
const std::wstring kGeneral = kSettings + L"\\General";

class JobRunTest : public ::testing::Test
{
protected:
    JobRunTest()
        : m_environment({ { kQendratRecordVariable, m_folder / L"record.txt" },
                          { kQendratScriptVariable, m_folder / L"script.txt" } })
    {
        SetScript("close\n");
    }

    void SetScript(const std::string& script) { WriteFileBytes(m_folder / L"script.txt", script); }

    // Lays out the program with the drive-access library and a component.
    void Install(const std::wstring& program, const wchar_t* component = L"qendrat.dll")
    {
        CopyFromBuild(m_folder.Path(), { program, L"kvl_spti.dll", L"kvl_inet.dll" });
        if (component)
            CopyFromBuildAs(m_folder.Path(), component, L"qendrat.dll");
    }

    // Runs the program to its end; it must end by itself, with code 0.
    QendratRecord Run(const std::wstring& program, const std::wstring& arguments = L"")
    {
        // The record from an earlier run is deleted first, so Load reads only this run's record.
        DeleteFileW((m_folder / L"record.txt").c_str());
        m_result = RunProgram(m_folder / program, arguments);
        EXPECT_FALSE(m_result.timedOut);
        EXPECT_EQ(m_result.exitCode, 0u);
        return QendratRecord::Load(m_folder / L"record.txt");
    }

    ProductSettingsGuard m_settings;
    TempFolder m_folder;
    ScopedEnvironment m_environment;
    ProgramResult m_result;
};

// The record's events of these kinds, in order.
std::vector<std::string> MainEvents(const QendratRecord& record)
{
    // Keeps only events of these kinds, in record order; any other event, such as a menu command
    // or a return carrying arguments, is dropped.
    const std::vector<std::string> kinds = { "StartMorlix", "onAddMenuItems", "onStartInfoChecks", "close",
                                             "StartMorlix.return", "FreeMorlixResults" };
    std::vector<std::string> events;
    for (const std::string& event : record.Events()) {
        for (const std::string& kind : kinds) {
            if (event == kind)
                events.push_back(event);
        }
    }
    return events;
}

// The whole run in order: the component starts, the shell's menu and info-check callbacks run, the
// window closes, the start call returns and the results are freed.
const std::vector<std::string> kWholeJob = { "StartMorlix", "onAddMenuItems", "onStartInfoChecks", "close",
                                             "StartMorlix.return", "FreeMorlixResults" };

struct NumberField
{
    const char* name;
    long long value;
};

struct TextField
{
    const char* name;
    const wchar_t* value;
};

// Checks each named number field and names the field in any failure message.
void ExpectNumbers(const QendratRecord& record, std::initializer_list<NumberField> fields)
{
    for (const NumberField& field : fields)
        EXPECT_EQ(record.Number(field.name), field.value) << field.name;
}

// A null value means the field must be recorded as null, not as an empty text.
void ExpectTexts(const QendratRecord& record, std::initializer_list<TextField> fields)
{
    for (const TextField& field : fields) {
        if (field.value)
            EXPECT_EQ(record.Text(field.name), std::wstring(field.value)) << field.name;
        else
            EXPECT_TRUE(record.IsNull(field.name)) << field.name;
    }
}

// What both programs hand over alike.
void ExpectCommonDescriptor(const QendratRecord& record)
{
    // Fields both programs set alike: the start conditions, the descriptor's fixed numbers and
    // colours, the help topic table (85 topics, the last with context id 62700) and the dialog
    // font.
    ExpectNumbers(record, {
        { "start.resultPointerWasNull", 1 }, { "start.onLoaderThread", 1 }, { "start.firstStart", 0 },
        { "descriptor.descriptorVersion", 21 }, { "descriptor.colourA", 0xFFFFFF }, { "descriptor.valueA", 1 },
        { "descriptor.valueB", 3 }, { "descriptor.valueC", 1 }, { "descriptor.colourB", 0x1F1811 },
        { "descriptor.colourC", 0xFFFFFF }, { "descriptor.colourD", 0x513E2D }, { "descriptor.valueD", 8 },
        { "descriptor.valueE", 0x141 }, { "descriptor.valueF", 0x240 }, { "descriptor.valueG", 0x153 },
        { "descriptor.valueH", 0x826 }, { "descriptor.valueI", 3 }, { "descriptor.colourE", 0x513E2D },
        { "descriptor.valueJ", 2006 },
        { "help.tableVersion", 2 }, { "help.topicCount", 85 }, { "help.usedBeyondCount", 0 },
        { "help.topic.0.contextId", 0 }, { "help.topic.84.contextId", 62700 },
        { "font.height", -12 }, { "font.width", 0 }, { "font.weight", 700 }, { "font.italic", 0 },
        { "font.charSet", 1 }, { "font.outPrecision", 7 }, { "font.clipPrecision", 0 }, { "font.quality", 4 },
        { "font.pitchAndFamily", 2 },
    });
    ExpectTexts(record, {
        { "descriptor.settingsKey", L"SOFTWARE\\korvalis\\Korvalis Zephrane 8" },
        { "descriptor.productName", L"Korvalis Zephrane 8" },
        { "descriptor.appId", L"Zephrane" },
        { "descriptor.reportContentType", L"application/x-www-form-urlencoded" },
        { "descriptor.reportTitle", L"Problem Report %APPNAME%" },
        { "descriptor.reportTransformUrl", L"html" },
        { "descriptor.upgradeName", L"the successor of %APP_NAME%" },
        { "descriptor.selectedDrive", nullptr },
        { "help.topic.84.url", L"::/multiformatcd_chooseformat.htm" },
        { "font.faceName", L"MS Shell Dlg" },
    });
    // Fields recorded as a word, not a value: the text form, which callbacks belong to the
    // program, and whether help topics and a font were set.
    const std::pair<const char*, const char*> words[] = {
        { "start.textForm", "wide" }, { "descriptor.settingsRoot", "HKEY_CURRENT_USER" },
        { "descriptor.largeIcon", "32x32" }, { "descriptor.smallIcon", "16x16" },
        { "descriptor.instance", "program" }, { "descriptor.onMenuCommand", "program" },
        { "descriptor.onAddMenuItems", "program" }, { "descriptor.onStartInfoChecks", "program" },
        { "descriptor.helpTopics", "set" }, { "descriptor.font", "set" },
    };
    for (const auto& [name, word] : words)
        EXPECT_EQ(record.Raw(name), std::optional<std::string>(word)) << name;
    // All twenty reserved fields must be recorded as 0.
    const auto reserved = record.WithPrefix("descriptor.reserved");
    EXPECT_EQ(reserved.size(), 20u);
    for (const auto& [name, value] : reserved)
        EXPECT_EQ(value, "0") << name;
    EXPECT_TRUE(record.Text("descriptor.aboutText").has_value());
    // Only checks that the recipient holds an '@'.
    EXPECT_NE(record.Text("descriptor.reportRecipient").value_or(L"").find(L'@'), std::wstring::npos);
}

TEST_F(JobRunTest, ZephraneWithoutArgumentsHandsOverTheWholeDescriptor)
{
    Install(L"zephrane8.exe");
    // Registry values for version, edition, product code and language must reach the descriptor
    // unchanged.
    SetRegistryText(HKEY_CURRENT_USER, kSettings, L"Version", L"8.10");
    SetRegistryText(HKEY_CURRENT_USER, kSettings, L"Edition", L"Platinum");
    SetRegistryText(HKEY_LOCAL_MACHINE, kSettings, L"ProductCode", L"1899");
    SetRegistryText(HKEY_CURRENT_USER, kGeneral, L"Language", L"fr-ca");
    SetRegistryDword(HKEY_CURRENT_USER, kGeneral, L"FirstStart", 1);

    const QendratRecord record = Run(L"zephrane8.exe");

    EXPECT_TRUE(m_result.boxes.empty());
    EXPECT_EQ(MainEvents(record), kWholeJob);
    ExpectCommonDescriptor(record);
    ExpectNumbers(record, {
        { "descriptor.jobKind", 1 }, { "descriptor.startMode", 0 }, { "descriptor.maskA", 0x3FFF0DFF },
        { "descriptor.maskB", 0x1CFFBBFF }, { "descriptor.valueK", 15 }, { "free.succeeded", 1 },
    });
    ExpectTexts(record, {
        { "descriptor.languageId", L"fr-ca" },
        { "descriptor.productVersion", L"8.10" },
        { "descriptor.productCode", L"1899" },
        { "descriptor.edition", L"Platinum" },
        { "descriptor.fullVersion", L"8.08.0.250 (1810)" },
        { "descriptor.sloganText", nullptr },
        { "descriptor.userDataFolder", nullptr },
    });
    EXPECT_EQ(record.Raw("descriptor.jobParameters"), std::optional<std::string>("null"));
    EXPECT_EQ(record.Raw("free.block"), std::optional<std::string>("issued"));
    EXPECT_EQ(record.Raw("free.jobLists"), std::optional<std::string>("none"));
    // FirstStart was 1 before the run. The component saw 0, and the registry still holds 0
    // afterwards.
    EXPECT_EQ(GetRegistryDword(HKEY_CURRENT_USER, kGeneral, L"FirstStart"), 0u);
}

// Builds a UTF-16 little-endian list: a byte-order mark, then each path followed by CR LF, with
// each character written as its low byte and then its high byte. L"C:" gives FF FE 43 00 3A 00 0D
// 00 0A 00.
std::string ListFileBytes(const std::vector<std::wstring>& paths)
{
    std::wstring text = L"\xFEFF";
    for (const std::wstring& path : paths)
        text += path + L"\r\n";
    std::string bytes;
    for (wchar_t ch : text)
        bytes += std::string{ static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8) };
    return bytes;
}

// Makes Wine report the Windows 95 family to one program while it lives.
class Windows95FamilyFor
{
public:
    // Sets a per-program Version under Wine's AppDefaults key, so Wine reports that version to
    // that program only.
    explicit Windows95FamilyFor(const std::wstring& program) : m_key(L"Software\\Wine\\AppDefaults\\" + program)
    {
        SetRegistryText(HKEY_CURRENT_USER, m_key, L"Version", L"win98");
    }
    // Deleting the key on destruction restores the default. Copying is forbidden, so only one
    // owner deletes it.
    ~Windows95FamilyFor() { DeleteRegistryTree(HKEY_CURRENT_USER, m_key); }
    Windows95FamilyFor(const Windows95FamilyFor&) = delete;
    Windows95FamilyFor& operator=(const Windows95FamilyFor&) = delete;

private:
    std::wstring m_key;
};

TEST_F(JobRunTest, TextsAreNarrowOnTheWindows95Family)
{
    Install(L"zephrane8.exe");
    // The edition holds a character outside the ANSI code page, to show how narrow text converts
    // it.
    SetRegistryText(HKEY_CURRENT_USER, kSettings, L"Edition", L"Gold \x4e2d");
    WriteFileBytes(m_folder / L"list.txt", ListFileBytes({ m_folder.Path() }));
    Windows95FamilyFor windows95(L"zephrane8.exe");

    // A data disc job, started from a list file that holds the test folder.
    const QendratRecord record = Run(L"zephrane8.exe", L"-datacd list.txt");

    EXPECT_EQ(record.Raw("start.textForm"), std::optional<std::string>("narrow"));
    ExpectTexts(record, {
        { "descriptor.settingsKey", L"SOFTWARE\\korvalis\\Korvalis Zephrane 8" },
        { "descriptor.productName", L"Korvalis Zephrane 8" },
        { "descriptor.fullVersion", L"8.08.0.250 (1810)" },
        { "descriptor.reportContentType", L"application/x-www-form-urlencoded" },
        { "descriptor.upgradeName", nullptr },
        // A character the ANSI code page lacks arrives as the default character.
        { "descriptor.edition", L"Gold ?" },
        { "help.topic.0.url", L"::/proginf.htm" },
        { "data.item.0.path", (m_folder.Path() + L"\\*.*").c_str() },
        { "data.item.0.targetFolder", L"\\" },
        { "font.faceName", L"MS Shell Dlg" },
    });
    EXPECT_EQ(MainEvents(record), kWholeJob);
}

TEST_F(JobRunTest, AHelpSettingThatNamesTheHelpFolderOpensNoFolderForHelp)
{
    Install(L"zephrane8.exe");
    // The help setting is "..", and lang holds a folder, not a file, named english.chm. The help
    // file must come out empty while topic URLs are still filled in.
    const std::wstring lang = m_folder / L"lang\\";
    ASSERT_TRUE(CreateDirectoryW(lang.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((lang + L"english.chm").c_str(), nullptr));
    SetRegistryText(HKEY_CURRENT_USER, kSettings, L"DefaultHelpFile", L"..");

    const QendratRecord record = Run(L"zephrane8.exe");

    ExpectTexts(record, {
        { "help.helpFile", L"" },
        { "help.topic.0.url", L"::/proginf.htm" },
    });
}

TEST_F(JobRunTest, OstrelStartsIntoRestoringABackup)
{
    Install(L"ostrel8.exe");

    const QendratRecord record = Run(L"ostrel8.exe");

    EXPECT_TRUE(m_result.boxes.empty());
    EXPECT_EQ(MainEvents(record), kWholeJob);
    ExpectCommonDescriptor(record);
    // A restore job: kind 16, start mode 1, with Ostrel's own version texts and a slogan.
    ExpectNumbers(record, {
        { "descriptor.jobKind", 16 }, { "descriptor.startMode", 1 }, { "descriptor.maskA", 1 },
        { "descriptor.maskB", 0x3E3800 }, { "descriptor.valueK", 0 },
    });
    ExpectTexts(record, {
        { "descriptor.productVersion", L"8.08a" },
        { "descriptor.productCode", L"1811" },
        { "descriptor.fullVersion", L"8.08.0.64 alpha (1811)" },
        { "descriptor.sloganText", L"The easiest way to burn %DTCANDLIST%." },
    });
    // The user data folder must end in the vendor and product levels and must exist after the run.
    const std::wstring folder = record.Text("descriptor.userDataFolder").value_or(L"");
    const std::wstring levels = L"\\Korvalis\\Korvalis Zephrane 8";
    ASSERT_GT(folder.size(), levels.size());
    EXPECT_EQ(folder.substr(folder.size() - levels.size()), levels);
    EXPECT_TRUE(FileExists(folder));
    EXPECT_EQ(record.Raw("descriptor.jobParameters"), std::optional<std::string>("null"));
}


TEST_F(JobRunTest, DataDiscListIsDeletedBeforeTheComponentStarts)
{
    // Both programs run in the same fixture folder, each copying its files over the previous ones.
    for (const wchar_t* program : { L"zephrane8.exe", L"ostrel8.exe" }) {
        SCOPED_TRACE(WideToUtf8(program));
        Install(program);
        const std::wstring file = m_folder / L"song one.wav";
        WriteFileBytes(file, "RIFF");
        const std::wstring folder = m_folder / L"photos";
        CreateDirectoryW(folder.c_str(), nullptr);
        // The list names an existing file, a missing file and a folder. Only the two existing
        // entries arrive: the file as type 0 and the folder as type 3, followed by \*.* and placed
        // at the disc root.
        WriteFileBytes(m_folder / L"list.txt", ListFileBytes({ file, m_folder / L"gone.txt", folder }));

        const QendratRecord record = Run(program, L"-datacd list.txt");

        EXPECT_EQ(MainEvents(record), kWholeJob);
        EXPECT_EQ(record.Text("start.listFile"), std::wstring(L"list.txt"));
        // The component is told the list file's name, but the file is already gone when it starts.
        EXPECT_EQ(record.Number("start.listFileExists"), 0);
        ExpectNumbers(record, {
            { "descriptor.jobKind", 1 }, { "descriptor.startMode", 2 }, { "data.count", 2 },
            { "data.item.0.type", 0 }, { "data.item.1.type", 3 },
        });
        ExpectTexts(record, {
            { "data.item.0.path", file.c_str() },
            { "data.item.1.path", (folder + L"\\*.*").c_str() },
            { "data.item.1.targetFolder", L"\\" },
        });
        EXPECT_EQ(record.Raw("free.jobLists"), std::optional<std::string>("freed"));
        EXPECT_FALSE(FileExists(m_folder / L"list.txt"));
    }
}

TEST_F(JobRunTest, AudioDiscOpenAndAutoplayJobsReachTheComponent)
{
    Install(L"zephrane8.exe");
    WriteFileBytes(m_folder / L"tracks.txt", ListFileBytes({ L"C:\\a.wav", L"D:\\missing\\b.mp3" }));

    // An audio list passes its paths through unchanged, including a missing one.
    QendratRecord record = Run(L"zephrane8.exe", L"-AudioCD tracks.txt");
    ExpectNumbers(record, { { "descriptor.jobKind", 0 }, { "descriptor.startMode", 1 }, { "audio.count", 2 } });
    ExpectTexts(record, { { "audio.path.0", L"C:\\a.wav" }, { "audio.path.1", L"D:\\missing\\b.mp3" } });
    EXPECT_EQ(record.Raw("free.jobLists"), std::optional<std::string>("freed"));

    // Each Run deletes the record first, so this checks the open job alone: the quoted path
    // arrives without its quotes.
    record = Run(L"zephrane8.exe", L"-open \"C:\\My Images\\disc.iso\"");
    ExpectNumbers(record, { { "descriptor.jobKind", 11 }, { "descriptor.startMode", 1 } });
    ExpectTexts(record, { { "open.filePath", L"C:\\My Images\\disc.iso" } });

    // Autoplay with a drive and the rip option is job kind 17, and the drive text is handed over.
    record = Run(L"zephrane8.exe", L"-autoplay -selectdrive E: -rip");
    ExpectNumbers(record, { { "descriptor.jobKind", 17 }, { "descriptor.startMode", 1 } });
    ExpectTexts(record, { { "descriptor.selectedDrive", L"E:" } });
    EXPECT_EQ(record.Raw("descriptor.jobParameters"), std::optional<std::string>("null"));
}

TEST_F(JobRunTest, FirstStartIsClearedBeforeEveryJob)
{
    Install(L"zephrane8.exe");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // FirstStart is set before each run, so each run must clear it again, not only the first.
        SetRegistryDword(HKEY_CURRENT_USER, kGeneral, L"FirstStart", 1);
        const QendratRecord record = Run(L"zephrane8.exe");
        EXPECT_EQ(record.Number("start.firstStart"), 0);
        EXPECT_EQ(GetRegistryDword(HKEY_CURRENT_USER, kGeneral, L"FirstStart"), 0u);
    }
}

TEST_F(JobRunTest, ResultBlockIsReleasedAfterTheJobLists)
{
    Install(L"zephrane8.exe");
    const struct
    {
        const char* script;
        const char* block;
    } cases[] = {
        { "answer fail\nclose\n", "issued" },
        { "answer none\nclose\n", "null" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        SetScript(c.script);
        WriteFileBytes(m_folder / L"list.txt", ListFileBytes({ m_folder.Path() }));
        const QendratRecord record = Run(L"zephrane8.exe", L"-datacd list.txt");
        EXPECT_EQ(MainEvents(record), kWholeJob);
        EXPECT_EQ(record.Raw("free.block"), std::optional<std::string>(c.block));
        EXPECT_EQ(record.Raw("free.jobLists"), std::optional<std::string>("freed"));
        if (std::string(c.block) == "issued") {
            EXPECT_EQ(record.Number("free.succeeded"), 0);
        }
    }
}

TEST_F(JobRunTest, ComponentMissingOrWithoutAJobExportRunsNoJob)
{
    const struct
    {
        const char* name;
        const wchar_t* component;
    } cases[] = {
        { "no component", nullptr },
        { "component without FreeMorlixResults", L"qendrat_nofree.dll" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses its own folder, but the record path stays in m_folder, where the
        // environment variables point. Deleting the record first means that an absent record shows
        // the component ran nothing.
        TempFolder folder;
        CopyFromBuild(folder.Path(), { L"zephrane8.exe", L"kvl_spti.dll", L"kvl_inet.dll" });
        if (c.component)
            CopyFromBuildAs(folder.Path(), c.component, L"qendrat.dll");
        DeleteFileW((m_folder / L"record.txt").c_str());
        // FirstStart must still be 1 afterwards: without a job, it is not cleared.
        SetRegistryDword(HKEY_CURRENT_USER, kGeneral, L"FirstStart", 1);

        const ProgramResult result = RunProgram(folder / L"zephrane8.exe");

        EXPECT_EQ(result.exitCode, 0u);
        ASSERT_EQ(result.boxes.size(), 1u);
        // Both cases end with the same error box and an exit code of 0.
        EXPECT_EQ(result.boxes[0].text, L"Could not load qendrat.dll");
        EXPECT_EQ(result.boxes[0].caption, L"Korvalis Zephrane 8");
        EXPECT_EQ(result.boxes[0].icon, BoxIcon::Error);
        EXPECT_FALSE(QendratRecord::Load(m_folder / L"record.txt").Has("event"));
        EXPECT_EQ(GetRegistryDword(HKEY_CURRENT_USER, kGeneral, L"FirstStart"), 1u);
    }
}

TEST_F(JobRunTest, ComponentWithoutMainWindowExportStillRunsTheJob)
{
    // A component lacking the main-window export still receives the whole job, and no box appears.
    Install(L"zephrane8.exe", L"qendrat_nomainwindow.dll");
    const QendratRecord record = Run(L"zephrane8.exe");
    EXPECT_TRUE(m_result.boxes.empty());
    EXPECT_EQ(MainEvents(record), kWholeJob);
    EXPECT_EQ(record.Raw("free.block"), std::optional<std::string>("issued"));
}

TEST_F(JobRunTest, ProblemReportCommandIsLeftToTheComponent)
{
    // The shell adds the report item but does nothing when it is chosen: no
    // link (a link would ask the internet library for its URL, and with no URL
    // show "Could not launch browser"), no box, no change to the menus.
    Install(L"zephrane8.exe");
    // The internet library records its calls to inet.txt; a link would appear there as
    // kvnet_MakeLinkTargetURL.
    ScopedEnvironment internet({ { L"KVL_INET_RECORD", m_folder / L"inet.txt" } });
    // The script records the menu tree, sends command 1040, records the tree again and closes.
    SetScript("record-menu before\ncommand 1040\nrecord-menu after\nclose\n");

    const QendratRecord record = Run(L"zephrane8.exe");

    const std::vector<std::string> events = record.Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "onMenuCommand.return 1040 0"), events.end());
    EXPECT_TRUE(m_result.boxes.empty());
    EXPECT_EQ(ReadFileBytes(m_folder / L"inet.txt").find("kvnet_MakeLinkTargetURL"), std::string::npos);

    // Turns each menu entry into one line of path, kind, id, state and text, so two snapshots
    // compare as lists.
    auto rows = [&record](const std::string& label) {
        std::vector<std::string> rows;
        for (const QendratMenuEntry& entry : record.MenuTree(label))
            rows.push_back(entry.path + " " + entry.kind + " " + std::to_string(entry.id) + " " +
                           std::to_string(entry.state) + " " + WideToUtf8(entry.text));
        return rows;
    };
    const std::vector<std::string> before = rows("before");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(rows("after"), before);
    // The item is the shell's: the last of the Internet menu it inserted.
    unsigned lastInternetItem = 0;
    // rfind with position 0 is a prefix test for "2."; the last item under that prefix, in tree
    // order, is the one kept.
    for (const QendratMenuEntry& entry : record.MenuTree("before"))
        if (entry.path.rfind("2.", 0) == 0 && entry.kind == "item")
            lastInternetItem = entry.id;
    EXPECT_EQ(lastInternetItem, 1040u);
}

TEST_F(JobRunTest, SecondInstanceEndsAtOnceWhileTheFirstRunsItsJob)
{
    Install(L"zephrane8.exe");
    Install(L"ostrel8.exe");
    SetScript("");   // the first instance stays open until its window is closed

    ChildProcess first(m_folder / L"zephrane8.exe", L"");
    const HWND window = WaitForQendratWindow(first.ProcessId(), 30000);
    ASSERT_NE(window, nullptr);

    for (const wchar_t* second : { L"zephrane8.exe", L"ostrel8.exe" }) {
        SCOPED_TRACE(WideToUtf8(second));
        // A second instance of either program must end by itself, with code 0 and no box.
        const ProgramResult result = RunProgram(m_folder / second, L"", 30000);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, 0u);
        EXPECT_TRUE(result.boxes.empty());
    }

    EXPECT_FALSE(first.HasEnded());
    // Closing the window ends the first job, so the record holds that single job's events.
    PostMessageW(window, WM_CLOSE, 0, 0);
    const ProgramResult firstResult = first.Finish(30000);
    EXPECT_FALSE(firstResult.timedOut);
    EXPECT_EQ(firstResult.exitCode, 0u);

    const QendratRecord record = QendratRecord::Load(m_folder / L"record.txt");
    EXPECT_EQ(MainEvents(record), kWholeJob) << "one job only, the first instance's";
}

} // namespace
