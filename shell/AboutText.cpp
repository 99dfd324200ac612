// Start-up: the about text shown by the burning component.
#include "shell/AboutText.h"

#include "langres/TranslateText.h"
#include "shell/TolvexApp.h"

// %APPNAME% and %APPVER% stay in the text for the burning component to fill in.
const wchar_t kAboutTemplate[] =
    L"<about><p><b>%APPNAME%,version %APPVER%</b><br/>"
    L"Copyright &#169; 2001-2008 Korvalis Software GmbH &amp; Co. KG"
    L"<br/>"
    L"www.korvalis.com | www.zephrane.com"
    L"</p></about>"
    L"<about><p>CD/DVD/BD recording components by Qendrat Technologies &amp; Media AG, "
    L"www.qendrat-technologies.com</p></about>";

CString MakeAboutText(const wchar_t* aboutTemplate)
{
    // Works on a copy, so the template is never changed. A template without the two placeholders
    // comes back as it is.
    CString text = aboutTemplate;
    text.Replace(L"%DOCUMENTATION%", TranslateText(L"CAboutBox.Documentation", L"Documentation"));
    text.Replace(L"%GRAPHICS%", TranslateText(L"CAboutBox.Graphics", L"Graphics"));
    return text;
}

void CTolvexApp::BuildAboutText()
{
    // Replaces the stored text on each call, with the words translated at that moment.
    m_strAboutText = MakeAboutText(kAboutTemplate);
}
