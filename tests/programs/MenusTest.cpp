// The shell's menus in the stand-in component's menu bar, end to end: the
// component builds its bar, the program adds its items, the component records
// the tree and chooses commands.
#include "tests/support/PackFileBuilder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/QendratStandin.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace testing_support;

namespace {

// Registry path under HKEY_CURRENT_USER whose values the tests write to steer which items the
// program puts in the menus.
const std::wstring kSettings = ProductSettingsGuard::kSettingsPath;

// Each test gets its own temporary folder, with the component's script and record files and the
// internet library's record pointed into it through the environment. m_folder must stay declared
// before m_environment, because members are built in declaration order and the constructor's
// initializer reads m_folder.
class MenusTest : public ::testing::Test
{
protected:
    // These variables hold for the whole test; a test can override one for a shorter scope with
    // its own ScopedEnvironment, as the channel test does.
    MenusTest()
        : m_environment({ { kQendratRecordVariable, m_folder / L"record.txt" },
                          { kQendratScriptVariable, m_folder / L"script.txt" },
                          { L"KVL_INET_RECORD", m_folder / L"inet.txt" },
                          { L"KVL_INET_NO_INFOCHECK", L"" },
                          { L"KVL_INET_LINK_URL", L"" } })
    {
    }

    // The component is always copied under the name qendrat.dll, so a variant build such as
    // qendrat_nomainwindow.dll is loaded in its place.
    void Install(const std::wstring& program, const wchar_t* component = L"qendrat.dll")
    {
        CopyFromBuild(m_folder.Path(), { program, L"kvl_spti.dll", L"kvl_inet.dll" });
        CopyFromBuildAs(m_folder.Path(), component, L"qendrat.dll");
    }

    // Writes the script the component follows, runs the program to its end, checks for a normal
    // exit with code 0, keeps the message boxes in m_boxes and returns the component's parsed
    // record.
    QendratRecord Run(const std::wstring& program, const std::string& script)
    {
        WriteFileBytes(m_folder / L"script.txt", script);
        // Old records go first, so a test that runs the program several times never reads lines
        // left by an earlier run.
        DeleteFileW((m_folder / L"record.txt").c_str());
        DeleteFileW((m_folder / L"inet.txt").c_str());
        ProgramResult result = RunProgram(m_folder / program);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, 0u);
        m_boxes = result.boxes;
        return QendratRecord::Load(m_folder / L"record.txt");
    }

    // The internet library's record from the last run, one string per line, in file order.
    std::vector<std::string> InternetRecord() const
    {
        std::vector<std::string> lines;
        std::istringstream stream(ReadFileBytes(m_folder / L"inet.txt"));
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }

    ProductSettingsGuard m_settings;
    TempFolder m_folder;
    ScopedEnvironment m_environment;
    std::vector<SeenMessageBox> m_boxes;
};

// "id text" per item of one popup of the bar, "-" per separator.
std::vector<std::string> PopupItems(const QendratRecord& record, const std::string& label, int position)
{
    // An item sits directly under popup 2 when its path starts with "2." and has no further dot:
    // "2.3" is kept, while "2.3.1" (nested deeper), "12.0" (another popup) and "2" (the popup
    // itself) are skipped.
    std::vector<std::string> items;
    const std::string prefix = std::to_string(position) + ".";
    for (const QendratMenuEntry& entry : record.MenuTree(label)) {
        if (entry.path.rfind(prefix, 0) != 0 || entry.path.find('.', prefix.size()) != std::string::npos)
            continue;
        // The id and the text are turned into the same "id text" form that the expected strings
        // below use.
        items.push_back(entry.kind == "separator" ? "-" : std::to_string(entry.id) + " " + WideToUtf8(entry.text));
    }
    return items;
}

// Top-level popups are the entries whose path has no dot, kept in record order; the tests use
// index 2 of this list together with PopupItems position 2.
std::vector<std::string> BarPopups(const QendratRecord& record, const std::string& label)
{
    std::vector<std::string> popups;
    for (const QendratMenuEntry& entry : record.MenuTree(label))
        if (entry.path.find('.') == std::string::npos)
            popups.push_back(WideToUtf8(entry.text));
    return popups;
}

// Expected items in PopupItems' "id text" form.
const std::string kReport = "1040 &Send Problem Report to Korvalis...";
const std::string kUpdate = "2006 Online Update";
const std::string kUpgrade = "2009 Upgrade to the successor of Korvalis Zephrane 8";

// The Internet popup's fixed head, which ends in a separator, followed by the items that depend on
// the settings.
std::vector<std::string> InternetMenu(std::vector<std::string> tail)
{
    std::vector<std::string> items = {
        "2002 Recommend Program to a Friend", "-", "2015 My Korvalis", "2003 Today's Special Offers",
        "2004 Korvalis free Tarvolin", "2010 Korvalis Homepage", "2005 Korvalis Products", "107 Korvalis Support",
        "-", "32795 Buy Recordables online", "-",
    };
    items.insert(items.end(), tail.begin(), tail.end());
    return items;
}

