// The job descriptor: everything the burning component learns about the
// program, its settings, its help and the job the command line asks for.
#include "shell/TolvexApp.h"

#include "langres/TranslateText.h"
#include "shell/AppCallbacks.h"
#include "shell/CommandLine.h"
#include "shell/PathnameListFile.h"
#include "shell/ProgramValues.h"
#include "shell/ShellRes.h"

namespace {

// Written into descriptorVersion at the start of every preparation.
constexpr MorlixU32 kDescriptorVersion = 21;

// The mailbox of the problem-report service, and the form the reports take.
constexpr wchar_t kReportRecipient[] = L"problem-reports@korvalis.com";
// The narrow twins of the constant texts, used when m_bWideTexts is false.
constexpr char kReportRecipientNarrow[] = "problem-reports@korvalis.com";
constexpr wchar_t kReportContentType[] = L"application/x-www-form-urlencoded";
constexpr char kReportContentTypeNarrow[] = "application/x-www-form-urlencoded";

// The target folder of every data item: the root of the disc. Its bytes
// (5C 00 00 00) read as "\" in both text forms.
constexpr wchar_t kDiscRootFolder[] = L"\\";
// Appended to a folder's path, so the component gets a pattern for all its contents: "C:\Music"
// becomes "C:\Music\*.*".
constexpr wchar_t kAllFilesPattern[] = L"\\*.*";

// Matched without case against the program's job identifier in SetDefaultJob.
constexpr wchar_t kAudioCdJobIdentifier[] = L"MORLIX_AUDIOCD";
constexpr wchar_t kRestoreJobIdentifier[] = L"MORLIX_RESTOREBACKUP";

// Switches and options match without case through IsSwitch, so "-OPEN" counts as "-open".
constexpr wchar_t kSwitchAutoplay[] = L"-autoplay";
constexpr wchar_t kSwitchOpen[] = L"-open";
constexpr wchar_t kSwitchAudioCd[] = L"-audiocd";
constexpr wchar_t kSwitchDataCd[] = L"-datacd";
constexpr wchar_t kOptionSelectDrive[] = L"-selectdrive";
constexpr wchar_t kOptionCopy[] = L"-copy";
constexpr wchar_t kOptionRip[] = L"-rip";

// Each job kind set here comes with a start mode: the default job with 0, a restore, open, copy,
// rip or audio-list job with 1, and a data-list job with 2.
constexpr MorlixI32 kStartModeDefault = 0;
constexpr MorlixI32 kStartModeDirect = 1;
constexpr MorlixI32 kStartModeDataItems = 2;

bool IsSwitch(const CString& argument, const wchar_t* name)
{
    return argument.CompareNoCase(name) == 0;
}

void SetReportTexts(CTolvexApp& app)
{
    // %DTCANDLIST% is left in the text as it stands; SetDescriptorTexts hands the slogan on only
    // in the restore program.
    app.m_strSlogan = TranslateText(L"ProjectSelect.Slogan", L"The easiest way to burn %DTCANDLIST%.");
    app.m_strReportTaskText = TranslateText(
        L"ProblemReport.TaskDesc.Variant",
        L"Please fill out the form completely and provide a detailed description of the problem.\n"
        L" If possible, please describe the steps that are necessary to reproduce it.\n"
        L"Thank you for your effort!");
    app.m_strReportExplanation = TranslateText(L"ProblemReport.ReportExplanation",
                                               L"Problem reports are usuallly answered within two business days.");
}

void SetDefaultJob(JobDescriptor& descriptor, const ProgramValues& values)
{
    // The default is a data CD in the default start mode; an audio identifier changes only the
    // kind, a restore identifier also starts it directly. TakeCommandLineJob may still override
    // both.
    const CString identifier = values.jobIdentifier;
    descriptor.jobKind = kJobKindDataCd;
    descriptor.startMode = kStartModeDefault;
    if (identifier.CompareNoCase(kAudioCdJobIdentifier) == 0) {
        descriptor.jobKind = kJobKindAudioCd;
    } else if (identifier.CompareNoCase(kRestoreJobIdentifier) == 0) {
        descriptor.jobKind = kJobKindRestoreBackup;
        descriptor.startMode = kStartModeDirect;
    }
}

void SetFontRecord(LOGFONTW& font)
{
    // The whole record is zeroed first, so every field not set below, such as width and italic, is
    // 0.
    font = LOGFONTW{};
    // A negative height asks for a character height of 12 logical units, not a cell height.
    font.lfHeight = -12;
    font.lfWeight = FW_BOLD;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = ANTIALIASED_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH;
    wcscpy_s(font.lfFaceName, L"MS Shell Dlg");
}

// The colours and numbers whose meaning belongs to the component.
void SetLookValues(JobDescriptor& descriptor)
{
    descriptor.colourA = 0xFFFFFF;
    descriptor.valueB = 3;
    descriptor.colourB = 0x1F1811;
    descriptor.colourE = 0x513E2D;
    descriptor.colourC = 0xFFFFFF;
    descriptor.colourD = 0x513E2D;
    descriptor.valueD = 8;
    descriptor.valueE = 0x141;
    descriptor.valueF = 0x240;
    descriptor.valueG = 0x153;
    descriptor.valueH = 0x826;
    descriptor.valueI = 3;
    descriptor.valueJ = 2006;
}

HICON LoadProgramIcon(HINSTANCE instance, int widthMetric, int heightMetric)
{
    // LR_SHARED hands back the system's shared copy, which the program does not destroy; the size
    // follows the system metrics passed in.
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                         GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), LR_SHARED));
}

} // namespace

