#include "foundation/system/FileOperationPaths.h"

#include "foundation/system/NativePaths.h"
#include "foundation/system/WindowsVersion.h"
#include "foundation/text/Exception.h"
#include "foundation/text/Localize.h"
#include "foundation/win32/SystemError.h"
#include "foundation/win32/WideText.h"
#include "foundation/win32/WinApi.h"

#include <cwchar>
#include <string>
#include <vector>

namespace vemo {
namespace win32 {

namespace {

const wchar_t kLongPrefix[] = L"\\\\?\\";
const wchar_t kLongNetworkPrefix[] = L"\\\\?\\UNC\\";

bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix)
{
    return text.compare(0, std::wcslen(prefix), prefix) == 0;
}

bool IsDriveLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

String Text(const std::wstring& text)
{
    return FromWideText(text);
}

String SystemErrorMessage(DWORD code)
{
    return GetSystemErrorText(code);
}

bool IsNameOfItself(const std::wstring& name)
{
    return name == L"." || name == L"..";
}

bool EqualIgnoringCase(const std::wstring& left, const std::wstring& right)
{
    return ::CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
                                  static_cast<int>(right.size()), TRUE)
        == CSTR_EQUAL;
}

// The path that the system resolves the open item to, without the long
// prefix; empty when the system cannot tell.
std::wstring ResolvedPathOf(const std::wstring& path)
{
    const FileHandle item(::CreateFileW(SystemPathOf(path).c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (item.get() == INVALID_HANDLE_VALUE)
        return std::wstring();
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    DWORD length = ::GetFinalPathNameByHandleW(item.get(), buffer.data(), static_cast<DWORD>(buffer.size()), 0);
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = ::GetFinalPathNameByHandleW(item.get(), buffer.data(), static_cast<DWORD>(buffer.size()), 0);
    }
    if (length == 0 || length >= buffer.size())
        return std::wstring();
    return WithoutClosingSeparator(WithoutLongPrefix(std::wstring(buffer.data(), length)));
}

// The path without its last name and the separator before it.
std::wstring FolderPartOf(const std::wstring& path)
{
    const std::size_t nameStart = path.find_last_of(L'\\');
    return nameStart == std::wstring::npos ? std::wstring() : path.substr(0, nameStart);
}

// The path of an item of the folder.
std::wstring JoinedPath(const std::wstring& folder, const std::wstring& name)
{
    return !folder.empty() && IsSeparator(folder.back()) ? folder + name : folder + L"\\" + name;
}

// The system's reading of a path is the path expected: as it is, or as the
// system spells that path. The system may spell an item's path as it reads
// the short form, although the item's own names keep their closing dots and
// spaces: Wine's reading drops a closing dot of each folder on the way, and
// the closing dots and spaces of the last name.
bool IsReadAs(const std::wstring& resolved, const std::wstring& expected)
{
    return EqualIgnoringCase(resolved, expected) || EqualIgnoringCase(resolved, FullPathOf(expected));
}

// The system's reading of a path puts the item in the expected path's folder,
// whatever its name.
bool IsReadInFolderOf(const std::wstring& resolved, const std::wstring& expected)
{
    const std::wstring folder = FolderPartOf(resolved);
    return EqualIgnoringCase(folder, FolderPartOf(expected))
        || EqualIgnoringCase(folder, FolderPartOf(FullPathOf(expected)));
}

// The full path that a folder's items are expected under: the folder's own
// path, where the system reads the folder there, else the system's reading
// (the drive that a mapped letter stands for, the long names of short ones).
// Empty when the system cannot tell.
std::wstring ReadingOfFolder(const std::wstring& path)
{
    const std::wstring resolved = ResolvedPathOf(path);
    const std::wstring named = WithoutClosingSeparator(WithoutLongPrefix(path));
    if (!resolved.empty() && IsFullyQualified(named) && IsReadAs(resolved, named))
        return named;
    return resolved;
}

// The item's name is still listed in its folder; a link that names nothing
// any more is listed too, where asking for its attributes would follow it.
bool IsListed(const std::wstring& path)
{
    WIN32_FIND_DATAW entry{};
    const SearchHandle search(::FindFirstFileW(SystemPathOf(WithoutClosingSeparator(path)).c_str(), &entry));
    return search.get() != INVALID_HANDLE_VALUE;
}

bool SameItem(const BY_HANDLE_FILE_INFORMATION& first, const BY_HANDLE_FILE_INFORMATION& second)
{
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh
        && first.nFileIndexLow == second.nFileIndexLow;
}

// The link itself, opened for deletion; an invalid handle where the system
// opens what the link points to instead. Wine follows its host's links
// whatever the flags ask, so that its deletions and moves of a link act on
// the item the link points to.
FileHandle OpenLinkItself(const std::wstring& path)
{
    const std::wstring systemPath = SystemPathOf(path);
    FileHandle link(::CreateFileW(systemPath.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION linkItem{};
    if (link.get() == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(link.get(), &linkItem)
        || (linkItem.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return FileHandle(INVALID_HANDLE_VALUE);
    // Opened the usual way, the link leads to what it points to: that must be another item.
    const FileHandle target(::CreateFileW(systemPath.c_str(), FILE_READ_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION targetItem{};
    if (target.get() != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(target.get(), &targetItem)
        && SameItem(linkItem, targetItem))
        return FileHandle(INVALID_HANDLE_VALUE);
    return link;
}

} // namespace

bool IsLinkAtPath(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(SystemPathOf(WithoutClosingSeparator(path)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool CanActOnLinkItself(const std::wstring& path)
{
    return OpenLinkItself(WithoutClosingSeparator(path)).get() != INVALID_HANDLE_VALUE;
}

bool IsReadWhereNamed(const std::wstring& path)
{
    const std::wstring item = FullPathOf(SystemPathOf(WithoutClosingSeparator(path)));
    const std::size_t nameStart = item.find_last_of(L'\\');
    // A pattern names no one item, and no call that acts on the path expands it.
    if (nameStart == std::wstring::npos || HasWildcards(item))
        return true;
    WIN32_FIND_DATAW entry{};
    const SearchHandle search(::FindFirstFileW(SystemPathOf(item).c_str(), &entry));
    if (search.get() == INVALID_HANDLE_VALUE)
        return true;
    const std::wstring folder = ReadingOfFolder(item.substr(0, nameStart + 1));
    const std::wstring resolved = ResolvedPathOf(item);
    return folder.empty() || resolved.empty() || IsReadAs(resolved, JoinedPath(folder, entry.cFileName));
}

bool CanMoveItemItself(const std::wstring& path)
{
    const std::wstring item = WithoutClosingSeparator(path);
    if (IsLinkAtPath(item))
        return CanActOnLinkItself(item);
    return IsReadWhereNamed(item);
}

void RaiseLinkNotRemovableError(bool isFolder, const String& path)
{
    RaiseDeleteError(isFolder, path,
                     Localize(String("vemo.CSystem.LinkNotRemovable"),
                              String("it is a link, which this system cannot remove without touching what it points to")));
}

namespace {

[[noreturn]] void RaiseLinkStaysError(bool isFolder, const std::wstring& path)
{
    RaiseLinkNotRemovableError(isFolder, Text(WithoutClosingSeparator(path)));
}

// Removes a link as a link, never what it points to. True when it has left
// its place; false when it is not there; the delete error naming the link
// when the system reaches only what it points to, or the link stays.
bool DeleteLinkAtPath(const std::wstring& path, bool isFolder)
{
    {
        FileHandle link = OpenLinkItself(WithoutClosingSeparator(path));
        if (link.get() == INVALID_HANDLE_VALUE) {
            if (!IsListed(path))
                return false;
            RaiseLinkStaysError(isFolder, path);
        }
        // Its one member is the deletion flag (whose name winbase.h renames).
        FILE_DISPOSITION_INFO disposition{TRUE};
        if (!::SetFileInformationByHandle(link.get(), FileDispositionInfo, &disposition, sizeof(disposition)))
            RaiseDeleteError(isFolder, Text(WithoutClosingSeparator(path)), SystemErrorMessage(::GetLastError()));
    }
    if (IsListed(path))
        RaiseLinkStaysError(isFolder, path);
    return true;
}

// One folder of a tree being deleted: knows where the system reads the
// folder, so that an entry read elsewhere (a link that the file system does
// not mark as one) is never deleted through.
class CTreeFolder
{
public:
    // The path ends with a separator. The reading is the full path that the
    // folder's entries are expected under, as its parent found the folder;
    // empty to ask the system.
    CTreeFolder(const std::wstring& path, const std::wstring& reading)
        : m_path(path), m_reading(reading.empty() ? ReadingOfFolder(path) : reading)
    {
    }

    bool DeleteTree() const
    {
        DeleteEntries();
        return DeleteFolderAtPath(Text(m_path));
    }

private:
    // The entry is where its name says: inside this folder. The folder's
    // path is compared as its parent listed it, not as the system reads it
    // alone: the system may spell the folder's own path without its closing
    // dots and spaces, and the paths of the entries in it with them.
    bool Holds(const std::wstring& name) const
    {
        if (m_reading.empty())
            return true;
        const std::wstring resolved = ResolvedPathOf(m_path + name);
        return resolved.empty() || IsReadInFolderOf(resolved, ReadingOf(name));
    }

    // The full path that the entry is expected at; empty where the system
    // cannot tell where this folder is.
    std::wstring ReadingOf(const std::wstring& name) const
    {
        return m_reading.empty() ? std::wstring() : JoinedPath(m_reading, name);
    }

    void DeleteEntries() const
    {
        WIN32_FIND_DATAW entry{};
        const SearchHandle search(::FindFirstFileW(SystemPathOf(m_path + L"*").c_str(), &entry));
        if (search.get() == INVALID_HANDLE_VALUE)
            return;
        do
            DeleteEntry(entry);
        while (::FindNextFileW(search.get(), &entry));
    }

    void DeleteEntry(const WIN32_FIND_DATAW& entry) const
    {
        const std::wstring name(entry.cFileName);
        const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool isLink = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (isFolder && IsNameOfItself(name))
            return;
        const std::wstring path = m_path + name;
        if (!isLink && !Holds(name)) {
            const String message = SystemErrorMessage(ERROR_CANT_RESOLVE_FILENAME);
            if (isFolder)
                RaiseDeleteFolderError(Text(path), message);
            RaiseDeleteFileError(Text(path), message);
        }
        if (isLink)
            DeleteLinkAtPath(path, isFolder);
        else if (isFolder)
            CTreeFolder(path + L"\\", ReadingOf(name)).DeleteTree();
        else
            DeleteFileAtPath(Text(path));
    }

    std::wstring m_path;
    std::wstring m_reading;
};

// One shell delete operation with no window and no dialogs.
template <class Operation, class Char>
int DeleteWithShell(int(WINAPI* run)(Operation*), const Char* names, bool* aborted)
{
    Operation operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = names;
    // FOF_WANTNUKEWARNING: an item that cannot be recycled is deleted for good
    // only after the shell's warning, never silently.
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI | FOF_WANTNUKEWARNING;
    const int result = run(&operation);
    if (aborted != nullptr)
        *aborted = operation.fAnyOperationsAborted != FALSE;
    return result;
}

// A path as the system's conversion of a URI gives it: the long form only
// where the short one would be too long. Paths listed in a tree are used in
// the long form at any length, so that names keep their closing dots.
String ShownPath(const String& path)
{
    const std::wstring wide = ToWideText(path);
    const std::wstring shortForm = WithoutLongPrefix(wide);
    return static_cast<int>(shortForm.size()) < kLongPathLimit ? Text(shortForm) : path;
}

String DeleteErrorText(const char* id, const char* defaultText, const char* placeholder, const String& path,
                       const String& message)
{
    return Localize(String(id), String(defaultText))
        .Replace(String(placeholder), ShownPath(path))
        .Replace(String("%MSG%"), message);
}

} // namespace

std::wstring WithoutLongPrefix(const std::wstring& path)
{
    if (StartsWith(path, kLongNetworkPrefix))
        return L"\\\\" + path.substr(std::wcslen(kLongNetworkPrefix));
    if (StartsWith(path, kLongPrefix))
        return path.substr(std::wcslen(kLongPrefix));
    return path;
}

std::wstring SystemPathOf(const std::wstring& path)
{
    if (static_cast<int>(path.size()) < kLongPathLimit)
        return path;
    return LiteralPathOf(path);
}

std::wstring LiteralPathOf(const std::wstring& path)
{
    if (StartsWith(path, kLongPrefix))
        return path;
    if (StartsWith(path, L"\\\\"))
        return kLongNetworkPrefix + path.substr(2);
    if (IsFullyQualified(path))
        return kLongPrefix + path;
    return path;
}

std::wstring FullPathOf(const std::wstring& path)
{
    DWORD length = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    std::wstring full(length + 1, L'\0');
    length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr);
    if (length == 0 || length >= full.size())
        return path;
    full.resize(length);
    return full;
}

bool IsFullyQualified(const std::wstring& path)
{
    const std::wstring plain = WithoutLongPrefix(path);
    if (StartsWith(plain, L"\\\\"))
        return plain.size() > 2 && !IsSeparator(plain[2]);
    return plain.size() >= 3 && IsDriveLetter(plain[0]) && plain[1] == L':' && IsSeparator(plain[2]);
}

bool IsVolumeRoot(const std::wstring& path)
{
    std::wstring plain = WithoutLongPrefix(path);
    while (!plain.empty() && IsSeparator(plain.back()))
        plain.pop_back();
    if (StartsWith(plain, L"\\\\")) {
        const std::size_t serverEnd = plain.find_first_of(L"\\/", 2);
        return serverEnd == std::wstring::npos || plain.find_first_of(L"\\/", serverEnd + 1) == std::wstring::npos;
    }
    return plain.size() == 2 && IsDriveLetter(plain[0]) && plain[1] == L':';
}

bool NamesVolumeRoot(const std::wstring& path)
{
    return IsVolumeRoot(path) || IsVolumeRoot(FullPathOf(SystemPathOf(path)));
}

std::wstring ShellPathOf(const std::wstring& path)
{
    const std::wstring shortForm = WithoutClosingSeparator(WithoutLongPrefix(path));
    if (shortForm.size() >= MAX_PATH)
        return std::wstring();
    // Without its prefix a name loses its trailing dots and spaces, and "."
    // and ".." climb: the short form must still be read as the same path.
    if (StartsWith(path, kLongPrefix) && FullPathOf(shortForm) != shortForm)
        return std::wstring();
    return shortForm;
}

bool HasWildcards(const std::wstring& path)
{
    const std::wstring plain = WithoutLongPrefix(path);
    return plain.find_first_of(L"*?") != std::wstring::npos;
}

std::wstring WithoutClosingSeparator(const std::wstring& path)
{
    std::wstring result = path;
    while (result.size() > 1 && IsSeparator(result.back()) && !IsVolumeRoot(result.substr(0, result.size() - 1)))
        result.pop_back();
    return result;
}

void RaiseDeleteFileError(const String& path, const String& message)
{
    throw CError(DeleteErrorText("vemo.CSystem.DeleteFileFailed", "Error deleting the file '%FILE%' (%MSG%).",
                                 "%FILE%", path, message));
}

void RaiseDeleteError(bool isFolder, const String& path, const String& message)
{
    if (isFolder)
        RaiseDeleteFolderError(path, message);
    RaiseDeleteFileError(path, message);
}

void RaiseDeleteFolderError(const String& path, const String& message)
{
    throw CError(DeleteErrorText("vemo.CSystem.DeleteFolderFailed", "Error deleting the folder '%FOLDER%' (%MSG%).",
                                 "%FOLDER%", path, message));
}

bool DeleteFileAtPath(const String& path)
{
    const std::wstring systemPath = SystemPathOf(ToWideText(path));
    const DWORD attributes = ::GetFileAttributesW(systemPath.c_str());
    const bool attributesRead = attributes != INVALID_FILE_ATTRIBUTES;
    if (attributesRead)
        ::SetFileAttributesW(systemPath.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    if (::DeleteFileW(systemPath.c_str()))
        return true;
    const DWORD code = ::GetLastError();
    if (attributesRead)
        ::SetFileAttributesW(systemPath.c_str(), attributes);
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        return false;
    RaiseDeleteFileError(path, SystemErrorMessage(code));
}

bool DeleteFolderAtPath(const String& path)
{
    // Removing a link as a folder may remove the empty folder it points to.
    if (IsLinkAtPath(ToWideText(path)))
        return DeleteLinkAtPath(ToWideText(path), true);
    if (::RemoveDirectoryW(SystemPathOf(ToWideText(path)).c_str()))
        return true;
    const DWORD code = ::GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        return false;
    RaiseDeleteFolderError(path, SystemErrorMessage(code));
}

bool DeleteFolderTreeAtPath(const String& path)
{
    std::wstring folder = ToWideText(path);
    if (!IsFullyQualified(folder))
        RaiseDeleteFolderError(path, SystemErrorMessage(ERROR_INVALID_NAME));
    if (IsVolumeRoot(folder))
        RaiseDeleteFolderError(path, SystemErrorMessage(ERROR_ACCESS_DENIED));
    folder = WithoutClosingSeparator(folder);
    const DWORD attributes = ::GetFileAttributesW(SystemPathOf(folder).c_str());
    // The folder named is itself a link: remove the link, keep what it points to.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return DeleteLinkAtPath(folder, true);
    // The entries are deleted by the names the system lists them under: in
    // the short form "keep.txt." would name keep.txt.
    return CTreeFolder(LiteralPathOf(folder) + L"\\", std::wstring()).DeleteTree();
}

bool HasRecycleBin(const std::wstring& path)
{
    const std::wstring systemPath = SystemPathOf(path);
    // Room for the path itself and a volume name, the longest answers there are.
    std::vector<wchar_t> volume(systemPath.size() + MAX_PATH + 2, L'\0');
    if (!::GetVolumePathNameW(systemPath.c_str(), volume.data(), static_cast<DWORD>(volume.size())))
        return false;
    // The shell takes the short form of a drive or share, not "\\?\Volume{...}\".
    const std::wstring plain = WithoutLongPrefix(volume.data());
    const std::wstring root = IsFullyQualified(plain) ? plain : std::wstring(volume.data());
    SHQUERYRBINFO bin{};
    bin.cbSize = sizeof(bin);
    return SUCCEEDED(::SHQueryRecycleBinW(root.c_str(), &bin));
}

int ShellDelete(const String& path, bool* aborted)
{
    // The shell reads a list of names, each ended by a NUL, the list by a second NUL.
    std::wstring names = ToWideText(path);
    names.push_back(L'\0');
    if (IsWindowsNT())
        return DeleteWithShell<SHFILEOPSTRUCTW>(&::SHFileOperationW, names.c_str(), aborted);
    const int size = ::WideCharToMultiByte(CP_ACP, 0, names.c_str(), static_cast<int>(names.size() + 1), nullptr, 0,
                                           nullptr, nullptr);
    std::vector<char> codePageNames(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, names.c_str(), static_cast<int>(names.size() + 1), codePageNames.data(), size,
                          nullptr, nullptr);
    return DeleteWithShell<SHFILEOPSTRUCTA>(&::SHFileOperationA, codePageNames.data(), aborted);
}

} // namespace win32
} // namespace vemo