TEST_F(MenusTest, InternetMenuFollowsTheUpdateAndUpgradeSettings)
{
    struct SettingsCase
    {
        DWORD update;
        DWORD upgrade;
        std::vector<std::string> tail;
    };
    // Example: update 2 with upgrade 0 adds the update item and a separator before the report
    // item, while update 0 leaves only the report item.
    const SettingsCase cases[] = {
        { 0, 0, { kReport } },
        { 2, 0, { kUpdate, "-", kReport } },
        { 1, 1, { kUpdate, kUpgrade, "-", kReport } },
        { 3, 3, { kUpdate, kUpgrade, "-", kReport } },
    };
    Install(L"zephrane8.exe");
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.update) + "/" + std::to_string(c.upgrade));
        // Both values are written for every case, so a value from the previous case never carries
        // over.
        SetRegistryDword(HKEY_CURRENT_USER, kSettings, L"UpdateType", c.update);
        SetRegistryDword(HKEY_CURRENT_USER, kSettings, L"UpgradeType", c.upgrade);

        const QendratRecord record = Run(L"zephrane8.exe", "record-menu bar\nclose\n");

        const std::vector<std::string> popups = BarPopups(record, "bar");
        // Guards the popups[2] index below.
        ASSERT_GE(popups.size(), 4u);
        EXPECT_EQ(popups[2], "Internet");
        EXPECT_EQ(PopupItems(record, "bar", 2), InternetMenu(c.tail));
    }
}

TEST_F(MenusTest, ChannelsItemNeedsTheCheckAndTheSetting)
{
    struct ChannelCase
    {
        const char* name;
        const wchar_t* noCheck;
        // With -1 nothing is written, so the program sees no value at all.
        int enabled; // -1: no value
        bool channels;
    };
    const ChannelCase cases[] = {
        { "check, no setting", L"", -1, true },
        { "check, enabled", L"", 1, true },
        { "check, disabled", L"", 0, false },
        { "no check", L"1", 1, false },
    };
    Install(L"zephrane8.exe");
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the whole key, so an InfoChannelsEnabled value from the previous case cannot
        // stay behind.
        DeleteRegistryTree(HKEY_CURRENT_USER, kSettings);
        if (c.enabled >= 0)
            SetRegistryDword(HKEY_CURRENT_USER, kSettings, L"InfoChannelsEnabled", static_cast<DWORD>(c.enabled));
        // Overrides the fixture's value only until the end of this loop pass.
        ScopedEnvironment check({ { std::wstring(L"KVL_INET_NO_INFOCHECK"), c.noCheck } });

        const QendratRecord record = Run(L"zephrane8.exe", "record-menu bar\nclose\n");

        const std::vector<std::string> options = PopupItems(record, "bar", 1);
        ASSERT_FALSE(options.empty());
        // Languages is expected in every case, so an options popup that was built wrong cannot
        // pass for one that only lacks the Channels item.
        const bool hasLanguages = std::find(options.begin(), options.end(), "2000 Languages...") != options.end();
        const bool hasChannels = std::find(options.begin(), options.end(), "2100 Channels...") != options.end();
        EXPECT_TRUE(hasLanguages);
        EXPECT_EQ(hasChannels, c.channels);
    }
}

TEST_F(MenusTest, EmptyNumberSettingsKeepTheirDefaultItems)
{
    Install(L"zephrane8.exe");
    // Values of type REG_DWORD but with no data; the expected items match the case with UpdateType
    // 2 and the case with no InfoChannelsEnabled value.
    ASSERT_TRUE(SetRegistryBytes(HKEY_CURRENT_USER, kSettings, L"UpdateType", REG_DWORD, ""));
    ASSERT_TRUE(SetRegistryBytes(HKEY_CURRENT_USER, kSettings, L"InfoChannelsEnabled", REG_DWORD, ""));

    const QendratRecord record = Run(L"zephrane8.exe", "record-menu bar\nclose\n");

    EXPECT_EQ(PopupItems(record, "bar", 2), InternetMenu({ kUpdate, "-", kReport }));
    const std::vector<std::string> options = PopupItems(record, "bar", 1);
    EXPECT_NE(std::find(options.begin(), options.end(), "2100 Channels..."), options.end());
}

TEST_F(MenusTest, RestoreProgramShowsNoInternetMenuAndDropsOneItem)
{
    Install(L"ostrel8.exe");

    const QendratRecord record = Run(L"ostrel8.exe", "record-menu bar\nclose\n");

    const std::vector<std::string> popups = BarPopups(record, "bar");
    for (const std::string& popup : popups)
        EXPECT_NE(popup, "Internet");
    // The component's default bar has three items in its popup at position 2.
    EXPECT_EQ(PopupItems(record, "bar", 2).size(), 2u);
    const std::vector<std::string> options = PopupItems(record, "bar", 1);
    EXPECT_NE(std::find(options.begin(), options.end(), "2000 Languages..."), options.end());
}

