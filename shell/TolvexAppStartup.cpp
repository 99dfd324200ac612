// The start-up sequence of CTolvexApp::InitInstance.
#include "shell/TolvexApp.h"

#include "langres/TranslateText.h"
#include "shell/ProductSettings.h"
#include "shell/ProgramValues.h"
#include "shell/SplashWnd.h"

#include <exception>

namespace {

// Scheme and host of the problem-report service; the path is fixed.
constexpr const wchar_t kReportServiceUrl[] = L"https://support.korvalis.com/report/index.py/sendreport";

// The splash fades in over 32 steps of this length and stays at least this long.
constexpr UINT kSplashStepMilliseconds = 60;
constexpr UINT kSplashMilliseconds = 1500;

} // namespace

// Answers FALSE in every case, which tells MFC not to run its own message loop and to end the
// program; all the work happens inside RunStartupSequence before that.
BOOL CTolvexApp::InitInstance()
{
    try {
        RunStartupSequence();
    } catch (const std::exception&) {
        // Nothing can be done about a failed step: the program ends quietly.
    }
    return FALSE;
}

void CTolvexApp::RunStartupSequence()
{
    // The drive list is set up from SOFTWARE\<settings key>\<drives subkey>, before the splash
    // appears and before MFC is given the registry key.
    InitDriveList(L"SOFTWARE\\" + m_strSettingsKey + L"\\" + settings::kDrivesSubkey);

    CSplashWnd::Enable(TRUE);
    CSplashWnd::Show(TRUE, kSplashMilliseconds, kSplashStepMilliseconds, nullptr);

    // MFC's registry key and application name are set ahead of every setting read below.
    RegisterWithFramework();
    AfxEnableControlContainer();

    // Cleared first so the member is null rather than stale if the load below throws.
    m_hBurnModule = nullptr;
    m_bWideTexts = IsWinNT();
    m_hBurnModule = LoadLibraryWithMessage(L"qendrat.dll", true);

    m_strFullVersion = GetProgramValues().fullVersion;
    ReadProductSettings();

    // The chosen language is passed to the helpers and stored in m_strLanguageId only at the end,
    // so during these calls that member still holds its earlier value; the upgrade name is read
    // between the first help file and the rest.
    const CString wantedLanguage = ChooseLanguage();
    ChooseFirstHelpFile(wantedLanguage);
    m_strUpgradeName = ReadSettingString(L"", settings::kUpgradeName,
                                         TranslateText(L"Tolvex.UpgradeName", L"the successor of %APP_NAME%"));
    ChooseRemainingHelpFiles(wantedLanguage);
    m_strLanguageId = wantedLanguage;

    // Without the burning library the sequence ends here and InitInstance answers FALSE.
    if (m_hBurnModule)
        RunWithBurningComponent();
}

void CTolvexApp::RunWithBurningComponent()
{
    RegisterAutoplayHandlers();
    BuildAboutText();
    RunMorlixJob();
}

void CTolvexApp::RegisterWithFramework()
{
    SetRegistryKey(m_strSettingsKey);
    SetProfileName(L"");
    SetAppName(m_strProductName);
}

// Each value is read from the settings root, falling back to the build values or the settings
// defaults.
void CTolvexApp::ReadProductSettings()
{
    const ProgramValues& values = GetProgramValues();
    m_strVersion = ReadSettingString(L"", settings::kVersion, values.defaultVersion);
    m_strEdition = ReadSettingString(L"", settings::kEdition, settings::kDefaultEdition);
    m_strProductCode = ReadSettingString(L"", settings::kProductCode, values.defaultProductCode);
    m_nUpgradeType = ReadSettingInt(L"", settings::kUpgradeType, settings::kDefaultUpgradeType);
    m_nUpdateType = ReadSettingInt(L"", settings::kUpdateType, settings::kDefaultUpdateType);
    // Unlike the transform URL below, the report URL is fixed and never read from settings.
    m_strReportUrl = kReportServiceUrl;
    m_strReportTransformUrl = ReadSettingString(L"", settings::kReportTransformUrl,
                                                settings::kDefaultReportTransformUrl);
}
