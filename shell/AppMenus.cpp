// The shell's menu items in the burning component's menu bar, and their commands.
#include "shell/AppMenus.h"

#include "interfaces/InternetLibrary.h"
#include "langres/TranslateText.h"
#include "shell/AppCallbacks.h"
#include "shell/ComponentWindow.h"
#include "shell/LinkTable.h"
#include "shell/ProductSettings.h"
#include "shell/ProgramValues.h"
#include "shell/TolvexApp.h"

#include <exception>

namespace {

// The component's menu bar: the options menu and the menu whose second item
// the backup-restore program removes.
constexpr int kOptionsMenuPosition = 1;
constexpr int kInternetMenuPosition = 2;

constexpr const wchar_t kCompanyPlaceholder[] = L"%COMPANY%";

enum class ItemCondition
{
    Always,
    UpdateOffered,  // the "UpdateType" setting is not 0
    UpgradeOffered, // the "UpgradeType" setting is not 0
    UpdateOrUpgradeAdded,
    Separator,
};

struct InternetMenuRow
{
    UINT id;
    const wchar_t* key;
    const wchar_t* defaultText;
    ItemCondition condition;
};

// The Internet popup, top to bottom. A row with no key is a separator; the
// upgrade text and the report text are finished by the builder.
const InternetMenuRow kInternetMenu[] = {
    { kCmdRecommend, L"Menu.Internet.Recommend", L"Recommend Program to a Friend", ItemCondition::Always },
    { 0, nullptr, nullptr, ItemCondition::Separator },
    { kCmdCustomerAccount, L"Menu.Internet.MyKorvalis", L"My Korvalis", ItemCondition::Always },
    { kCmdSpecialOffers, L"Menu.Internet.SpecialOffers", L"Today's Special Offers", ItemCondition::Always },
    { kCmdNewsletter, L"Menu.Internet.Newsletter", L"Korvalis free Tarvolin", ItemCondition::Always },
    { kCmdHomepage, L"Menu.Internet.Homepage", L"%COMPANY% Homepage", ItemCondition::Always },
    { kCmdProducts, L"Menu.Internet.Products", L"Korvalis Products", ItemCondition::Always },
    { kCmdSupport, L"Menu.Internet.Support", L"Korvalis Support", ItemCondition::Always },
    { 0, nullptr, nullptr, ItemCondition::Separator },
    { kCmdBuyRecordables, L"Menu.Korvalis.BuyRecordables", L"Buy Recordables online", ItemCondition::Always },
    { 0, nullptr, nullptr, ItemCondition::Separator },
    { kCmdOnlineUpdate, L"Menu.Korvalis.Update", L"Online Update", ItemCondition::UpdateOffered },
    { kCmdUpgrade, L"Menu.Korvalis.Upgrade", L"Upgrade to %UPGRADENAME%", ItemCondition::UpgradeOffered },
    { 0, nullptr, nullptr, ItemCondition::UpdateOrUpgradeAdded },
    { kCmdProblemReport, nullptr, nullptr, ItemCondition::Always },
};

// Owns a popup menu until it is handed to a menu bar.
class PopupMenu
{
public:
    PopupMenu() : m_menu(CreatePopupMenu()) {}
    ~PopupMenu()
    {
        if (m_menu)
            DestroyMenu(m_menu);
    }
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    HMENU Get() const { return m_menu; }
    // The menu bar owns the popup from now on.
    HMENU Release()
    {
        HMENU menu = m_menu;
        m_menu = nullptr;
        return menu;
    }

private:
    HMENU m_menu;
};

CTolvexApp* TheApp()
{
    return static_cast<CTolvexApp*>(AfxGetApp());
}

CString Translated(const wchar_t* key, const wchar_t* defaultText)
{
    return CString(TranslateText(key, defaultText));
}

CString WithCompany(CString text)
{
    text.Replace(kCompanyPlaceholder, L"Korvalis");
    return text;
}

// Beta and alpha builds ask for a beta report instead of a problem report.
CString ReportItemText(const CTolvexApp& app)
{
    const bool preRelease = app.m_strFullVersion.Find(L"beta") >= 0 || app.m_strFullVersion.Find(L"alpha") >= 0;
    return WithCompany(preRelease
                           ? Translated(L"SystemMenu.SendBetaReport", L"&Send Beta Report to %COMPANY%...")
                           : Translated(L"SystemMenu.Send Report", L"&Send Problem Report to %COMPANY%..."));
}

CString UpgradeItemText(CTolvexApp& app)
{
    CString text = Translated(L"Menu.Korvalis.Upgrade", L"Upgrade to %UPGRADENAME%");
    text.Replace(L"%UPGRADENAME%", app.m_strUpgradeName);
    text.Replace(L"%APP_NAME%", app.GetAppName());
    return text;
}

CString InternetItemText(CTolvexApp& app, const InternetMenuRow& row, const CString& reportText)
{
    if (row.id == kCmdProblemReport)
        return reportText;
    if (row.id == kCmdUpgrade)
        return UpgradeItemText(app);
    if (row.id == kCmdHomepage)
        return WithCompany(Translated(row.key, row.defaultText));
    return Translated(row.key, row.defaultText);
}

bool RowWanted(const CTolvexApp& app, ItemCondition condition, bool updateOrUpgradeAdded)
{
    switch (condition) {
    case ItemCondition::UpdateOffered: return app.m_nUpdateType != 0;
    case ItemCondition::UpgradeOffered: return app.m_nUpgradeType != 0;
    case ItemCondition::UpdateOrUpgradeAdded: return updateOrUpgradeAdded;
    case ItemCondition::Always:
    case ItemCondition::Separator: return true;
    }
    return false;
}

void FillInternetMenu(CTolvexApp& app, HMENU popup, const CString& reportText)
{
    bool updateOrUpgradeAdded = false;
    for (const InternetMenuRow& row : kInternetMenu) {
        if (!RowWanted(app, row.condition, updateOrUpgradeAdded))
            continue;
        if (row.id == 0) {
            AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        AppendMenuW(popup, MF_STRING, row.id, InternetItemText(app, row, reportText));
        if (row.id == kCmdOnlineUpdate || row.id == kCmdUpgrade)
            updateOrUpgradeAdded = true;
    }
}

void AddOptionsItems(CTolvexApp& app, HMENU optionsMenu)
{
    AppendMenuW(optionsMenu, MF_STRING, kCmdLanguages, Translated(L"Menu.Options.Languages", L"Languages..."));
    if (!app.m_hInfoCheck)
        return;
    kvnet_InfoCheckSetParentWindow(app.m_hInfoCheck, GetComponentMainWindow(app.m_hBurnModule));
    if (app.ReadSettingInt(L"", settings::kInfoChannelsEnabled, settings::kDefaultInfoChannelsEnabled) != 1)
        return;
    const CString channels = Translated(L"Menu.Options.Channels", L"Channels...");
    kvnet_InfoCheckGetConfigureChannelsText(app.m_hInfoCheck, 1);
    AppendMenuW(optionsMenu, MF_STRING, kCmdChannels, channels);
}

void AddMenuItems(CTolvexApp& app, HMENU menuBar)
{
    HMENU optionsMenu = GetSubMenu(menuBar, kOptionsMenuPosition);
    if (!optionsMenu)
        return;
    AddOptionsItems(app, optionsMenu);

    const CString reportText = ReportItemText(app);
    PopupMenu internetMenu;
    FillInternetMenu(app, internetMenu.Get(), reportText);

    if (GetProgramValues().isRestoreProgram) {
        // The backup-restore program shows no Internet menu; it drops the
        // second item of the component's menu at that place instead.
        if (HMENU third = GetSubMenu(menuBar, kInternetMenuPosition))
            RemoveMenu(third, 1, MF_BYPOSITION);
        return;
    }
    if (GetMenuItemCount(menuBar) < kInternetMenuPosition)
        return;
    if (InsertMenuW(menuBar, kInternetMenuPosition, MF_BYPOSITION | MF_POPUP,
                    reinterpret_cast<UINT_PTR>(internetMenu.Get()), Translated(L"Menu.Internet", L"Internet")))
        internetMenu.Release();
}

void OpenLink(CTolvexApp& app, int row)
{
    CTolvexApp::OpenURL(app.GetURL(row));
}

// Online update (2006) and upgrade (2009) go by their setting: a web page, a
// check of the update manager, or nothing.
void RunUpdateCommand(CTolvexApp& app, DWORD type, int linkRow, DWORD type2Flags)
{
    switch (type) {
    case 1: OpenLink(app, linkRow); break;
    case 2: app.RunUpdateCheck(type2Flags); break;
    case 3: app.RunUpdateCheck(kUpdateOrUpgradeType3Flags); break;
    default: break;
    }
}

void CarryOutCommand(CTolvexApp& app, UINT commandId)
{
    switch (commandId) {
    case kCmdSupport: OpenLink(app, kLinkSupport); break;
    case kCmdLanguages: app.ChooseLanguageInDialog(); break;
    case kCmdRecommend: OpenLink(app, kLinkFriend); break;
    case kCmdSpecialOffers: OpenLink(app, kLinkAdvertising); break;
    case kCmdNewsletter: OpenLink(app, kLinkNewsletter); break;
    case kCmdProducts: OpenLink(app, kLinkProducts); break;
    case kCmdOnlineUpdate: RunUpdateCommand(app, app.m_nUpdateType, kLinkUpdate, kUpdateCheckFlags); break;
    case kCmdUpgrade: RunUpdateCommand(app, app.m_nUpgradeType, kLinkUpgrade, kUpgradeCheckFlags); break;
    case kCmdHomepage: OpenLink(app, kLinkHomepage); break;
    case kCmdCustomerAccount: OpenLink(app, kLinkCustomerAccount); break;
    case kCmdTranslation: OpenLink(app, kLinkTranslation); break;
    case kCmdChannels: app.ConfigureInfoChannels(); break;
    default: break;
    }
}

} // namespace

void WINAPI AddAppMenuItems(HMENU menuBar)
{
    try {
        if (CTolvexApp* app = TheApp(); app && menuBar)
            AddMenuItems(*app, menuBar);
    } catch (const std::exception&) {
        // The component's frames must not see an exception; its menus stay as they are.
    }
}

UINT WINAPI OnAppMenuCommand(UINT commandId, UINT)
{
    try {
        if (CTolvexApp* app = TheApp())
            CarryOutCommand(*app, commandId);
    } catch (const std::exception&) {
        // The command is dropped; the component goes on.
    }
    return 0;
}