// The order of the steps matters: the help table comes first because it clears m_lastingTexts, and
// TakeCommandLineJob comes last because it overrides the kind, start mode and parameters set
// before it and adds its own texts.
void CTolvexApp::PrepareMorlixJob()
{
    const ProgramValues& values = GetProgramValues();

    m_jobDescriptor = JobDescriptor{};
    m_jobDescriptor.descriptorVersion = kDescriptorVersion;

    PrepareHelpTopicTable();
    // The descriptor points at the member table, which stays valid as long as this object does.
    m_jobDescriptor.helpTopics = &m_helpTopicTable;
    m_jobDescriptor.valueA = 1;

    SetReportTexts(*this);
    SetDefaultJob(m_jobDescriptor, values);

    SetLookValues(m_jobDescriptor);
    SetFontRecord(m_logFont);
    m_jobDescriptor.font = &m_logFont;
    m_jobDescriptor.settingsRoot = HKEY_CURRENT_USER;
    // Stays null unless the command line supplies a job with parameters.
    m_jobDescriptor.jobParameters = nullptr;

    m_jobDescriptor.largeIcon = LoadProgramIcon(m_hInstance, SM_CXICON, SM_CYICON);
    m_jobDescriptor.smallIcon = LoadProgramIcon(m_hInstance, SM_CXSMICON, SM_CYSMICON);
    m_jobDescriptor.instance = m_hInstance;

    // Set before SetDescriptorTexts, which reads it.
    m_strSettingsPath = L"SOFTWARE\\" + m_strSettingsKey;
    m_jobDescriptor.valueC = 1;
    // %APPNAME% stays in the title as it stands; the title is set before SetDescriptorTexts hands
    // it on.
    m_strReportTitle = TranslateText(L"ProblemReport.DefaultTitle", L"Problem Report %APPNAME%");

    PrepareUserDataFolder();
    SetDescriptorTexts();

    m_jobDescriptor.maskA = values.maskA;
    m_jobDescriptor.maskB = values.maskB;
    m_jobDescriptor.valueK = values.valueK;
    m_jobDescriptor.onMenuCommand = OnAppMenuCommand;
    m_jobDescriptor.onAddMenuItems = AddAppMenuItems;
    m_jobDescriptor.onStartInfoChecks = OnStartInfoChecks;

    TakeCommandLineJob();
}

MorlixText CTolvexApp::DescriptorText(const CString& text, CNarrowText& narrowCopy)
{
    // Converted in both modes, so each narrow member always mirrors its text.
    narrowCopy = text;
    // Exactly one side is filled: wide points into the CString's buffer, narrow into narrowCopy's.
    // The pointer holds only while that member stays unchanged, which is why every caller passes
    // members, never temporaries.
    MorlixText field = {};
    if (m_bWideTexts)
        field.wide = text.GetString();
    else
        field.narrow = narrowCopy.GetString();
    return field;
}

