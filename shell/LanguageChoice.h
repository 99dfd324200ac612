// Start-up: the choice of the interface language and its language pack.
#pragma once

#include "framework/AfxString.h"

class CLangPackMan;
class CProductApp;

struct LanguageChoice
{
    // The "DefaultLangID" setting, else the system language tag.
    CString defaultLanguage;
    // The language id of the pack made current, else the "Language" setting
    // of the "General" section, else defaultLanguage.
    CString wantedLanguage;
    // The file of the pack made current; empty when none is.
    CString packFile;
};

// Reads the wanted language from the app's settings (with the app's system
// language tag as the last default), scans packFolder for the appId's packs
// and makes the best one for the wanted language current.
LanguageChoice ChooseLanguagePack(CProductApp& app, CLangPackMan& packs, const CString& packFolder,
                                  const CString& appId);