// After "menubar 1 1 1", the counts expected here (three popups, one item at position 2) show that
// the one item is kept.
TEST_F(MenusTest, RestoreProgramLeavesAShortPopupAlone)
{
    Install(L"ostrel8.exe");

    const QendratRecord record = Run(L"ostrel8.exe", "menubar 1 1 1\nrecord-menu bar\nclose\n");

    EXPECT_EQ(BarPopups(record, "bar").size(), 3u);
    EXPECT_EQ(PopupItems(record, "bar", 2).size(), 1u);
}

TEST_F(MenusTest, PackTextsReplaceTheMenuTexts)
{
    Install(L"zephrane8.exe");
    const std::wstring lang = m_folder / L"lang\\";
    ASSERT_TRUE(CreateDirectoryW(lang.c_str(), nullptr));
    // A pack with three texts; the ids 2010 and 2000 checked below stay the same and only the
    // texts change.
    ASSERT_TRUE(PackFileBuilder("LANGPCK2", 1, 1)
                    .Header(L"Zephrane", L"8", L"Deutsch", L"")
                    .Entry(L"Menu.Internet", L"Netz")
                    .Entry(L"Menu.Internet.Homepage", L"Startseite")
                    .Entry(L"Menu.Options.Languages", L"Sprachen...")
                    .WriteTo(lang + L"Zephrane-de.kvlLang"));
    // The Language value names the pack by the native name given in its header.
    SetRegistryText(HKEY_CURRENT_USER, kSettings + L"\\General", L"Language", L"Deutsch");

    const QendratRecord record = Run(L"zephrane8.exe", "record-menu bar\nclose\n");

    EXPECT_EQ(BarPopups(record, "bar")[2], "Netz");
    const std::vector<std::string> internet = PopupItems(record, "bar", 2);
    EXPECT_NE(std::find(internet.begin(), internet.end(), "2010 Startseite"), internet.end());
    const std::vector<std::string> options = PopupItems(record, "bar", 1);
    EXPECT_NE(std::find(options.begin(), options.end(), "2000 Sprachen..."), options.end());
    EXPECT_EQ(record.Text("descriptor.languageId"), L"Deutsch");
}

TEST_F(MenusTest, ChannelConfigurationIsOwnedByTheComponentWindow)
{
    struct ParentCase
    {
        const wchar_t* component;
        bool ownedByComponent;
    };
    for (const ParentCase& c : { ParentCase{ L"qendrat.dll", true }, ParentCase{ L"qendrat_nomainwindow.dll", false } }) {
        SCOPED_TRACE(WideToUtf8(c.component));
        Install(L"zephrane8.exe", c.component);

        // 2100 is the id of the Channels item in the options popup.
        const QendratRecord record = Run(L"zephrane8.exe", "command 2100\nclose\n");

        const long long window = record.Number("mainWindow").value_or(-1);
        std::string config;
        for (const std::string& line : InternetRecord())
            if (line.rfind("kvnet_InfoCheckDoConfig ", 0) == 0)
                config = line;
        ASSERT_FALSE(config.empty());
        // The last space-separated field is read as hex, so a line ending in " 1A2B" gives 6699;
        // the variant without a main window is expected to pass 0.
        const long long parent = std::stoll(config.substr(config.rfind(' ') + 1), nullptr, 16);
        EXPECT_EQ(parent, c.ownedByComponent ? window : 0);
    }
}

TEST_F(MenusTest, UpdateCommandFollowsTheUpdateType)
{
    Install(L"zephrane8.exe");
    for (DWORD update : { 1u, 2u, 4u }) {
        SCOPED_TRACE(update);
        SetRegistryDword(HKEY_CURRENT_USER, kSettings, L"UpdateType", update);

        const QendratRecord record = Run(L"zephrane8.exe", "command 2006\nclose\n");

        bool link = false;
        // Stays -1 when no check call was recorded, so the expectation below also asserts that no
        // check was made.
        long long checkFlags = -1;
        for (const std::string& line : InternetRecord()) {
            // Once a link line has been seen, the || keeps it true for the rest of the lines.
            link = link || line.rfind("kvnet_MakeLinkTargetURL \"update\"", 0) == 0;
            if (line.rfind("kvnet_UpdateManagerDoModalCheck", 0) == 0)
                checkFlags = std::stoll(line.substr(line.rfind(' ') + 1), nullptr, 16);
        }
        EXPECT_EQ(link, update == 1);
        EXPECT_EQ(checkFlags, update == 2 ? 0xB19 : -1);
        const std::vector<std::string> events = record.Events();
        // Whatever UpdateType is set, the command is expected to report the same return event.
        EXPECT_NE(std::find(events.begin(), events.end(), "onMenuCommand.return 2006 0"), events.end());
    }
}

} // namespace
