// Opening web links in the user's browser.
#include "shell/TolvexApp.h"

#include "langres/TranslateText.h"

#include <cwchar>

namespace {

// ShellExecuteW answers a value above this one on success.
constexpr INT_PTR kLastShellExecuteError = 32;

// The link comes from an outside library and goes to the shell's default
// action, which would run programs and open files as readily as web pages:
// only web pages and new mail (a link to recommend the program to a friend)
// are let through.
bool IsLinkUrl(const CString& url)
{
    for (const wchar_t* scheme : { L"http:", L"https:", L"mailto:" }) {
        if (_wcsnicmp(url, scheme, wcslen(scheme)) == 0)
            return true;
    }
    return false;
}

bool LaunchBrowser(const CString& url)
{
    HINSTANCE result = ShellExecuteW(nullptr, nullptr, url, nullptr, L".", SW_SHOWDEFAULT);
    return reinterpret_cast<INT_PTR>(result) > kLastShellExecuteError;
}

} // namespace

void CTolvexApp::OpenURL(const CString& url)
{
    if (IsLinkUrl(url) && LaunchBrowser(url))
        return;
    AfxMessageBox(TranslateText(L"Beta.UnableTobrowser", L"Could not launch browser"), MB_OK);
}
