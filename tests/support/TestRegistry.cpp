/*
 * Gives each test its own registry key in HKCU and HKLM, named per process and per object, and
 * clears that key when the object is made and again when it ends. The writers create every key
 * along the path they are given, set one value and close the key; each returns false on failure.
 * The readers return std::nullopt when the value is missing or cannot be read as asked.
 */
#include "tests/support/TestRegistry.h"

#include <atomic>

namespace testing_support {

namespace {

// Atomic, so keys made at the same time on different threads still get different numbers.
std::atomic<unsigned> g_keyCounter{0};

} // namespace

ScratchSettingsKey::ScratchSettingsKey()
{
    wchar_t name[96];
    // Process 4120's third key becomes kTestRootKeyName\k4120_2: the process id keeps test
    // processes apart, and the counter keeps one process's keys apart.
    _snwprintf(name, 96, L"%ls\\k%lu_%u", kTestRootKeyName, GetCurrentProcessId(), g_keyCounter++);
    m_settingsKey = name;
    // Clears anything an earlier process with the same id left under this name, so each test
    // starts from an empty key.
    DeleteRegistryTree(HKEY_CURRENT_USER, Path());
    DeleteRegistryTree(HKEY_LOCAL_MACHINE, Path());
}

ScratchSettingsKey::~ScratchSettingsKey()
{
    // SOFTWARE\ZephraneTests itself stays: another test process may be
    // making its own key below it right now.
    for (const HKEY hive : { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE })
        DeleteRegistryTree(hive, Path());
}

std::wstring ScratchSettingsKey::Path(const std::wstring& subkey) const
{
    // Path(L"Sub") on key ...\k4120_2 gives SOFTWARE\...\k4120_2\Sub.
    std::wstring path = L"SOFTWARE\\" + m_settingsKey;
    if (!subkey.empty())
        path += L"\\" + subkey;
    return path;
}

ProductSettingsGuard::ProductSettingsGuard()
{
    // Removes the whole vendor key below SOFTWARE, which is the parent of kSettingsPath, not just
    // kSettingsPath itself.
    DeleteRegistryTree(HKEY_CURRENT_USER, L"SOFTWARE\\korvalis");
    DeleteRegistryTree(HKEY_LOCAL_MACHINE, L"SOFTWARE\\korvalis");
}

ProductSettingsGuard::~ProductSettingsGuard()
{
    DeleteRegistryTree(HKEY_CURRENT_USER, L"SOFTWARE\\korvalis");
    DeleteRegistryTree(HKEY_LOCAL_MACHINE, L"SOFTWARE\\korvalis");
}

bool CreateRegistryKey(HKEY hive, const std::wstring& path)
{
    HKEY key = nullptr;
    // RegCreateKeyExW opens the key if it exists and creates any missing keys along the path, so
    // this succeeds in both cases.
    if (RegCreateKeyExW(hive, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool SetRegistryText(HKEY hive, const std::wstring& path, const std::wstring& name, const std::wstring& value,
                     DWORD type)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(hive, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    LONG result = RegSetValueExW(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

bool SetRegistryDword(HKEY hive, const std::wstring& path, const std::wstring& name, DWORD value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(hive, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    LONG result = RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                 sizeof(value));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

bool SetRegistryBytes(HKEY hive, const std::wstring& path, const std::wstring& name, DWORD type,
                      const std::string& bytes)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(hive, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    // The size is exactly bytes.size(), so a REG_DWORD can be written with 2 or 6 bytes.
    const LONG result = RegSetValueExW(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                       static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

void DeleteRegistryTree(HKEY hive, const std::wstring& path)
{
    // Errors from both calls are ignored, so a key that does not exist is not an error.
    RegDeleteTreeW(hive, path.c_str());
    RegDeleteKeyW(hive, path.c_str());
}

std::optional<DWORD> GetRegistryDword(HKEY hive, const std::wstring& path, const std::wstring& name)
{
    DWORD value = 0, size = sizeof(value), type = 0;
    // RRF_RT_ANY lets every type through, so the type check is what rejects values that are not
    // REG_DWORD; a value longer than 4 bytes makes the call fail.
    if (RegGetValueW(hive, path.c_str(), name.c_str(), RRF_RT_ANY, &type, &value, &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return value;
}

std::optional<std::wstring> GetRegistryText(HKEY hive, const std::wstring& path, const std::wstring& name)
{
    wchar_t buffer[4096] = {};
    // One unit of the buffer is held back, so its zeroed last unit always ends the string; text
    // longer than 4095 units gives std::nullopt.
    DWORD size = sizeof(buffer) - sizeof(wchar_t), type = 0;
    if (RegGetValueW(hive, path.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, buffer, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buffer);
}

} // namespace testing_support
