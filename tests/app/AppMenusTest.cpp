// The shell's menu items and commands, driven through the component callbacks
// on a real menu bar in this process.
#include "tests/app/TestApp.h"

#include "shell/AppCallbacks.h"

#include "tests/support/CurrentLanguagePack.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

using namespace testing_support;
using namespace app_tests;

namespace {

using Lines = std::vector<std::string>;

// "id text" per item, "-" per separator, "[text]" for a popup.
Lines DescribeMenu(HMENU menu)
{
    // Walks the items by position. A menu that fails to be read yields no lines, because
    // GetMenuItemCount then returns -1.
    Lines lines;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 256;
        // Texts longer than 255 units are cut to the buffer.
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        if (info.fType & MFT_SEPARATOR)
            lines.push_back("-");
        else if (info.hSubMenu)
            lines.push_back("[" + WideToUtf8(text) + "]");
        else
            lines.push_back(std::to_string(info.wID) + " " + WideToUtf8(text));
    }
    return lines;
}

// A menu bar as the component builds it: File, Options, Tools.
class ComponentMenuBar
{
public:
    // Item ids are 9000 + popup * 10 + item, so File holds 9000, Options 9010, and Tools 9020 and
    // 9021 with the default two items. popups picks how many of the three named popups exist.
    explicit ComponentMenuBar(int popups = 3, int toolsItems = 2) : m_bar(CreateMenu())
    {
        const wchar_t* names[] = { L"&File", L"&Options", L"&Tools" };
        for (int p = 0; p < popups; ++p) {
            HMENU popup = CreatePopupMenu();
            int items = p == 2 ? toolsItems : 1;
            for (int i = 0; i < items; ++i)
                AppendMenuW(popup, MF_STRING, 9000 + p * 10 + i, (std::wstring(L"item ") + std::to_wstring(i)).c_str());
            AppendMenuW(m_bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), names[p]);
        }
    }
    // DestroyMenu also destroys the popups attached to the bar.
    ~ComponentMenuBar() { DestroyMenu(m_bar); }
    ComponentMenuBar(const ComponentMenuBar&) = delete;
    ComponentMenuBar& operator=(const ComponentMenuBar&) = delete;

    HMENU Handle() const { return m_bar; }
    Lines Popup(int position) const { return DescribeMenu(GetSubMenu(m_bar, position)); }

private:
    HMENU m_bar;
};

class AppMenusTest : public ::testing::Test
{
protected:
    // TheApp() returns the one shared application object, so each test starts by resetting the
    // fields the menu code reads. m_hInfoCheck 0 leaves out the Channels item.
    AppMenusTest()
    {
        m_app.m_strSettingsKey = m_key.SettingsKey().c_str();
        m_app.m_strFullVersion = L"8.08.0.250 (1810)";
        m_app.m_strUpgradeName = L"the successor of %APP_NAME%";
        m_app.m_nUpdateType = 2;
        m_app.m_nUpgradeType = 0;
        m_app.m_hInfoCheck = 0;
        m_app.m_hBurnModule = nullptr;
    }

    Lines Record() const { return ReadRecordLines(m_record); }

    CTolvexApp& m_app = TheApp();
    ScratchSettingsKey m_key;
    TempFolder m_folder;
    // Declared after m_folder because it is built from it, and members are initialised in
    // declaration order.
    std::wstring m_record = m_folder / L"inet.txt";
    // Points the record variable at the scratch file that Record() reads back, and sets the link
    // URL variable to empty text for the whole test.
    ScopedEnvironment m_environment{ { { L"KVL_INET_RECORD", m_record }, { L"KVL_INET_LINK_URL", L"" } } };
};

// The first eleven lines of the Internet popup, the same in every case; the update, upgrade and
// report items follow them.
const Lines kInternetHead = {
    "2002 Recommend Program to a Friend", "-", "2015 My Korvalis", "2003 Today's Special Offers",
    "2004 Korvalis free Tarvolin", "2010 Korvalis Homepage", "2005 Korvalis Products", "107 Korvalis Support", "-",
    "32795 Buy Recordables online", "-",
};

// head is taken by value, so the constant passed in is not changed.
Lines Concat(Lines head, const Lines& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(AppMenusTest, InternetMenuFollowsTheUpdateAndUpgradeTypes)
{
    struct TypeCase
    {
        DWORD update;
        DWORD upgrade;
        Lines tail;
    };
    const std::string report = "1040 &Send Problem Report to Korvalis...";
    const std::string upgrade = "2009 Upgrade to the successor of Korvalis Zephrane 8";
    // Update or upgrade type 0 drops its item. The separator comes only after the update and
    // upgrade items, so with both at 0 the report item follows the head directly.
    const TypeCase cases[] = {
        { 0, 0, { report } },
        { 2, 0, { "2006 Online Update", "-", report } },
        { 0, 3, { upgrade, "-", report } },
        { 1, 1, { "2006 Online Update", upgrade, "-", report } },
        { 3, 3, { "2006 Online Update", upgrade, "-", report } },
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.update) + "/" + std::to_string(c.upgrade));
        m_app.m_nUpdateType = c.update;
        m_app.m_nUpgradeType = c.upgrade;
        ComponentMenuBar bar;

        AddAppMenuItems(bar.Handle());

        ASSERT_EQ(GetMenuItemCount(bar.Handle()), 4);
        // The Internet popup is inserted before Tools, at position 2, and Options gets Languages
        // appended after its own item.
        EXPECT_EQ(DescribeMenu(bar.Handle()), (Lines{ "[&File]", "[&Options]", "[Internet]", "[&Tools]" }));
        EXPECT_EQ(bar.Popup(2), Concat(kInternetHead, c.tail));
        EXPECT_EQ(bar.Popup(1), (Lines{ "9010 item 0", "2000 Languages..." }));
    }
}

