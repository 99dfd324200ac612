#include "shell/ProductApp.h"

#include "shell/ProductSettings.h"

#include <vector>

namespace {

// The data of a value as text, up to its first NUL or the end of the data.
CString TextFromValueData(const std::vector<BYTE>& data, DWORD size)
{
    const auto* units = reinterpret_cast<const wchar_t*>(data.data());
    int length = static_cast<int>(size / sizeof(wchar_t));
    int end = 0;
    while (end < length && units[end] != L'\0')
        ++end;
    return CString(units, end);
}

// Reads a value of any type into a buffer of its own size; answers the type
// and size through the out parameters.
bool QueryValueData(HKEY key, const CString& valueName, std::vector<BYTE>& data, DWORD& type, DWORD& size)
{
    size = 0;
    if (RegQueryValueExW(key, valueName, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return false;
    data.assign(size + sizeof(wchar_t), 0);
    return RegQueryValueExW(key, valueName, nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
}

} // namespace

BEGIN_MESSAGE_MAP(CProductApp, CWinApp)
END_MESSAGE_MAP()

CProductApp::CProductApp()
    : CWinApp(nullptr)
{
}

CString CProductApp::SettingsKeyPath(const CString& subkey) const
{
    CString path = L"SOFTWARE\\" + m_strSettingsKey;
    if (!subkey.IsEmpty())
        path += L"\\" + subkey;
    return path;
}

bool CProductApp::ReadRegistryString(HKEY hive, CString subkey, CString valueName, CString& text)
{
    CRegKey key;
    if (key.Open(hive, SettingsKeyPath(subkey), KEY_READ) != ERROR_SUCCESS)
        return false;
    std::vector<BYTE> data;
    DWORD type = REG_NONE, size = 0;
    if (!QueryValueData(key, valueName, data, type, size))
        return false;
    text = TextFromValueData(data, size);
    return type == REG_SZ;
}

bool CProductApp::ReadRegistryDword(HKEY hive, CString subkey, CString valueName, DWORD& value)
{
    CRegKey key;
    if (key.Open(hive, SettingsKeyPath(subkey), KEY_READ) != ERROR_SUCCESS)
        return false;
    DWORD type = REG_NONE, size = sizeof(DWORD);
    DWORD data = 0;
    // A shorter value would read as a part of a number (an empty one as 0,
    // which turns features off); it counts as absent, as a longer one does.
    if (RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(DWORD))
        return false;
    value = data;
    return true;
}

CString CProductApp::ReadSettingString(CString subkey, CString valueName, CString defaultText)
{
    CString result;
    if (!ReadRegistryString(HKEY_CURRENT_USER, subkey, valueName, result) &&
        !ReadRegistryString(HKEY_LOCAL_MACHINE, subkey, valueName, result))
        result = defaultText;
    return result;
}

DWORD CProductApp::ReadSettingInt(CString subkey, CString valueName, DWORD defaultValue)
{
    DWORD result = 0;
    if (!ReadRegistryDword(HKEY_CURRENT_USER, subkey, valueName, result) &&
        !ReadRegistryDword(HKEY_LOCAL_MACHINE, subkey, valueName, result))
        result = defaultValue;
    return result;
}

CString CProductApp::ReadLanguageSetting(CString subkey, CString valueName, CString defaultText)
{
    const CString dependent = SettingsKeyPath(m_strLanguageDependentKey) + L"\\";
    const CString tail = subkey.IsEmpty() ? CString() : L"\\" + subkey;
    CRegKey key;
    if (key.Open(HKEY_CURRENT_USER, dependent + m_strLanguageId + tail, KEY_READ) != ERROR_SUCCESS &&
        key.Open(HKEY_CURRENT_USER, dependent + settings::kDefaultLanguageSubkey + tail, KEY_READ) != ERROR_SUCCESS)
        return defaultText;
    std::vector<BYTE> data;
    DWORD type = REG_NONE, size = 0;
    if (!QueryValueData(key, valueName, data, type, size))
        return defaultText;
    return TextFromValueData(data, size);
}
