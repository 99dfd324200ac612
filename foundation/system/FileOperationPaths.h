// The native-path side of the system object's file and folder operations:
// deleting at a path, recycling through the shell, and the path tests that
// keep the destructive operations inside what the caller named.
#pragma once

#include "foundation/text/String.h"
#include "foundation/win32/WinApi.h"

#include <memory>
#include <string>
#include <type_traits>

namespace vemo {
namespace win32 {

struct FileHandleClose
{
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
// An open file or folder, closed when the owner goes; compare with INVALID_HANDLE_VALUE.
using FileHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, FileHandleClose>;

struct SearchHandleClose
{
    void operator()(HANDLE handle) const
    {
        if (handle != INVALID_HANDLE_VALUE)
            ::FindClose(handle);
    }
};
// A FindFirstFileW search, closed when the owner goes; compare with INVALID_HANDLE_VALUE.
using SearchHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, SearchHandleClose>;

// Clears the read-only attribute and deletes the file. False when the file or
// its folder is not there; any other failure puts the attributes back and
// raises the delete-file error naming the path.
bool DeleteFileAtPath(const String& path);
// Removes an empty folder, or a link to a folder as a link, never what it
// points to. False when it is not there; any other failure, and a link that
// the system cannot remove alone, raises the delete-folder error.
bool DeleteFolderAtPath(const String& path);
// The item is a link (a symbolic link or a junction), whatever it points to.
bool IsLinkAtPath(const std::wstring& path);
// The system can remove or move the link itself. Not so under Wine, which
// follows its host's links whatever the flags ask: there removing or moving a
// link acts on what it points to.
bool CanActOnLinkItself(const std::wstring& path);
// The system reads the path as the item it names: in the folder the path
// names, under the name that folder lists. Not so for a link that the
// system follows without marking it as one (under Wine a link to a file):
// acting on the path acts on what the link points to. True where the system
// cannot tell, or nothing is there.
bool IsReadWhereNamed(const std::wstring& path);
// A move or rename of the path moves the item it names: no link, or a link
// that the system moves as a link. False where the system would move what a
// link points to instead.
bool CanMoveItemItself(const std::wstring& path);
// Deletes the folder and everything below it. A link inside the tree (a
// symbolic link or a junction) is removed itself and never followed, or
// left with the delete error naming it where the system cannot remove it
// alone; so is a folder named that is itself a link. An entry
// that the system resolves to a place outside its folder is refused with the
// delete error. The path must be fully qualified and not the root of a drive
// or share (else the delete-folder error); a missing separator at its end is
// supplied. False when the folder is not there.
bool DeleteFolderTreeAtPath(const String& path);
// Whether the recycle bin of the volume that holds the path can take items:
// the shell answers for that volume's bin. False where there is none (a
// network or removable volume, or under Wine a user with no trash folder),
// where the shell would delete for good.
bool HasRecycleBin(const std::wstring& path);
// Sends the item to the recycle bin without dialogs, except the shell's
// warning when the item can only be deleted for good; the shell's result (0
// on success, also when the user declined that warning: see aborted). Ask
// HasRecycleBin first: with no one to answer, the warning waits for ever.
int ShellDelete(const String& path, bool* aborted);

// The delete errors: "%FILE%" / "%FOLDER%" is the path, "%MSG%" the message.
[[noreturn]] void RaiseDeleteFileError(const String& path, const String& message);
[[noreturn]] void RaiseDeleteFolderError(const String& path, const String& message);
[[noreturn]] void RaiseDeleteError(bool isFolder, const String& path, const String& message);
// The delete error for a link that the system cannot remove or move without
// acting on what it points to (see CanActOnLinkItself).
[[noreturn]] void RaiseLinkNotRemovableError(bool isFolder, const String& path);

// The path with "\\?\" (drive) or "\\?\UNC\" (network) in front once it is
// as long as the system's short-path limit allows; shorter paths and paths
// that have no long form are returned as they are.
std::wstring SystemPathOf(const std::wstring& path);
// The long form of a fully qualified path at any length, which the system
// reads by its names exactly as they are written (no trimmed dots or spaces);
// other paths are returned as they are. For names listed by the system.
std::wstring LiteralPathOf(const std::wstring& path);
// The path without "\\?\" or "\\?\UNC\" (which becomes "\\").
std::wstring WithoutLongPrefix(const std::wstring& path);
// The full path that the system reads the path as (dot segments, trailing
// dots and spaces, relative names resolved); the path itself when the system
// cannot tell.
std::wstring FullPathOf(const std::wstring& path);
// "C:\..." or "\\server\share..." (also in the long forms); not "C:x",
// "\x" or a relative path.
bool IsFullyQualified(const std::wstring& path);
// "C:\", "\\server\share\" and their long forms, with or without the
// closing separator.
bool IsVolumeRoot(const std::wstring& path);
// A volume root as named, or as the system reads the name ("C:\x\..").
bool NamesVolumeRoot(const std::wstring& path);
// The path as the shell takes it whole: the short form, without closing
// separator, shorter than MAX_PATH and read by the system as the same path.
// Empty when there is no such form: the shell would cut the path short at a
// folder and act on the item it names there.
std::wstring ShellPathOf(const std::wstring& path);
// "*" or "?" after the long prefix.
bool HasWildcards(const std::wstring& path);
// The path without its closing separators, unless that would leave a root.
std::wstring WithoutClosingSeparator(const std::wstring& path);

} // namespace win32
} // namespace vemo