TEST_F(AppMenusTest, PreReleaseBuildsAskForABetaReport)
{
    // Both lowercase "alpha" and "beta" count as pre-release.
    for (const wchar_t* version : { L"8.08.0.64 alpha (1811)", L"8.09 beta 2" }) {
        m_app.m_strFullVersion = version;
        ComponentMenuBar bar;
        AddAppMenuItems(bar.Handle());
        // The report item is always the last item of the Internet popup.
        EXPECT_EQ(bar.Popup(2).back(), "1040 &Send Beta Report to Korvalis...");
    }
    m_app.m_strFullVersion = L"8.08.0.250 Beta (1810)"; // the test is case-sensitive
    ComponentMenuBar bar;
    AddAppMenuItems(bar.Handle());
    EXPECT_EQ(bar.Popup(2).back(), "1040 &Send Problem Report to Korvalis...");
}

// Each item asks for its text by its own key; the placeholders are filled in
// a translated text as in the English one.
TEST_F(AppMenusTest, ItemTextsComeFromTheCurrentPackByTheirKeys)
{
    CurrentLanguagePack pack({
        { L"Menu.Options.Languages", L"Sprachen" },
        { L"Menu.Options.Channels", L"Kanaele" },
        { L"Menu.Internet", L"Netz" },
        { L"Menu.Internet.Recommend", L"Weiterempfehlen" },
        { L"Menu.Internet.MyKorvalis", L"Mein Konto" },
        { L"Menu.Internet.SpecialOffers", L"Angebote" },
        { L"Menu.Internet.Newsletter", L"Rundbrief" },
        { L"Menu.Internet.Homepage", L"Startseite von %COMPANY%" },
        { L"Menu.Internet.Products", L"Produkte" },
        { L"Menu.Internet.Support", L"Kundendienst" },
        { L"Menu.Korvalis.BuyRecordables", L"Rohlinge kaufen" },
        { L"Menu.Korvalis.Update", L"Aktualisieren" },
        { L"Menu.Korvalis.Upgrade", L"Umsteigen auf %UPGRADENAME%" },
        { L"SystemMenu.Send Report", L"Fehlerbericht an %COMPANY%" },
        { L"SystemMenu.SendBetaReport", L"Betabericht an %COMPANY%" },
    });
    // Non-zero update and upgrade types and a set info check bring in every optional item, so all
    // keys in the pack are used.
    m_app.m_nUpdateType = 1;
    m_app.m_nUpgradeType = 1;
    m_app.m_hInfoCheck = 4097;
    const Lines internetHead = {
        "2002 Weiterempfehlen", "-", "2015 Mein Konto", "2003 Angebote", "2004 Rundbrief",
        "2010 Startseite von Korvalis", "2005 Produkte", "107 Kundendienst", "-", "32795 Rohlinge kaufen", "-",
        "2006 Aktualisieren", "2009 Umsteigen auf the successor of Korvalis Zephrane 8", "-",
    };
    const struct
    {
        const wchar_t* fullVersion;
        const char* reportItem;
    } cases[] = {
        { L"8.08.0.250 (1810)", "1040 Fehlerbericht an Korvalis" },
        { L"8.08.0.64 alpha (1811)", "1040 Betabericht an Korvalis" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.fullVersion));
        m_app.m_strFullVersion = c.fullVersion;
        ComponentMenuBar bar;

        AddAppMenuItems(bar.Handle());

        EXPECT_EQ(DescribeMenu(bar.Handle()), (Lines{ "[&File]", "[&Options]", "[Netz]", "[&Tools]" }));
        EXPECT_EQ(bar.Popup(1), (Lines{ "9010 item 0", "2000 Sprachen", "2100 Kanaele" }));
        EXPECT_EQ(bar.Popup(2), Concat(internetHead, { c.reportItem }));
    }
}

