/*
 * Implements the application object and the framework's global entry helpers. The constructor
 * stores the object in a file-local pointer that AfxGetApp answers. AfxWinMain then drives it:
 * SetCurrentHandles, InitApplication, InitInstance, then Run's message loop, which calls
 * ExitInstance once GetMessageW stops. Profile reads and writes go to the INI file named by the
 * profile name until SetRegistryKey is called, and to HKCU keys built by OpenProfileKey after
 * that. Each queued message is offered to PreTranslateMessage, which walks the window tree, before
 * it is translated and dispatched.
 */
#include "framework/WinApp.h"

#include "framework/Wnd.h"

#include <exception>

namespace {

CWinApp* g_app = nullptr;

// Drops everything up to the last backslash, then the last extension; C:\App\Tool.exe gives Tool.
// With no backslash, ReverseFind's -1 makes Mid(0) keep the whole name.
CString ProgramFileTitle()
{
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString name(path, static_cast<int>(length));
    int slash = name.ReverseFind(L'\\');
    name = name.Mid(slash + 1);
    int dot = name.ReverseFind(L'.');
    return dot >= 0 ? name.Left(dot) : name;
}

} // namespace

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    // Thread messages have no window to ask.
    if (!pMsg->hwnd)
        return FALSE;
    const HWND hMainWnd = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    if (CWnd::WalkPreTranslateTree(hMainWnd, pMsg))
        return TRUE;
    if (!hMainWnd)
        return FALSE;
    // When the parent chain reaches the main window, the walk above already asked it, so it is not
    // asked a second time.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = GetParent(hWnd)) {
        if (hWnd == hMainWnd)
            return FALSE;
    }
    return m_pMainWnd->PreTranslateMessage(pMsg);
}

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
END_MESSAGE_MAP()