void CTolvexApp::SetDescriptorTexts()
{
    JobDescriptor& d = m_jobDescriptor;
    d.settingsKey = DescriptorText(m_strSettingsPath, m_narrowSettingsPath);
    d.languageId = DescriptorText(m_strLanguageId, m_narrowLanguageId);
    d.productName = DescriptorText(m_strProductName, m_narrowProductName);
    d.aboutText = DescriptorText(m_strAboutText, m_narrowAboutText);
    d.languagePackFile = DescriptorText(m_strLanguagePackFile, m_narrowLanguagePackFile);
    d.reportTitle = DescriptorText(m_strReportTitle, m_narrowReportTitle);
    d.reportUrl = DescriptorText(m_strReportUrl, m_narrowReportUrl);
    d.productVersion = DescriptorText(m_strVersion, m_narrowVersion);
    d.edition = DescriptorText(m_strEdition, m_narrowEdition);
    d.reportTaskText = DescriptorText(m_strReportTaskText, m_narrowReportTaskText);
    d.reportExplanation = DescriptorText(m_strReportExplanation, m_narrowReportExplanation);
    d.reportTransformUrl = DescriptorText(m_strReportTransformUrl, m_narrowReportTransformUrl);
    d.appId = DescriptorText(m_strAppId, m_narrowAppId);
    d.fullVersion = DescriptorText(m_strFullVersion, m_narrowFullVersion);

    // Constant texts exist in both forms.
    if (m_bWideTexts) {
        d.reportContentType.wide = kReportContentType;
        d.reportRecipient.wide = kReportRecipient;
    } else {
        d.reportContentType.narrow = kReportContentTypeNarrow;
        d.reportRecipient.narrow = kReportRecipientNarrow;
    }

    // Always converted, but an empty product code leaves productCode zeroed from JobDescriptor{}.
    const MorlixText productCode = DescriptorText(m_strProductCode, m_narrowProductCode);
    if (!m_strProductCode.IsEmpty())
        d.productCode = productCode;
    // The Windows 95 family's component takes no upgrade name.
    if (m_bWideTexts)
        d.upgradeName.wide = m_strUpgradeName.GetString();

    // Both texts are converted in every program but reach the descriptor only in the restore
    // program.
    const MorlixText slogan = DescriptorText(m_strSlogan, m_narrowSlogan);
    const MorlixText userDataFolder = DescriptorText(m_strUserDataFolder, m_narrowUserDataFolder);
    if (GetProgramValues().isRestoreProgram) {
        d.sloganText = slogan;
        d.userDataFolder = userDataFolder;
    }
}

void CTolvexApp::TakeCommandLineJob()
{
    // One split serves the switch, its file and every option.
    const std::vector<CString> arguments = SplitCommandLine(m_lpCmdLine);
    // A switch and a non-empty second argument are both required; "-open" alone leaves the default
    // job. Example: "-autoplay -selectdrive E: -rip" sets drive "E:" and a direct rip job.
    if (arguments.size() < 2 || arguments[1].IsEmpty())
        return;
    const CString& jobSwitch = arguments[0];
    const CString& fileArgument = arguments[1];
    if (IsSwitch(jobSwitch, kSwitchAutoplay)) {
        TakeAutoplayOptions(arguments);
    } else if (IsSwitch(jobSwitch, kSwitchOpen)) {
        m_openFileParameters = OpenFileParameters{};
        // The path goes into m_lastingTexts, which PrepareHelpTopicTable has already cleared, so
        // it survives until the next preparation.
        m_openFileParameters.filePath = m_lastingTexts.Add(fileArgument, m_bWideTexts != FALSE);
        m_jobDescriptor.jobKind = kJobKindOpenFile;
        m_jobDescriptor.startMode = kStartModeDirect;
        m_jobDescriptor.jobParameters = &m_openFileParameters;
    } else {
        TakeListFileJob(jobSwitch, fileArgument);
    }
}

