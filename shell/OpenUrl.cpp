// Opening web links in the user's browser.
#include "shell/TolvexApp.h"

#include "langres/TranslateText.h"

#include <cwchar>

namespace {

// ShellExecuteW answers a value above this one on success.
constexpr INT_PTR kLastShellExecuteError = 32;

// The link comes from an outside library and goes to the shell's default
// action, which would run programs and open files as readily as web pages.
bool IsWebUrl(const CString& url)
{
    return _wcsnicmp(url, L"http:", 5) == 0 || _wcsnicmp(url, L"https:", 6) == 0;
}

bool LaunchBrowser(const CString& url)
{
    HINSTANCE result = ShellExecuteW(nullptr, nullptr, url, nullptr, L".", SW_SHOWDEFAULT);
    return reinterpret_cast<INT_PTR>(result) > kLastShellExecuteError;
}

} // namespace

void CTolvexApp::OpenURL(const CString& url)
{
    if (IsWebUrl(url) && LaunchBrowser(url))
        return;
    AfxMessageBox(TranslateText(L"Beta.UnableTobrowser", L"Could not launch browser"), MB_OK);
}