CWinApp::CWinApp(const wchar_t* appName)
{
    m_exeName = ProgramFileTitle();
    // The pointer aims into m_exeName's text; each Set method below re-points its pointer after
    // assigning, for the same reason.
    m_pszExeName = m_exeName;
    SetAppName(appName ? appName : m_exeName.GetString());
    // The default INI name is the program title plus .INI, e.g. Tool.INI; a bare name like this is
    // looked up by the private-profile functions in the Windows directory.
    m_profileName = m_exeName + L".INI";
    m_pszProfileName = m_profileName;
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

int CWinApp::Run()
{
    MSG msg;
    // GetMessageW answers 0 for WM_QUIT and -1 on error; both end the loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    ExitInstance();
    // After WM_QUIT, wParam holds the code given to PostQuitMessage; ExitInstance's own result is
    // not used here.
    return static_cast<int>(msg.wParam);
}

void CWinApp::SetRegistryKey(const wchar_t* registryKey)
{
    m_registryKey = registryKey;
    m_pszRegistryKey = m_registryKey;
    m_hasRegistryKey = true;
    // Resets the profile name to the application name, so paths become Software\<key>\<app
    // name>\<section>.
    SetProfileName(m_pszAppName);
}

void CWinApp::SetProfileName(const wchar_t* profileName)
{
    // Copies first, so the argument may point into this object's own strings, as SetRegistryKey's
    // m_pszAppName does.
    CString copy(profileName);
    m_profileName = copy;
    m_pszProfileName = m_profileName;
}

void CWinApp::SetAppName(const wchar_t* appName)
{
    CString copy(appName);
    m_appName = copy;
    m_pszAppName = m_appName;
}

void CWinApp::SetCurrentHandles(HINSTANCE instance, LPWSTR commandLine, int showCommand)
{
    m_hInstance = instance;
    m_lpCmdLine = commandLine;
    m_nCmdShow = showCommand;
}

CRegKey CWinApp::OpenProfileKey(const wchar_t* section, bool create)
{
    CRegKey key;
    if (!m_hasRegistryKey)
        return key;
    // Key Vendor, profile Tool and section Opts give Software\Vendor\Tool\Opts; an empty profile
    // name or a null or empty section adds no level.
    CString path = L"Software\\" + m_registryKey;
    if (!m_profileName.IsEmpty())
        path += L"\\" + m_profileName;
    if (section && *section)
        path += CString(L"\\") + section;
    // Writes create missing keys with read-write access; reads only open, with KEY_READ, and never
    // create.
    if (create)
        key.Create(HKEY_CURRENT_USER, path);
    else
        key.Open(HKEY_CURRENT_USER, path, KEY_READ);
    return key;
}

CRegKey CWinApp::GetSectionKey(const wchar_t* section)
{
    return OpenProfileKey(section, true);
}

UINT CWinApp::GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue)
{
    if (!m_hasRegistryKey)
        return GetPrivateProfileIntW(section, entry, defaultValue, m_pszProfileName);
    // A missing key, a missing value, or a value of another type or size all answer the default.
    CRegKey key = OpenProfileKey(section, false);
    DWORD value = 0, type = 0, size = sizeof(value);
    if (!key.m_hKey ||
        RegQueryValueExW(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
        return static_cast<UINT>(defaultValue);
    return value;
}

CString CWinApp::GetProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* defaultText)
{
    if (!m_hasRegistryKey) {
        CString text;
        // Text longer than the 4096-unit buffer is cut; length is the count of characters copied.
        DWORD length = GetPrivateProfileStringW(section, entry, defaultText ? defaultText : L"", text.GetBuffer(4096),
                                                4096, m_pszProfileName);
        text.ReleaseBuffer(static_cast<int>(length));
        return text;
    }
    CRegKey key = OpenProfileKey(section, false);
    DWORD type = 0, size = 0;
    if (!key.m_hKey || RegQueryValueExW(key, entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return CString(defaultText);
    CString text;
    // Room for size/2 units plus one, e.g. 12 bytes give 7 units, so data stored without a
    // terminator still ends in one.
    wchar_t* buffer = text.GetBuffer(static_cast<int>(size / sizeof(wchar_t)) + 1);
    if (RegQueryValueExW(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS) {
        text.ReleaseBuffer(0);
        return CString(defaultText);
    }
    // The buffer was zero-filled one unit beyond the data: this cuts at the data's first NUL.
    text.ReleaseBuffer(-1);
    return text;
}

BOOL CWinApp::WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value)
{
    if (!m_hasRegistryKey) {
        wchar_t text[16];
        // Any int fits: the longest, -2147483648, takes 11 units plus the terminator.
        _snwprintf(text, 16, L"%d", value);
        return WritePrivateProfileStringW(section, entry, text, m_pszProfileName);
    }
    CRegKey key = OpenProfileKey(section, true);
    // A negative value is stored as its two's-complement bits, e.g. -1 as 4294967295, and
    // GetProfileInt answers those bits as a UINT.
    DWORD data = static_cast<DWORD>(value);
    return key.m_hKey &&
           RegSetValueExW(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data)) ==
               ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value)
{
    if (!m_hasRegistryKey)
        return WritePrivateProfileStringW(section, entry, value, m_pszProfileName);
    // A null entry deletes the section key with all its subkeys and values; a missing profile
    // level answers FALSE.
    if (!entry) {
        CRegKey parent = OpenProfileKey(nullptr, false);
        return parent.m_hKey && RegDeleteTreeW(parent, section) == ERROR_SUCCESS;
    }
    CRegKey key = OpenProfileKey(section, true);
    if (!key.m_hKey)
        return FALSE;
    if (!value)
        return RegDeleteValueW(key, entry) == ERROR_SUCCESS;
    // The byte count includes the terminating NUL.
    DWORD bytes = static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes) == ERROR_SUCCESS;
}

int CWinApp::DoMessageBox(const wchar_t* prompt, UINT type, UINT)
{
    return MessageBoxW(GetActiveWindow(), prompt, m_pszAppName, type);
}

void CWinApp::OnHelp()
{
}

CWinApp* AfxGetApp()
{
    return g_app;
}

HINSTANCE AfxGetInstanceHandle()
{
    // Before SetCurrentHandles runs, the program file's own module handle is used.
    if (g_app && g_app->m_hInstance)
        return g_app->m_hInstance;
    return GetModuleHandleW(nullptr);
}

int AfxMessageBox(const wchar_t* text, UINT type, UINT helpId)
{
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(text, type, helpId);
    return MessageBoxW(GetActiveWindow(), text, nullptr, type);
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    CWinApp* app = AfxGetApp();
    return app ? app->PreTranslateMessage(pMsg) : FALSE;
}

void AfxEnableControlContainer()
{
}

int AfxWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int showCommand)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    try {
        app->SetCurrentHandles(instance, commandLine, showCommand);
        // A failed init step makes ExitInstance's result the exit code, and Run is never entered.
        if (!app->InitApplication() || !app->InitInstance())
            return app->ExitInstance();
        return app->Run();
    } catch (const std::exception&) {
        return -1;
    }
}
