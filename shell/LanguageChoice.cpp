// Start-up: the choice of the interface language.
#include "shell/LanguageChoice.h"

#include "langres/LangPackMan.h"
#include "shell/ProductSettings.h"
#include "shell/TolvexApp.h"

LanguageChoice ChooseLanguagePack(CProductApp& app, CLangPackMan& packs, const CString& packFolder,
                                  const CString& appId)
{
    LanguageChoice choice;
    // The system language tag is the last fallback, so ChooseLanguage must set it before calling
    // here.
    choice.defaultLanguage = app.ReadSettingString(L"", settings::kDefaultLangId, app.m_strSystemLanguageTag);
    choice.wantedLanguage =
        app.ReadSettingString(settings::kGeneralSection, settings::kLanguage, choice.defaultLanguage);
    packs.ScanFolder(packFolder, appId);
    packs.SelectPack(packs.FindBestPack(choice.wantedLanguage));
    // When a pack becomes current, its language id replaces the one read from the settings, so the
    // result names the language that was actually loaded.
    if (const CLangPack* pack = packs.GetCurrentPack()) {
        choice.wantedLanguage = pack->GetLanguageId();
        choice.packFile = pack->GetFilePath();
    }
    return choice;
}

CString CTolvexApp::ChooseLanguage()
{
    // This must come first: ChooseLanguagePack reads m_strSystemLanguageTag through the app as its
    // last default.
    m_strSystemLanguageTag = CLangPackMan::GetSystemLanguageTag();
    m_strLanguagePackFile.Empty();
    const LanguageChoice choice = ChooseLanguagePack(*this, g_langPackMan, GetProgramFolder() + L"lang\\", m_strAppId);
    m_strDefaultLanguage = choice.defaultLanguage;
    m_strLanguagePackFile = choice.packFile;
    return choice.wantedLanguage;
}