void CTolvexApp::TakeAutoplayOptions(const std::vector<CString>& arguments)
{
    const size_t count = arguments.size();
    // The scan starts at index 1, since the required second argument may itself be an option.
    // Unknown arguments are skipped, and a later -copy or -rip overrides an earlier one.
    for (size_t index = 1; index < count; ++index) {
        const CString& option = arguments[index];
        if (IsSwitch(option, kOptionSelectDrive)) {
            // A -selectdrive with no argument after it ends the scan.
            if (index + 1 >= count)
                break;
            // The pre-increment consumes the drive argument, so it is never read as an option.
            m_strSelectedDrive = arguments[++index];
            m_jobDescriptor.selectedDrive = DescriptorText(m_strSelectedDrive, m_narrowSelectedDrive);
        } else if (IsSwitch(option, kOptionCopy)) {
            m_jobDescriptor.jobKind = kJobKindCopyDisc;
            m_jobDescriptor.startMode = kStartModeDirect;
        } else if (IsSwitch(option, kOptionRip)) {
            m_jobDescriptor.jobKind = kJobKindRipAudioCd;
            m_jobDescriptor.startMode = kStartModeDirect;
        }
    }
}

void CTolvexApp::TakeListFileJob(const CString& jobSwitch, const CString& listFile)
{
    CPathnameListFile list;
    // A list that fails to load leaves the default job in place and the file in place.
    if (!list.Load(listFile))
        return;
    const bool wide = m_bWideTexts != FALSE;
    const bool audioCd = IsSwitch(jobSwitch, kSwitchAudioCd);
    const bool dataCd = IsSwitch(jobSwitch, kSwitchDataCd);
    if (audioCd) {
        m_jobDescriptor.jobKind = kJobKindAudioCd;
        m_jobDescriptor.startMode = kStartModeDirect;
        m_jobListTexts.Clear();
        // One slot per line of the list; paths points into the vector's storage and holds until
        // FreeJobParameters or the next list.
        m_audioPaths.assign(static_cast<size_t>(list.GetCount()), MorlixText{});
        for (int i = 0; i < list.GetCount(); ++i)
            m_audioPaths[static_cast<size_t>(i)] = m_jobListTexts.Add(list.GetAt(i), wide);
        m_audioFileList = AudioFileList{};
        m_audioFileList.count = static_cast<MorlixU32>(m_audioPaths.size());
        m_audioFileList.paths = m_audioPaths.data();
        m_jobDescriptor.jobParameters = &m_audioFileList;
    } else if (dataCd) {
        m_jobDescriptor.jobKind = kJobKindDataCd;
        m_jobDescriptor.startMode = kStartModeDataItems;
        m_jobListTexts.Clear();
        // Sized for every line, but count grows only for paths that exist: with 3 lines and one
        // missing, count is 2 and the third item stays zeroed.
        m_dataItems.assign(static_cast<size_t>(list.GetCount()), DataItem{});
        m_dataItemList = DataItemList{};
        m_dataItemList.items = m_dataItems.data();
        for (int i = 0; i < list.GetCount(); ++i) {
            CString path = list.GetAt(i);
            const DWORD attributes = GetFileAttributesW(path);
            if (attributes == INVALID_FILE_ATTRIBUTES)
                continue;
            // count starts at 0 from DataItemList{} and serves as the next free slot.
            DataItem& item = m_dataItems[m_dataItemList.count++];
            item.itemType = kDataItemFile;
            if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
                item.itemType = kDataItemFolder;
                path += kAllFilesPattern;
            }
            item.path = m_jobListTexts.Add(path, wide);
            item.targetFolder.wide = kDiscRootFolder;
        }
        m_jobDescriptor.jobParameters = &m_dataItemList;
    }
    // A list file is the suite's hand-over and is removed once read; a file
    // without a byte-order mark is not one of them and is never deleted.
    if ((audioCd || dataCd) && list.HasByteOrderMark())
        DeleteFileW(listFile);
}

// Frees only when the kind and the parameters pointer both match. An audio job that SetDefaultJob
// chose has null parameters and is left alone, and so are open-file, copy and rip jobs.
void CTolvexApp::FreeJobParameters()
{
    const void* parameters = m_jobDescriptor.jobParameters;
    if (m_jobDescriptor.jobKind == kJobKindAudioCd && parameters == &m_audioFileList && m_audioFileList.paths) {
        m_jobListTexts.Clear();
        m_audioPaths.clear();
        // The null pointer makes a second call do nothing.
        m_audioFileList.paths = nullptr;
    } else if (m_jobDescriptor.jobKind == kJobKindDataCd && parameters == &m_dataItemList && m_dataItemList.items) {
        m_jobListTexts.Clear();
        m_dataItems.clear();
        // As for the audio list, clearing items makes a repeated call do nothing.
        m_dataItemList.items = nullptr;
    }
}
