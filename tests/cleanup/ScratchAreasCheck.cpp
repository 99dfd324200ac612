// Runs after every test that uses the shared scratch areas: names what the
// tests left below them, removes it and the shared parents, and ends with 1
// when anything was left.
#include "foundation/win32/WinApi.h"

#include "tests/support/TempFolder.h"
#include "tests/support/TestRegistry.h"

#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using testing_support::DeleteRegistryTree;
using testing_support::kTempFolderPrefix;
using testing_support::kTestRootKey;
using testing_support::RemoveFolderTree;
using testing_support::WideToUtf8;

// The maker's level of the shell tests' user data folders (TestTolvexApp).
constexpr const wchar_t* kMakerName = L"ZephraneTests";

// Names of the subkeys, then of the values, of a key; empty when it is missing.
std::vector<std::wstring> EntriesOfKey(HKEY hive, const wchar_t* path)
{
    std::vector<std::wstring> entries;
    HKEY key = nullptr;
    if (RegOpenKeyExW(hive, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return entries;
    wchar_t name[16384];
    for (DWORD index = 0;; ++index) {
        DWORD length = 16384;
        if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        entries.push_back(std::wstring(name) + L"\\");
    }
    for (DWORD index = 0;; ++index) {
        DWORD length = 16384;
        if (RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        entries.push_back(L"value \"" + std::wstring(name) + L"\"");
    }
    RegCloseKey(key);
    return entries;
}

// Names every entry of a folder whose name begins with the prefix.
std::vector<std::wstring> EntriesOfFolder(const std::wstring& folder, const std::wstring& prefix)
{
    std::vector<std::wstring> entries;
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileW((folder + L"\\" + prefix + L"*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..")
            entries.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return entries;
}

std::wstring KnownFolder(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE);
    return path;
}

std::wstring TempFolderPath()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetTempPathW(MAX_PATH, path);
    // Without its closing backslash.
    return std::wstring(path, length > 0 ? length - 1 : 0);
}

int g_leftovers = 0;

void ReportLeftover(const std::wstring& where, const std::wstring& what)
{
    ++g_leftovers;
    std::printf("left behind: %s\\%s\n", WideToUtf8(where).c_str(), WideToUtf8(what).c_str());
}

void ClearTestRootKey(HKEY hive, const wchar_t* hiveName)
{
    for (const std::wstring& entry : EntriesOfKey(hive, kTestRootKey))
        ReportLeftover(std::wstring(hiveName) + L"\\" + kTestRootKey, entry);
    DeleteRegistryTree(hive, kTestRootKey);
}

// The shared maker's level itself, and the folders of the tests that name
// their product after it with a process number of their own.
void ClearMakerFolders(const std::wstring& appData)
{
    for (const std::wstring& entry : EntriesOfFolder(appData + L"\\" + kMakerName, L""))
        ReportLeftover(appData + L"\\" + kMakerName, entry);
    RemoveFolderTree(appData + L"\\" + kMakerName);
    for (const std::wstring& entry : EntriesOfFolder(appData, std::wstring(kMakerName) + L" ")) {
        ReportLeftover(appData, entry);
        RemoveFolderTree(appData + L"\\" + entry);
    }
}

void ClearTemporaryFolders(const std::wstring& temp)
{
    for (const std::wstring& entry : EntriesOfFolder(temp, kTempFolderPrefix)) {
        ReportLeftover(temp, entry);
        RemoveFolderTree(temp + L"\\" + entry);
        DeleteFileW((temp + L"\\" + entry).c_str());
    }
}

} // namespace

int main()
{
    ClearTestRootKey(HKEY_CURRENT_USER, L"HKCU");
    ClearTestRootKey(HKEY_LOCAL_MACHINE, L"HKLM");
    ClearMakerFolders(KnownFolder(CSIDL_APPDATA));
    ClearTemporaryFolders(TempFolderPath());
    std::printf("%d items were left behind by the tests\n", g_leftovers);
    return g_leftovers == 0 ? 0 : 1;
}
