// CTolvexApp: the one application object of both programs. Its start-up
// sequence settles the product's identity and settings, the language and the
// help file, then hands one job to the burning component.
#pragma once

#include "interfaces/MorlixInterface.h"
#include "shell/JobTextList.h"
#include "shell/NarrowText.h"
#include "shell/ProductApp.h"

#include <vector>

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
    // Opens a link with the shell's default action; only http, https and
    // mailto links are opened, anything else is reported like a failed launch.
    static void OpenURL(const CString& url);
    // Sets m_strUserDataFolder, creating its folders.
    void PrepareUserDataFolder();
    // The "Languages..." command: lets the user pick the language that the
    // next start of the program uses.
    void ChooseLanguageInDialog();

    // The command line after the program name, split anew at every call.
    int GetCommandLineArgCount();
    // The argument at index (from 0), or "" when there is none.
    CString GetCommandLineArg(int index);
    // Argument 0 and argument 1 when there are at least two arguments, else "".
    CString GetCommandSwitch();
    CString GetCommandFileArg();

    // Fills the job descriptor and the records hung from it, including the
    // job that the command line asks for. Deletes a data-disc or audio-disc
    // list file once it has been read, when it carries a byte-order mark.
    void PrepareMorlixJob();
    // Sets one entry of the help-topic array; indexes outside the array are
    // ignored.
    void AddHelpTopic(int index, UINT contextId, const wchar_t* page);
    // The help table's copy of the help file path.
    void StoreHelpFilePath();
    // Frees the per-job lists after the job; the rest stays until the end.
    void FreeJobParameters();

    // The narrow copies of the descriptor's texts. They are refreshed from
    // their members when the job is prepared, and serve the internet library
    // (which takes narrow texts in both forms) from then on.
    CNarrowText m_narrowSettingsPath;
    CNarrowText m_narrowLanguageId;
    CNarrowText m_narrowProductName;
    CNarrowText m_narrowAboutText;
    CNarrowText m_narrowLanguagePackFile;
    CNarrowText m_narrowReportTitle;
    CNarrowText m_narrowReportUrl;
    CNarrowText m_narrowVersion;
    CNarrowText m_narrowProductCode;
    CNarrowText m_narrowEdition;
    CNarrowText m_narrowSlogan;
    CNarrowText m_narrowReportTaskText;
    CNarrowText m_narrowReportExplanation;
    CNarrowText m_narrowUserDataFolder;
    CNarrowText m_narrowReportTransformUrl;
    CNarrowText m_narrowAppId;
    CNarrowText m_narrowFullVersion;
    CNarrowText m_narrowSelectedDrive;

    // The records handed to the burning component; they stay valid until the
    // program ends.
    OpenFileParameters m_openFileParameters = {};
    HelpTopic m_helpTopics[kHelpTopicCapacity] = {};
    HelpTopicTable m_helpTopicTable = {};
    JobDescriptor m_jobDescriptor = {};
    AudioFileList m_audioFileList = {};
    DataItemList m_dataItemList = {};
    LOGFONTW m_logFont = {};

protected:
    // For a process that hosts the application object without being one of
    // the programs (a test): the single-instance rule is not applied.
    struct NoInstanceCheck
    {
    };
    explicit CTolvexApp(NoInstanceCheck);

private:
    void SetIdentity();
    // Steps of PrepareMorlixJob.
    void PrepareHelpTopicTable();
    MorlixText DescriptorText(const CString& text, CNarrowText& narrowCopy);
    void SetDescriptorTexts();
    void TakeCommandLineJob();
    void TakeAutoplayOptions(const std::vector<CString>& arguments);
    void TakeListFileJob(const CString& jobSwitch, const CString& listFile);

    // Owners of the heap texts: those of the help table and the open-file
    // record live until the end, those of the item lists until the job ends.
    CJobTextList m_lastingTexts;
    CJobTextList m_jobListTexts;
    std::vector<MorlixText> m_audioPaths;
    std::vector<DataItem> m_dataItems;
};

// Loads a library; when that fails and a message is asked for, tells the user
// "Could not load <name>" with the error icon. Answers the module or null.
HMODULE LoadLibraryWithMessage(const wchar_t* fileName, bool showMessage);