TEST_F(AppMenusTest, ChannelsItemNeedsACheckAndTheSetting)
{
    struct ChannelCase
    {
        const char* name;
        UINT_PTR check;
        int enabled; // -1: no value
        Lines options;
        Lines record;
    };
    // A set check always records the parent window call. Only when the setting is missing or 1 is
    // the channels text asked for and the item added.
    const ChannelCase cases[] = {
        { "no check", 0, 1, { "9010 item 0", "2000 Languages..." }, {} },
        { "check, enabled by default", 4097, -1, { "9010 item 0", "2000 Languages...", "2100 Channels..." },
          { "kvnet_InfoCheckSetParentWindow 4097 0x0", "kvnet_InfoCheckGetConfigureChannelsText 4097 1" } },
        { "check, disabled", 4097, 0, { "9010 item 0", "2000 Languages..." },
          { "kvnet_InfoCheckSetParentWindow 4097 0x0" } },
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh settings key, so a value written by an earlier case does not
        // carry over.
        ScratchSettingsKey key;
        m_app.m_strSettingsKey = key.SettingsKey().c_str();
        if (c.enabled >= 0)
            SetRegistryDword(HKEY_CURRENT_USER, key.Path(), L"InfoChannelsEnabled", c.enabled);
        m_app.m_hInfoCheck = c.check;
        // Deleting the record file first makes Record() show only this case's calls.
        DeleteFileW(m_record.c_str());
        ComponentMenuBar bar;

        AddAppMenuItems(bar.Handle());

        EXPECT_EQ(bar.Popup(1), c.options);
        EXPECT_EQ(Record(), c.record);
    }
}

TEST_F(AppMenusTest, MenuBarsWithoutTheExpectedPopupsAreLeftAsTheyAre)
{
    // Bars with no popup or only File lack Options and Tools, so nothing may be added.
    for (int popups : { 0, 1 }) {
        ComponentMenuBar bar(popups);
        const Lines before = DescribeMenu(bar.Handle());
        AddAppMenuItems(bar.Handle());
        EXPECT_EQ(DescribeMenu(bar.Handle()), before);
    }
    // A null bar has no expectation; the call only has to return.
    AddAppMenuItems(nullptr);
}

TEST_F(AppMenusTest, CommandsOpenTheirLinksOrRunTheirChecks)
{
    struct CommandCase
    {
        UINT command;
        DWORD update;
        DWORD upgrade;
        Lines record;
    };
    // Builds the one record line expected for a link: the keyword, then the product code, version,
    // empty edition, language and system language set below.
    auto link = [](const char* keyword) {
        return Lines{ std::string("kvnet_MakeLinkTargetURL \"") + keyword + "\" \"1810\" \"8.08\" \"\" \"de-de\" \"syslang=en-us\"" };
    };
    // Update type 4 and upgrade type 0 open nothing. The report, recordables and unknown commands
    // record no link either.
    const CommandCase cases[] = {
        { 107, 2, 0, link("support") },         { 2002, 2, 0, link("friend") },
        { 2003, 2, 0, link("advertising") },    { 2004, 2, 0, link("newsletter") },
        { 2005, 2, 0, link("products") },       { 2010, 2, 0, link("homepage") },
        { 2015, 2, 0, link("mykorvalis") },     { 2017, 2, 0, link("translation") },
        { 2006, 1, 0, link("update") },         { 2009, 0, 1, link("upgrade") },
        { 2006, 4, 0, {} },                     { 2009, 0, 0, {} },
        { 1040, 2, 0, {} },                     { 32795, 2, 0, {} },
        { 12345, 2, 0, {} },
    };
    m_app.m_strProductCode = L"1810";
    m_app.m_strVersion = L"8.08";
    m_app.m_strEdition = L"";
    m_app.m_strLanguageId = L"de-de";
    m_app.m_strSystemLanguageTag = L"en-us";
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.command);
        m_app.m_nUpdateType = c.update;
        m_app.m_nUpgradeType = c.upgrade;
        DeleteFileW(m_record.c_str());
        MessageBoxWatcher watcher;

        // Every command, handled or not, returns 0.
        EXPECT_EQ(OnAppMenuCommand(c.command, 77), 0u);

        EXPECT_EQ(Record(), c.record);
    }
}

TEST_F(AppMenusTest, UpdateCommandsRunTheUpdateManagerWithTheirFlags)
{
    struct FlagCase
    {
        UINT command;
        DWORD update;
        DWORD upgrade;
        const char* flags;
    };
    // Each update or upgrade type maps to one flag value, compared as shown.
    const FlagCase cases[] = {
        { 2006, 2, 0, "0xb19" },
        { 2006, 3, 0, "0x319" },
        { 2009, 0, 2, "0x719" },
        { 2009, 0, 3, "0x319" },
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.flags);
        m_app.m_nUpdateType = c.update;
        m_app.m_nUpgradeType = c.upgrade;
        DeleteFileW(m_record.c_str());

        OnAppMenuCommand(c.command, 0);

        bool found = false;
        // A line matches when it starts with the call name and ends with the flags, compared
        // without regard to case.
        for (const std::string& line : Record())
            found = found || (line.rfind("kvnet_UpdateManagerDoModalCheck", 0) == 0 &&
                              line.size() >= std::string(c.flags).size() &&
                              _stricmp(line.substr(line.size() - std::string(c.flags).size()).c_str(), c.flags) == 0);
        EXPECT_TRUE(found);
    }
}

} // namespace
