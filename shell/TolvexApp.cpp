/*
 * Builds the application object and answers questions about the platform and the program's
 * location. The normal constructor applies the single-instance rule before setting the fixed
 * product identity; the test constructor skips that rule. Each message first goes to the splash
 * filter, and only unfiltered ones go on to the normal pre-translation. The version checks fill a
 * fresh OSVERSIONINFOW and pass it on to the platform tests.
 */
#include "shell/TolvexApp.h"

#include "shell/ProgramValues.h"
#include "shell/SingleInstance.h"
#include "shell/SplashWnd.h"
#include "shell/WindowsVersion.h"

namespace {

bool QueryVersion(OSVERSIONINFOW& info)
{
    info = {};
    // GetVersionExW needs the size field set, and zeroing first means a failed call leaves no
    // stale data.
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    return GetVersionExW(&info) != FALSE;
}

} // namespace

static_assert(sizeof(OSVERSIONINFOW) == 276, "the version query takes the 276-byte record");

BEGIN_MESSAGE_MAP(CTolvexApp, CProductApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CTolvexApp::CTolvexApp()
{
    // May end the process here with exit code 0, before any identity is set.
    EnsureSingleInstance();
    SetIdentity();
}

CTolvexApp::CTolvexApp(NoInstanceCheck)
{
    SetIdentity();
}

void CTolvexApp::SetIdentity()
{
    m_strAppId = L"Zephrane";
    m_strCompanyName = L"Korvalis";
    m_strHelpFileBase = L"Zephrane";
    m_strSettingsKey = L"korvalis\\Korvalis Zephrane 8";
    m_strProductName = L"Korvalis Zephrane 8";
    // The narrow copy follows the product name, so it must be assigned after it.
    m_narrowProductName = m_strProductName;
    m_bUseLinkService = 1;
    m_strLanguageDependentKey = L"Language Dependent";
    m_hBurnModule = nullptr;
    m_bWideTexts = 0;
}

CTolvexApp::~CTolvexApp() = default;

BOOL CTolvexApp::PreTranslateMessage(MSG* pMsg)
{
    if (CSplashWnd::FilterAppMessage(pMsg))
        return TRUE;
    return CWinThread::PreTranslateMessage(pMsg);
}

const wchar_t* CTolvexApp::GetAppName()
{
    return m_strProductName;
}

bool CTolvexApp::IsWinNT()
{
    OSVERSIONINFOW info;
    return QueryVersion(info) && IsNtPlatform(info);
}

bool CTolvexApp::IsWinXPOrLater()
{
    OSVERSIONINFOW info;
    return QueryVersion(info) && IsXPOrLaterPlatform(info);
}

CString CTolvexApp::GetProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    // With no application object yet, a null module still names the program's own file.
    GetModuleFileNameW(AfxGetApp() ? AfxGetApp()->m_hInstance : nullptr, path, MAX_PATH);
    wchar_t drive[_MAX_DRIVE] = {};
    wchar_t folder[_MAX_DIR] = {};
    _wsplitpath_s(path, drive, _MAX_DRIVE, folder, _MAX_DIR, nullptr, 0, nullptr, 0);
    CString result = CString(drive) + folder;
    // Guarantees the trailing backslash; an empty split result becomes a single backslash.
    if (result.IsEmpty() || result[result.GetLength() - 1] != L'\\')
        result += L'\\';
    return result;
}
