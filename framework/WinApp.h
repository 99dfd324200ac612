// CWinThread and CWinApp: the application object of a framework program.
//
// A program defines exactly one global object of a class derived from CWinApp.
// The framework's entry point hands it the instance and the command line, calls
// InitInstance and, when that returns FALSE, ends the program without a message
// loop.
#pragma once

#include "framework/AfxString.h"
#include "framework/CmdTarget.h"
#include "framework/RegKey.h"

class CWnd;

class CWinThread : public CCmdTarget
{
public:
    // Gives the thread a chance to handle a message before it is translated
    // and dispatched; TRUE when it was consumed. The default asks the
    // message's window and its parents up to the main window, then the main
    // window when the message's window lies outside it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // The thread's main window, or null; not owned.
    CWnd* m_pMainWnd = nullptr;
};

class CWinApp : public CWinThread
{
public:
    // With no name the application is named after its program file, without
    // the extension.
    explicit CWinApp(const wchar_t* appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();

    // Profile settings go to HKCU\Software\<key>\<profile name>\<section> from
    // now on; the profile name starts as the application name.
    void SetRegistryKey(const wchar_t* registryKey);
    // Replace the profile name (an empty name adds no key level) and the
    // application name (the caption of the framework's message boxes).
    void SetProfileName(const wchar_t* profileName);
    void SetAppName(const wchar_t* appName);

    UINT GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue);
    CString GetProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* defaultText = nullptr);
    BOOL WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value);
    // A null entry deletes the whole section; a null value deletes the entry.
    BOOL WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value);

    // The key HKCU\Software\<key>[\<profile name>]\<section>, created when
    // missing; empty when no registry key is set or the key cannot be made.
    CRegKey GetSectionKey(const wchar_t* section);

    virtual int DoMessageBox(const wchar_t* prompt, UINT type, UINT helpId);

    // Help command of the application's message map. The program shows no
    // help of its own; help belongs to the burning component's windows.
    void OnHelp();

    // Set by the entry point before InitInstance.
    void SetCurrentHandles(HINSTANCE instance, LPWSTR commandLine, int showCommand);

    const wchar_t* m_pszAppName = nullptr;
    const wchar_t* m_pszRegistryKey = nullptr;
    const wchar_t* m_pszProfileName = nullptr;
    const wchar_t* m_pszExeName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    // The command line after the program name.
    LPWSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    DECLARE_MESSAGE_MAP()

private:
    CRegKey OpenProfileKey(const wchar_t* section, bool create);

    CString m_appName;
    CString m_registryKey;
    CString m_profileName;
    CString m_exeName;
    bool m_hasRegistryKey = false;
};

// The application object, or null before it is constructed.
CWinApp* AfxGetApp();

// The module whose resources and window classes the framework uses: the
// application's instance, or the program file's module before it is set.
HINSTANCE AfxGetInstanceHandle();

// Shows a message box owned by the active window, with the application name
// as its caption, and answers the button pressed.
int AfxMessageBox(const wchar_t* text, UINT type = MB_OK, UINT helpId = 0);

// Hands a message to the application's PreTranslateMessage; TRUE when consumed.
BOOL AfxPreTranslateMessage(MSG* pMsg);

// The framework hosts no ActiveX controls; the call is kept for programs that
// announce that they may.
void AfxEnableControlContainer();

int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);
