// The system object's user folders with their fallbacks, and opening a URI
// with the shell.
#include "foundation/system/System.h"

#include "foundation/system/FileURIPath.h"
#include "foundation/system/NativePaths.h"
#include "foundation/system/ShellFolders.h"
#include "foundation/system/WindowsVersion.h"
#include "foundation/text/Exception.h"
#include "foundation/text/ObjectError.h"
#include "foundation/win32/RegistryValueStore.h"
#include "foundation/win32/SystemError.h"
#include "foundation/win32/WideText.h"

#include <string>

namespace vemo {
namespace win32 {

namespace {

const char kShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

constexpr int kDocumentsFolder = 5;
constexpr int kLocalAppDataFolder = 28;
constexpr int kDesktopFolder = 16;

// The CSIDL of a folder kind of GetPersonalFolder; -1 outside the kinds.
int FolderOfKind(int kind)
{
    static const int kFolders[] = {kDocumentsFolder, 13, 14, 39, kDocumentsFolder, 54};
    return kind >= 0 && kind < static_cast<int>(sizeof(kFolders) / sizeof(kFolders[0])) ? kFolders[kind] : -1;
}

// The value of the "Shell Folders" key; null when it is missing.
String ShellFolderValue(const char* name)
{
    return ReadRegistryString(HKEY_CURRENT_USER, String(kShellFoldersKey), String(name), String(null));
}

// The URI of a folder path read from the registry; null for a null or empty text.
P<IURI> FolderURIOfValue(const String& value)
{
    std::wstring path = ToWideText(value);
    if (path.empty())
        return P<IURI>();
    if (path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
    return URIFromNativePath(FromWideText(path));
}

// The last resort of the folder queries: the 9x line keeps its user files
// on the first fixed drive, the NT line has no such place.
P<IURI> FolderOfLastResort()
{
    return IsWindowsNT() ? P<IURI>() : GetFirstFixedDrive();
}

bool IsSchemeOf(const IURI& uri, const char* scheme)
{
    return uri.IsScheme(String(scheme));
}

} // namespace

String ReadRegistryString(HKEY root, const String& keyPath, const String& valueName, const String& defaultText)
{
    try {
        const P<IValueStore> store = CRegistryValueStore::Create(root, keyPath, kValueStoreRead);
        const String value = store->GetString(valueName, String(null), nullptr);
        return value->IsNull() ? defaultText : value;
    } catch (const CException&) {
        return defaultText;
    }
}

P<IURI> GetFirstFixedDrive()
{
    const DWORD drives = ::GetLogicalDrives();
    for (int letter = 'C' - 'A'; letter < 26; ++letter) {
        if ((drives & (1u << letter)) == 0)
            continue;
        const wchar_t root[] = {static_cast<wchar_t>(L'A' + letter), L':', L'\\', L'\0'};
        if (::GetDriveTypeW(root) == DRIVE_FIXED)
            return URIFromNativePath(FromWideText(root));
    }
    return P<IURI>();
}

P<IURI> CSystem::GetLocalAppDataFolder()
{
    if (P<IURI> folder = GetSpecialFolder(kLocalAppDataFolder))
        return folder;
    String value = ShellFolderValue("Local AppData");
    if (value->IsNull())
        value = ShellFolderValue("AppData");
    if (P<IURI> folder = FolderURIOfValue(value))
        return folder;
    return FolderOfLastResort();
}

P<IURI> CSystem::GetDesktopFolder()
{
    if (P<IURI> folder = GetSpecialFolder(kDesktopFolder))
        return folder;
    return FolderURIOfValue(ShellFolderValue("Desktop"));
}

P<IURI> CSystem::GetPersonalFolder(int kind)
{
    const int folderOfKind = FolderOfKind(kind);
    if (folderOfKind != -1) {
        if (P<IURI> folder = GetSpecialFolder(folderOfKind))
            return folder;
    }
    if (folderOfKind != kDocumentsFolder) {
        if (P<IURI> folder = GetSpecialFolder(kDocumentsFolder))
            return folder;
    }
    if (P<IURI> folder = FolderURIOfValue(ShellFolderValue("Personal")))
        return folder;
    return FolderOfLastResort();
}

void CSystem::OpenWithShell(const P<IURI>& uri)
{
    // Web pages, mail and folders only: the shell would run a program file
    // or a script, and hand other schemes to whatever handler claims them.
    const bool isWeb = uri && (IsSchemeOf(*uri, "http") || IsSchemeOf(*uri, "https") || IsSchemeOf(*uri, "mailto"));
    const bool isFolder = uri && IsSchemeOf(*uri, "file") && FolderExists(uri);
    if (!isWeb && !isFolder)
        throw CInvalidArgError(String("uri"), String("OpenWithShell"), this);
    const std::wstring target = ToWideText(isFolder ? FilePathFromURI(*this, *uri) : uri->ToString());
    ::SetLastError(ERROR_SUCCESS);
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32)
        return;
    const DWORD code = ::GetLastError();
    RaiseSystemError(code != ERROR_SUCCESS ? code : static_cast<DWORD>(result), String(null), uri.Get());
}

} // namespace win32
} // namespace vemo
