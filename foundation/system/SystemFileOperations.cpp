// The system object's file and folder operations: tests, size, moves and
// copies, deletion and recycling, folder creation and unique names.
#include "foundation/system/System.h"

#include "foundation/services/MersenneTwisterRandomNumberGenerator.h"
#include "foundation/system/FileOperationPaths.h"
#include "foundation/system/FileURIPath.h"
#include "foundation/text/Localize.h"
#include "foundation/text/ObjectError.h"
#include "foundation/uri/FileURIGuard.h"
#include "foundation/uri/URIError.h"
#include "foundation/uri/URIObject.h"
#include "foundation/win32/SystemError.h"
#include "foundation/win32/WideText.h"

#include <cstdio>
#include <string>

namespace vemo {
namespace win32 {

namespace {

constexpr int kUniqueNameAttempts = 10000;

bool IsExistsError(DWORD code)
{
    return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
}


bool IsFileReference(const P<IURI>& uri)
{
    return uri && !uri->IsEmpty() && (!uri->HasScheme() || uri->IsScheme(String("file")));
}

String TextOf(const P<IURI>& uri)
{
    return uri ? uri->ToString() : String(null);
}

[[noreturn]] void RaiseMoveError(const char* id, const char* defaultText, const P<IURI>& source,
                                 const P<IURI>& destination)
{
    throw CFileError(Localize(String(id), String(defaultText))
                         .Replace(String("%SRC%"), TextOf(source))
                         .Replace(String("%DEST%"), TextOf(destination)));
}

[[noreturn]] void RaiseMoveFileError(const P<IURI>& source, const P<IURI>& destination)
{
    RaiseMoveError("vemo.CSystem.MoveFileFailed", "Error moving file '%SRC%' to '%DEST%'.", source, destination);
}

[[noreturn]] void RaiseMoveFolderError(const P<IURI>& source, const P<IURI>& destination)
{
    RaiseMoveError("vemo.CSystem.MoveFolderFailed", "Error moving folder '%SRC%' to '%DEST%'.", source,
                   destination);
}

[[noreturn]] void RaiseCreateFolderError(const P<IURI>& uri, DWORD code)
{
    throw CError(Localize(String("vemo.CSystem.CreateFolderFailed"), String("Error creating the folder '%DIR%' (%MSG%)."))
                     .Replace(String("%DIR%"), TextOf(uri))
                     .Replace(String("%MSG%"), GetSystemErrorText(code)));
}

// The native paths of a move or copy; raises CInvalidArgError when either
// URI names no file.
struct TransferPaths
{
    std::wstring source;
    std::wstring destination;
};

TransferPaths PathsToTransfer(ISystem& system, const P<IURI>& source, const P<IURI>& destination)
{
    TransferPaths paths;
    if (source)
        paths.source = ToWideText(FilePathFromURI(system, *source));
    if (destination)
        paths.destination = ToWideText(FilePathFromURI(system, *destination));
    if (paths.source.empty() || paths.destination.empty())
        throw CInvalidArgError();
    return paths;
}

bool MoveItem(const std::wstring& source, const std::wstring& destination, DWORD flags)
{
    return ::MoveFileExW(SystemPathOf(source).c_str(), SystemPathOf(destination).c_str(), flags) != FALSE;
}

// The full path, without long prefix and closing separator, for comparing
// where two folders are.
std::wstring ComparablePath(const std::wstring& path)
{
    std::wstring full = WithoutClosingSeparator(WithoutLongPrefix(FullPathOf(SystemPathOf(path))));
    if (!full.empty())
        ::CharUpperBuffW(&full[0], static_cast<DWORD>(full.size()));
    return full;
}

// One of the two folders is the other or lies inside it.
bool AreNested(const std::wstring& first, const std::wstring& second)
{
    const std::wstring outer = ComparablePath(first);
    const std::wstring inner = ComparablePath(second);
    const auto contains = [](const std::wstring& folder, const std::wstring& path) {
        if (folder.empty() || path.compare(0, folder.size(), folder) != 0)
            return false;
        return path.size() == folder.size() || path[folder.size()] == L'\\' || folder.back() == L'\\';
    };
    return contains(outer, inner) || contains(inner, outer);
}

bool IsFolderAtPath(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(SystemPathOf(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A folder move that leaves the destination's former contents where they were
// set aside. Unlike the move errors, the error's URI names what holds them,
// so the caller can tell this case from a move in which nothing changed.
[[noreturn]] void RaiseOldContentsError(ISystem& system, const char* id, const char* defaultText,
                                        const P<IURI>& source, const P<IURI>& destination,
                                        const std::wstring& aside, bool asideIsFolder, const String& reason)
{
    const std::wstring shown = WithoutLongPrefix(aside);
    const P<IURI> old = system.URIFromPath(FromWideText(asideIsFolder ? shown + L"\\" : shown));
    throw CFileError(Localize(String(id), String(defaultText))
                         .Replace(String("%SRC%"), TextOf(source))
                         .Replace(String("%DEST%"), TextOf(destination))
                         .Replace(String("%OLD%"), FromWideText(shown))
                         .Replace(String("%MSG%"), reason),
                     old.Get());
}

// The old destination of a folder move, once the source has taken its place.
// What cannot be deleted stays where it was set aside, and the error says
// that the move happened and where the old contents are: a move error would
// tell the caller that nothing had moved.
void DeleteSetAside(ISystem& system, const P<IURI>& source, const P<IURI>& destination, const std::wstring& aside)
{
    const bool isFolder = IsFolderAtPath(aside);
    try {
        if (isFolder)
            DeleteFolderTreeAtPath(FromWideText(aside));
        else
            DeleteFileAtPath(FromWideText(aside));
    } catch (const CError& error) {
        RaiseOldContentsError(system, "vemo.CSystem.MoveFolderOldContentsLeft",
                              "The folder '%SRC%' was moved to '%DEST%', but the former contents of the "
                              "destination could not be deleted and are left in '%OLD%'. %MSG%",
                              source, destination, aside, isFolder, error.GetDescription());
    }
}

// The old destination of a folder move whose source could not take its place.
// It goes back; when it cannot, nothing is in the destination's place (under
// Wine, setting aside a link to a folder moves the folder it names and leaves
// the link dangling), and the error says where the old contents are now.
void PutSetAsideBack(ISystem& system, const P<IURI>& source, const P<IURI>& destination, const std::wstring& aside,
                     const std::wstring& to)
{
    if (MoveItem(aside, to, 0))
        return;
    const String reason = GetSystemErrorText(::GetLastError());
    RaiseOldContentsError(system, "vemo.CSystem.MoveFolderOldContentsAside",
                          "The folder '%SRC%' could not be moved to '%DEST%', and the former contents of the "
                          "destination could not be put back: they are now in '%OLD%'. %MSG%",
                          source, destination, aside, IsFolderAtPath(aside), reason);
}

// A free name beside the path (same folder, so a rename never copies data).
std::wstring NameBeside(const std::wstring& path)
{
    for (int attempt = 0; attempt < kUniqueNameAttempts; ++attempt) {
        wchar_t number[16] = {};
        std::swprintf(number, 16, L"~%08X", GetRandomNumberGenerator()->NextUInt32());
        const std::wstring candidate = path + number;
        if (::GetFileAttributesW(SystemPathOf(candidate).c_str()) == INVALID_FILE_ATTRIBUTES
            && ::GetLastError() == ERROR_FILE_NOT_FOUND)
            return candidate;
    }
    return std::wstring();
}

// prefix + eight upper-case hexadecimal digits + suffix (+ "/" for a folder),
// resolved against the folder URI.
P<IURI> UniqueNameIn(const P<IURI>& folder, const String& prefix, const String& suffix, bool asFolder)
{
    wchar_t number[16] = {};
    std::swprintf(number, 16, L"%08X", GetRandomNumberGenerator()->NextUInt32());
    std::wstring name = ToWideText(prefix) + number + ToWideText(suffix);
    if (asFolder)
        name += L'/';
    P<IURI> uri = CURI::Create(String(null), FromWideText(name));
    uri->Resolve(*folder);
    return uri;
}

String UniqueNameErrorText(bool asFolder)
{
    const String text = asFolder ? Localize(String("vemo.CSystem.CreateUniqueFolderFailed"),
                                            String("Error creating unique folder name."))
                                 : Localize(String("vemo.CSystem.CreateUniqueFileFailed"),
                                            String("Error creating unique file name."));
    return text + " %ERRORDESC%";
}

[[noreturn]] void RaiseUniqueNameError(DWORD code, bool asFolder)
{
    RaiseSystemError(code, UniqueNameErrorText(asFolder));
}

bool HoldsSeparator(const String& text)
{
    return !text->IsNull() && !text->FindAny(CharSet<char>{"/\\", -1}).IsNone();
}

// The new item is made directly in the folder named, or not at all: a
// separator in the prefix or suffix would lead the name into another folder
// (the prefix "../" beside it, "/" to the root of the drive), and a URI of no
// native path (an empty one, "file:") would name the current folder, which no
// other call takes it for. A folder that the guard refuses raises its error.
void RefuseUniqueNameParts(ISystem& system, const P<IURI>& folder, const String& prefix, const String& suffix,
                           bool asFolder)
{
    if (!folder)
        throw CInvalidArgError(String("folder"));
    if (ToWideText(FilePathFromURI(system, *folder)).empty() || HoldsSeparator(prefix) || HoldsSeparator(suffix))
        RaiseUniqueNameError(ERROR_INVALID_NAME, asFolder);
}

// Makes a new empty file, or a folder; fails for a name that is taken.
bool CreateNewItem(const std::wstring& path, bool asFolder)
{
    if (asFolder)
        return ::CreateDirectoryW(path.c_str(), nullptr) != FALSE;
    const FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.get() != INVALID_HANDLE_VALUE;
}

// A file or folder of a name not taken before, made in the folder; only a
// taken name is tried again.
P<IURI> CreateUniqueItem(ISystem& system, const P<IURI>& folder, const String& prefix, const String& suffix,
                         bool asFolder)
{
    RefuseUniqueNameParts(system, folder, prefix, suffix, asFolder);
    DWORD code = ERROR_ALREADY_EXISTS;
    for (int attempt = 0; attempt < kUniqueNameAttempts && IsExistsError(code); ++attempt) {
        P<IURI> uri = UniqueNameIn(folder, prefix, suffix, asFolder);
        // The folder passed the guard: what it refuses now is the name.
        if (IsMisleadingFileURI(*uri))
            RaiseUniqueNameError(ERROR_INVALID_NAME, asFolder);
        if (CreateNewItem(ToWideText(FilePathFromURI(system, *uri)), asFolder))
            return uri;
        code = ::GetLastError();
    }
    RaiseUniqueNameError(code, asFolder);
}

// The native path of a URI that a deletion may act on; null for a URI that
// names no file.
String PathToDelete(ISystem& system, const P<IURI>& uri)
{
    if (!IsFileReference(uri))
        return String(null);
    return FilePathFromURI(system, *uri);
}

// The delete error with the shell's own result as the reason.
[[noreturn]] void RaiseShellError(bool isFolder, const String& shownPath, int result)
{
    wchar_t message[48] = {};
    std::swprintf(message, 48, L"shell error %d", result);
    RaiseDeleteError(isFolder, shownPath, FromWideText(message));
}

// The native path of an item that may be recycled: one fully named item that
// is not a volume's root. Raises the delete error otherwise.
std::wstring PathToRecycle(ISystem& system, const P<IURI>& uri, bool isFolder, const String& shownPath)
{
    const std::wstring path = uri ? ToWideText(FilePathFromURI(system, *uri)) : std::wstring();
    // The shell would expand wildcards and resolve a relative name against
    // whatever folder is current: only one fully named item goes.
    if (!uri || !IsFullyQualified(path) || HasWildcards(path))
        RaiseDeleteError(isFolder, shownPath, GetSystemErrorText(ERROR_INVALID_NAME));
    // The shell may report a root recycled and leave it where it is, or move
    // a whole volume into the bin: a root is refused as a recursive delete
    // refuses it.
    if (NamesVolumeRoot(path))
        RaiseDeleteError(isFolder, shownPath, GetSystemErrorText(ERROR_ACCESS_DENIED));
    return path;
}

// Why the shell cannot take the path whole (ShellPathOf gives none): it is
// too long, or its short form names another item.
String ShellRefusalText(const std::wstring& path)
{
    if (WithoutClosingSeparator(WithoutLongPrefix(path)).size() < MAX_PATH)
        return GetSystemErrorText(ERROR_INVALID_NAME);
    return Localize(String("vemo.CSystem.PathTooLongToRecycle"), String("the path is too long for the recycle bin"));
}

// Sends one file or folder to the recycle bin; false when it is gone although
// the shell reported a failure. True only when the item has left its place:
// the shell's success alone does not say that the named item went.
bool RecycleItem(ISystem& system, const P<IURI>& uri, bool isFolder)
{
    const String shownPath = uri ? system.PathFromURI(uri, true) : String(null);
    const std::wstring path = PathToRecycle(system, uri, isFolder, shownPath);
    // Where the shell would reach only what a link points to, it would put
    // that in the bin and leave the link.
    if (IsLinkAtPath(path) && !CanActOnLinkItself(path))
        RaiseLinkNotRemovableError(isFolder, shownPath);
    const auto exists = [&] { return isFolder ? system.FolderExists(uri) : system.FileExists(uri); };
    // Nothing to recycle: the shell would only warn that it cannot recycle it.
    if (!exists())
        return false;
    // A path the shell cannot take whole, it cuts short at a folder and
    // recycles what is named there, or asks about it in a dialog that no one
    // may be there to answer: the item stays.
    const std::wstring shellPath = ShellPathOf(path);
    if (shellPath.empty())
        RaiseDeleteError(isFolder, shownPath, ShellRefusalText(path));
    // Without a bin the shell could only delete for good, after a warning
    // that no one may be there to answer: the item stays.
    if (!HasRecycleBin(path))
        RaiseDeleteError(isFolder, shownPath,
                         Localize(String("vemo.CSystem.NoRecycleBin"), String("no recycle bin takes items from this drive")));
    bool aborted = false;
    // The shell takes a folder by its name, which ShellPathOf gives without
    // the closing separator: with it the shell reports success and leaves the
    // folder where it is.
    const int result = ShellDelete(FromWideText(shellPath), &aborted);
    if (result == 0 && !aborted) {
        if (!exists())
            return true;
        RaiseDeleteError(isFolder, shownPath,
                         Localize(String("vemo.CSystem.RecycledItemStayed"),
                                  String("the shell reported it recycled, but it is still there")));
    }
    if (!exists())
        return false;
    RaiseShellError(isFolder, shownPath, result == 0 ? ERROR_CANCELLED : result);
}

} // namespace

bool CSystem::FileExists(const P<IURI>& uri)
{
    // A refused URI names no item that could be there.
    const std::wstring path = uri ? ToWideText(FilePathFromURIOrNull(*this, *uri)) : std::wstring();
    if (path.empty())
        return false;
    const DWORD share = IsWinNT() ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE
                                  : FILE_SHARE_READ | FILE_SHARE_WRITE;
    const FileHandle file(::CreateFileW(path.c_str(), 0, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.get() != INVALID_HANDLE_VALUE;
}

bool CSystem::FolderExists(const P<IURI>& uri)
{
    std::wstring path = uri ? ToWideText(FilePathFromURIOrNull(*this, *uri)) : std::wstring();
    // A refused URI, or another scheme has no native path; it would otherwise name the current drive's root.
    if (path.empty())
        return false;
    if (path.compare(0, 4, L"\\\\?\\") == 0) {
        if (path.back() == L'\\' && path.compare(path.size() - 2, 2, L":\\") != 0)
            path.pop_back();
    } else {
        if (path.back() != L'\\' && path.back() != L'/')
            path += L'\\';
        path += L'.';
    }
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::uint64_t CSystem::GetFileSize(const P<IURI>& uri)
{
    const std::wstring path = uri ? ToWideText(FilePathFromURI(*this, *uri)) : std::wstring();
    // The attributes of exactly this name: a search would expand "*" and "?".
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (path.empty() || !::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        throw CFileNotFoundError(uri.Get());
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void CSystem::MoveFile(const P<IURI>& source, const P<IURI>& destination, bool overwrite)
{
    const TransferPaths paths = PathsToTransfer(*this, source, destination);
    const std::wstring& sourcePath = paths.source;
    const std::wstring& destinationPath = paths.destination;
    // A link moves as a link or not at all: where the system would move what
    // it points to instead, nothing moves. Nor is a link copied to another
    // drive, which would copy what it points to.
    if (!CanMoveItemItself(sourcePath))
        RaiseMoveFileError(source, destination);
    // One call replaces the destination, so a failed move leaves both files as they were.
    DWORD flags = IsLinkAtPath(sourcePath) ? 0 : MOVEFILE_COPY_ALLOWED;
    if (overwrite)
        flags |= MOVEFILE_REPLACE_EXISTING;
    if (MoveItem(sourcePath, destinationPath, flags))
        return;
    const DWORD attributes = ::GetFileAttributesW(SystemPathOf(destinationPath).c_str());
    const bool readOnlyDestination = overwrite && attributes != INVALID_FILE_ATTRIBUTES
        && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == FILE_ATTRIBUTE_READONLY;
    if (readOnlyDestination) {
        // A read-only file is replaced as well; it keeps its attribute if the move still fails.
        ::SetFileAttributesW(SystemPathOf(destinationPath).c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
        if (MoveItem(sourcePath, destinationPath, flags))
            return;
        ::SetFileAttributesW(SystemPathOf(destinationPath).c_str(), attributes);
    }
    RaiseMoveFileError(source, destination);
}

void CSystem::MoveFolder(const P<IURI>& source, const P<IURI>& destination, bool overwrite)
{
    const TransferPaths paths = PathsToTransfer(*this, source, destination);
    const std::wstring& sourcePath = paths.source;
    const std::wstring& destinationPath = paths.destination;
    // A folder cannot move into itself, and replacing a folder that holds the
    // source would delete the source with it.
    if (AreNested(sourcePath, destinationPath))
        RaiseMoveFolderError(source, destination);
    // A link moves as a link or not at all: where the system would move what
    // it points to instead, nothing moves.
    if (!CanMoveItemItself(sourcePath))
        RaiseMoveFolderError(source, destination);
    const std::wstring from = WithoutClosingSeparator(sourcePath);
    const std::wstring to = WithoutClosingSeparator(destinationPath);
    if (MoveItem(from, to, 0))
        return;
    if (!overwrite || !IsExistsError(::GetLastError()))
        RaiseMoveFolderError(source, destination);
    // A link in the destination's place goes aside as a link or not at all:
    // where the system would move what it points to instead, nothing moves.
    if (!CanMoveItemItself(to))
        RaiseMoveFolderError(source, destination);
    // The old destination steps aside until the source is in its place, and
    // comes back if the move fails.
    const std::wstring aside = NameBeside(to);
    if (aside.empty() || !MoveItem(to, aside, 0))
        RaiseMoveFolderError(source, destination);
    if (!MoveItem(from, to, 0)) {
        PutSetAsideBack(*this, source, destination, aside, to);
        RaiseMoveFolderError(source, destination);
    }
    DeleteSetAside(*this, source, destination, aside);
}

void CSystem::CopyFile(const P<IURI>& source, const P<IURI>& destination, bool overwrite)
{
    const TransferPaths paths = PathsToTransfer(*this, source, destination);
    if (!::CopyFileW(SystemPathOf(paths.source).c_str(), SystemPathOf(paths.destination).c_str(),
                     overwrite ? FALSE : TRUE))
        RaiseMoveFileError(source, destination);
}

bool CSystem::DeleteFile(const P<IURI>& uri)
{
    const String path = PathToDelete(*this, uri);
    return !ToWideText(path).empty() && DeleteFileAtPath(path);
}

bool CSystem::DeleteFolder(const P<IURI>& uri)
{
    const String path = PathToDelete(*this, uri);
    return !ToWideText(path).empty() && DeleteFolderAtPath(path);
}

bool CSystem::DeleteFolderTree(const P<IURI>& uri)
{
    const String path = PathToDelete(*this, uri);
    return !path->IsNull() && DeleteFolderTreeAtPath(path);
}

bool CSystem::RecycleFile(const P<IURI>& uri)
{
    return RecycleItem(*this, uri, false);
}

bool CSystem::RecycleFolder(const P<IURI>& uri)
{
    return RecycleItem(*this, uri, true);
}

void CSystem::CreateFolder(const P<IURI>& uri, bool failIfExists)
{
    if (!uri)
        RaiseCreateFolderError(uri, ERROR_INVALID_NAME);
    const std::wstring path = WithoutClosingSeparator(ToWideText(FilePathFromURI(*this, *uri)));
    // Every folder on the way first; whether they could be made shows in the last step.
    for (std::size_t at = path.find_first_of(L"\\/"); at != std::wstring::npos; at = path.find_first_of(L"\\/", at + 1))
        ::CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
    if (::CreateDirectoryW(path.c_str(), nullptr))
        return;
    const DWORD code = ::GetLastError();
    if (code != ERROR_ALREADY_EXISTS || failIfExists)
        RaiseCreateFolderError(uri, code);
    // Something is there already: it has to be a folder.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        RaiseCreateFolderError(uri, code);
}

P<IURI> CSystem::CreateUniqueFile(const P<IURI>& folder, const String& prefix, const String& suffix)
{
    return CreateUniqueItem(*this, folder, prefix, suffix, false);
}

P<IURI> CSystem::CreateUniqueFolder(const P<IURI>& folder, const String& prefix, const String& suffix)
{
    return CreateUniqueItem(*this, folder, prefix, suffix, true);
}

P<IURI> CSystem::CreateTempFile(const String& prefix, const String& suffix)
{
    return CreateUniqueFile(GetTempFolder(), prefix, suffix);
}

P<IURI> CSystem::CreateTempFolder(const String& prefix, const String& suffix)
{
    return CreateUniqueFolder(GetTempFolder(), prefix, suffix);
}

} // namespace win32
} // namespace vemo
