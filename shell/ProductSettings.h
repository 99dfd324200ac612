// Names and built-in defaults of the product settings below
// SOFTWARE\<settings key> in HKCU and HKLM. A per-user value overrides a
// machine-wide one; the default applies when neither hive has the value.
#pragma once

namespace settings {

// Subkeys of the settings key.
constexpr const wchar_t kGeneralSection[] = L"General";
constexpr const wchar_t kDrivesSubkey[] = L"drives";
constexpr const wchar_t kInternetSubkey[] = L"kvl_inet";
constexpr const wchar_t kDefaultLanguageSubkey[] = L"DefaultLanguage";

// Values of the settings key itself.
constexpr const wchar_t kVersion[] = L"Version";                     // REG_SZ, default per program
constexpr const wchar_t kEdition[] = L"Edition";                     // REG_SZ
constexpr const wchar_t kProductCode[] = L"ProductCode";             // REG_SZ, default per program
constexpr const wchar_t kUpgradeType[] = L"UpgradeType";             // REG_DWORD
constexpr const wchar_t kUpdateType[] = L"UpdateType";               // REG_DWORD
constexpr const wchar_t kReportTransformUrl[] = L"ReportTransformURL"; // REG_SZ
constexpr const wchar_t kDefaultLangId[] = L"DefaultLangID";         // REG_SZ, default: the system language tag
constexpr const wchar_t kUpgradeName[] = L"UpgradeName";             // REG_SZ, default: a translated text
constexpr const wchar_t kDefaultHelpFile[] = L"DefaultHelpFile";     // REG_SZ
constexpr const wchar_t kInfoChannelsEnabled[] = L"InfoChannelsEnabled"; // REG_DWORD

// Values of the "General" section, written through the framework's profile.
constexpr const wchar_t kLanguage[] = L"Language";     // REG_SZ, default: the "DefaultLangID" setting
constexpr const wchar_t kFirstStart[] = L"FirstStart"; // REG_DWORD, written 0 before every job

constexpr const wchar_t kDefaultEdition[] = L"";
constexpr unsigned long kDefaultUpgradeType = 0;
constexpr unsigned long kDefaultUpdateType = 2;
constexpr const wchar_t kDefaultReportTransformUrl[] = L"html";
constexpr unsigned long kDefaultInfoChannelsEnabled = 1;
constexpr const wchar_t kDefaultHelpFileSuffix[] = L"-en-us.chm";

} // namespace settings
