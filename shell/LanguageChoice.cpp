// Start-up: the choice of the interface language.
#include "shell/TolvexApp.h"

#include "shell/ProductSettings.h"

CString CTolvexApp::ChooseLanguage()
{
    m_strDefaultLanguage = ReadSettingString(L"", settings::kDefaultLangId, m_strSystemLanguageTag);
    CString wanted = ReadSettingString(settings::kGeneralSection, settings::kLanguage, m_strDefaultLanguage);
    m_strLanguagePackFile.Empty();
    return wanted;
}
