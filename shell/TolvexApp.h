// CTolvexApp: the one application object of both programs. Its start-up
// sequence settles the product's identity and settings, the language and the
// help file, then hands one job to the burning component.
#pragma once

#include "shell/ProductApp.h"

class CTolvexApp : public CProductApp
{
public:
    CTolvexApp();
    ~CTolvexApp() override;

    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    const wchar_t* GetAppName() override;

    // True on the NT platform family.
    static bool IsWinNT();
    // True on the NT platform from version 5.1 on.
    static bool IsWinXPOrLater();
    // Drive and folder of the program file, ending in a backslash.
    static CString GetProgramFolder();

    // Loads the drive-access library and hands it the registry path of its
    // settings; the library stays loaded for the rest of the run.
    void InitDriveList(const CString& registryPath);

    BOOL m_bWideTexts = 0;
    CString m_strCompanyName;
    CString m_strDefaultLanguage;
    CString m_strAppId;
    CString m_strLanguagePackFile;
    CString m_strAboutText;
    CString m_strHelpFile;
    CString m_strHelpFileBase;
    CString m_strProductName;
    CString m_strReportUrl;
    CString m_strReportTransformUrl;
    CString m_strSlogan;
    CString m_strReportTitle;
    CString m_strReportTaskText;
    CString m_strReportExplanation;
    CString m_strUpgradeName;
    CString m_strUserDataFolder;
    CString m_strSelectedDrive;
    HMODULE m_hBurnModule = nullptr;
    CString m_strSettingsPath;
    UINT_PTR m_hInfoCheck = 0;
    DWORD m_nUpgradeType = 0;
    DWORD m_nUpdateType = 0;

    DECLARE_MESSAGE_MAP()

private:
    // Steps of InitInstance, in the order it runs them.
    void RegisterWithFramework();
    void ReadProductSettings();
    CString ChooseLanguage();
    void ChooseFirstHelpFile(const CString& wantedLanguage);
    void ChooseRemainingHelpFiles(const CString& wantedLanguage);
    void RunStartupSequence();
    void RunWithBurningComponent();

public:
    void RegisterAutoplayHandlers();
    void BuildAboutText();
    // Runs the one burning job of the program run; TRUE when the component
    // reported success.
    BOOL RunMorlixJob();
    // Creates and sets up the internet library's information check before the
    // component starts.
    void InitInfoCheck();
    // Starts the automatic information checks when the component asks.
    void StartInfoChecks();
    // Opens the information check's channel configuration (command 2100).
    void ConfigureInfoChannels();
    // Runs one modal update check of the internet library with the given
    // flags (commands 2006 and 2009); the library may ask the program to quit.
    void RunUpdateCheck(DWORD flags);
    // Opens a web link with the shell's default action; only http and https
    // links are opened, anything else is reported like a failed launch.
    static void OpenURL(const CString& url);
    // Sets m_strUserDataFolder, creating its folders.
    void PrepareUserDataFolder();
    // The "Languages..." command: lets the user pick the language that the
    // next start of the program uses.
    void ChooseLanguageInDialog();
};

// Loads a library; when that fails and a message is asked for, tells the user
// "Could not load <name>" with the error icon. Answers the module or null.
HMODULE LoadLibraryWithMessage(const wchar_t* fileName, bool showMessage);
