// CProductApp: the product's application base. It holds the product identity
// and reads the product settings from the registry, per-user before
// machine-wide, else a built-in default.
#pragma once

#include "framework/AfxWin.h"

class CProductApp : public CWinApp
{
public:
    CProductApp();
    ~CProductApp() override = default;

    // The URL of one row of the product's link table; empty when the
    // internet library builds none.
    virtual CString GetURL(int linkIndex);
    // The product display name.
    virtual const wchar_t* GetAppName() = 0;

    // Reads one REG_SZ value of SOFTWARE\<settings key>[\<subkey>] in one hive.
    // False when the key or value is missing or the value is not REG_SZ; the
    // output may then already hold the value's data.
    bool ReadRegistryString(HKEY hive, CString subkey, CString valueName, CString& text);
    // Reads one REG_DWORD value the same way; false unless the type is
    // REG_DWORD and the data is exactly 4 bytes. The output is untouched on
    // failure.
    bool ReadRegistryDword(HKEY hive, CString subkey, CString valueName, DWORD& value);
    // HKCU first, then HKLM, else the default.
    CString ReadSettingString(CString subkey, CString valueName, CString defaultText);
    DWORD ReadSettingInt(CString subkey, CString valueName, DWORD defaultValue);
    // Reads a per-language value from HKCU: the key of the current language
    // id below "Language Dependent", or "DefaultLanguage" when that key does
    // not exist; the default when neither opens or the value is missing.
    CString ReadLanguageSetting(CString subkey, CString valueName, CString defaultText);

    // Asks the internet library for the target URL of a link keyword, with the
    // product's identity and the user's languages; empty when it builds none.
    CString MakeLinkTargetUrl(const CString& keyword);
    // The text as a URL parameter: its UTF-8 bytes (else its ANSI bytes)
    // percent-encoded; unchanged when neither conversion works.
    static CString EncodeUrlParameter(const CString& text);

    CString m_strLanguageId;
    CString m_strVersion;
    CString m_strFullVersion;
    CString m_strEdition;
    CString m_strProductCode;
    CString m_strSystemLanguageTag;
    CString m_strLanguageDependentKey;
    CString m_strSettingsKey;
    BOOL m_bUseLinkService = 0;

    DECLARE_MESSAGE_MAP()

protected:
    // SOFTWARE\<settings key>, followed by \<subkey> when one is given.
    CString SettingsKeyPath(const CString& subkey) const;
};
