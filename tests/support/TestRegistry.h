// Registry helpers for tests: scratch keys that are removed afterwards, and
// plain value writes and reads.
#pragma once

#include "foundation/win32/WinApi.h"

#include <optional>
#include <string>

namespace testing_support {

// The parent of every test's scratch key, below SOFTWARE.
constexpr const wchar_t* kTestRootKeyName = L"ZephraneTests";
// The same, from the root of a hive.
constexpr const wchar_t* kTestRootKey = L"SOFTWARE\\ZephraneTests";

// A settings key of its own below SOFTWARE\ZephraneTests in HKCU and HKLM,
// removed from both hives at the end. The shared parent is removed only once
// every test has ended (tests/cleanup).
class ScratchSettingsKey
{
public:
    ScratchSettingsKey();
    ~ScratchSettingsKey();
    ScratchSettingsKey(const ScratchSettingsKey&) = delete;
    ScratchSettingsKey& operator=(const ScratchSettingsKey&) = delete;

    // The key below SOFTWARE, in the form the settings readers take.
    const std::wstring& SettingsKey() const { return m_settingsKey; }
    // "SOFTWARE\" + SettingsKey() [+ "\" + subkey].
    std::wstring Path(const std::wstring& subkey = L"") const;

private:
    std::wstring m_settingsKey;
};

// Removes the product's own settings from both hives now and again at the end,
// for tests that run the real programs.
class ProductSettingsGuard
{
public:
    ProductSettingsGuard();
    ~ProductSettingsGuard();
    ProductSettingsGuard(const ProductSettingsGuard&) = delete;
    ProductSettingsGuard& operator=(const ProductSettingsGuard&) = delete;

    static constexpr const wchar_t* kSettingsPath = L"SOFTWARE\\korvalis\\Korvalis Zephrane 8";
};

bool SetRegistryText(HKEY hive, const std::wstring& path, const std::wstring& name, const std::wstring& value,
                     DWORD type = REG_SZ);
bool SetRegistryDword(HKEY hive, const std::wstring& path, const std::wstring& name, DWORD value);
// A value of the type holding exactly the bytes given, whatever the type's usual size.
bool SetRegistryBytes(HKEY hive, const std::wstring& path, const std::wstring& name, DWORD type,
                      const std::string& bytes);
bool CreateRegistryKey(HKEY hive, const std::wstring& path);
void DeleteRegistryTree(HKEY hive, const std::wstring& path);
std::optional<DWORD> GetRegistryDword(HKEY hive, const std::wstring& path, const std::wstring& name);
std::optional<std::wstring> GetRegistryText(HKEY hive, const std::wstring& path, const std::wstring& name);

} // namespace testing_support
