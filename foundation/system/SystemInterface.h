// vemo::ISystem: the one process-wide object through which portable code
// reaches the operating system: process and OS queries, folders, files, the
// conversion between URIs and native paths, the message loop and a registry
// of named sub-systems. It is also the root worker manager: its tick, on a
// window timer of the thread that made it, works the workers added to it.
#pragma once

#include "foundation/collections/Enum.h"
#include "foundation/core/Action.h"
#include "foundation/core/Base.h"
#include "foundation/core/SmartPointer.h"
#include "foundation/services/WorkerManager.h"
#include "foundation/text/String.h"
#include "foundation/uri/URI.h"

#include <cstdint>

namespace vemo {

struct OSVersionInfo
{
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
    // The Windows platform id; 2 is the NT line.
    std::uint32_t platformId = 0;
    std::uint32_t servicePackMajor = 0;
    std::uint32_t servicePackMinor = 0;
    bool isNT = false;
    String text;
};

// Bytes.
struct MemoryStatus
{
    std::uint64_t totalVirtual = 0;
    std::uint64_t availableVirtual = 0;
    std::uint64_t totalPhysical = 0;
    std::uint64_t availablePhysical = 0;
};

// One callback that the message loop calls when it has nothing else to do.
struct IdleCallback
{
    IBase* object = nullptr;
    // The entry holds a reference to the object and releases it when cleared.
    bool owned = false;
    void (*callback)(void* userData) = nullptr;
    void* userData = nullptr;
    IdleCallback* next = nullptr;
};

// A singly linked chain of entries made with new; the list deletes them.
class IdleCallbackList
{
public:
    IdleCallbackList() = default;
    ~IdleCallbackList() { Clear(); }
    IdleCallbackList(const IdleCallbackList&) = delete;
    IdleCallbackList& operator=(const IdleCallbackList&) = delete;

    IdleCallback* GetHead() const { return m_head; }
    // Links an entry made with new in front of the others; the list owns it from now on.
    void AddFirst(IdleCallback* entry);
    // Deletes every entry from the head on, releasing the objects of owned entries.
    void Clear();

private:
    IdleCallback* m_head = nullptr;
};

class ISystem : public virtual IWorkerManager
{
public:
    virtual std::uint32_t GetProcessId() = 0;
    // The Windows release by name, with the service-pack text after one blank when there is one.
    virtual String GetOSName() = 0;
    virtual OSVersionInfo GetOSVersion() = 0;
    virtual MemoryStatus GetMemoryStatus() = 0;
    virtual int GetProcessorCount() = 0;
    // Not guarded: change it only on the system's own thread.
    virtual IdleCallbackList* GetIdleCallbacks() = 0;
    // Hands the URI to the shell's default action.
    virtual void OpenWithShell(const P<IURI>& uri) = 0;
    // Sub-systems are objects kept under a type text whose case does not
    // matter; the null string stands for every type, except when registering
    // (which raises CInvalidArgError for it).
    virtual void RegisterSubSystem(const String& type, const P<IBase>& object) = 0;
    // Removes the object's first entry under the type; true when one was removed.
    virtual bool UnregisterSubSystem(const String& type, IBase* object) = 0;
    // The first object of the type; raises CNoSuchObjectError when there is none.
    virtual P<IBase> GetSubSystem(const String& type) = 0;
    // The first object of the type, or null.
    virtual P<IBase> FindSubSystem(const String& type) = 0;
    // The objects of the type as they are now, in the order they were registered.
    virtual P<IEnum> EnumSubSystems(const String& type) = 0;
    // The URI of the program file.
    virtual P<IURI> GetProgramURI() = 0;
    virtual P<IURI> GetLocalAppDataFolder() = 0;
    virtual P<IURI> GetDesktopFolder() = 0;
    virtual P<IURI> GetCurrentFolder() = 0;
    virtual String GetUserName() = 0;
    // Kinds: 0 and 4 documents, 1 music, 2 videos, 3 pictures, 5 shared pictures.
    virtual P<IURI> GetPersonalFolder(int kind) = 0;
    virtual P<IURI> GetWindowsFolder() = 0;
    virtual P<IURI> GetTempFolder() = 0;
    virtual P<IURI> CreateTempFile(const String& prefix, const String& suffix) = 0;
    virtual P<IURI> CreateUniqueFile(const P<IURI>& folder, const String& prefix, const String& suffix) = 0;
    virtual P<IURI> CreateTempFolder(const String& prefix, const String& suffix) = 0;
    virtual P<IURI> CreateUniqueFolder(const P<IURI>& folder, const String& prefix, const String& suffix) = 0;
    // "\r\n".
    virtual String GetLineSeparator() = 0;
    // The file operations below refuse, with CFileError naming the URI, a
    // "file" URI or one without scheme whose native path the system would
    // read as another item (a NUL or a backslash in its decoded path or host,
    // a code point that UTF-16 cannot hold, a name of dots and spaces only, a
    // device's name: FileURIGuard.h); the two existence tests answer false
    // for it.
    virtual bool FileExists(const P<IURI>& uri) = 0;
    virtual bool FolderExists(const P<IURI>& uri) = 0;
    virtual std::uint64_t GetFileSize(const P<IURI>& uri) = 0;
    // A link as the source moves as a link, never what it points to: where
    // the system would move that instead (Wine follows its host's links), the
    // move error is raised and nothing moves.
    virtual void MoveFile(const P<IURI>& source, const P<IURI>& destination, bool overwrite) = 0;
    // Raises the move error (no URI) when nothing moved, as for a link as the
    // source or in the destination's place that the system would not move as
    // a link. With overwrite, a destination whose old contents cannot all be
    // deleted after the move, or cannot be put back when the source could not
    // take their place, raises a CFileError whose URI names what holds them.
    virtual void MoveFolder(const P<IURI>& source, const P<IURI>& destination, bool overwrite) = 0;
    virtual void CopyFile(const P<IURI>& source, const P<IURI>& destination, bool overwrite) = 0;
    virtual bool DeleteFile(const P<IURI>& uri) = 0;
    // True once the item is in the recycle bin, false when it is not there;
    // an item that the bin cannot take is kept and the delete error raised.
    virtual bool RecycleFile(const P<IURI>& uri) = 0;
    virtual bool DeleteFolder(const P<IURI>& uri) = 0;
    virtual bool DeleteFolderTree(const P<IURI>& uri) = 0;
    // As RecycleFile, for a folder and all it holds.
    virtual bool RecycleFolder(const P<IURI>& uri) = 0;
    virtual void CreateFolder(const P<IURI>& uri, bool failIfExists) = 0;
    // Handles messages, and runs the idle callbacks while the queue is
    // empty, until quit is requested; the exit code is left for the caller.
    virtual void Run() = 0;
    // Waits for one message and handles it; a WM_QUIT requests quit. Other
    // threads may use the system while this one waits.
    virtual void ProcessNextMessage() = 0;
    // Queues the action; the next tick runs it on the system's thread, after
    // the actions queued before it.
    virtual void PostAction(const P<IAction>& action) = 0;
    // Sets the quit flag for good and wakes a waiting Run; callable from any thread.
    virtual void RequestQuit() = 0;
    virtual bool IsQuitRequested() = 0;
    virtual void SetExitCode(int exitCode) = 0;
    virtual int GetExitCode() = 0;
    // The native path of a file URI or of a URI without scheme; another
    // scheme gives its full text when otherSchemesAsText is set, else the
    // empty string. Raises CError for a path of 240 characters or more that
    // cannot be handed to the system in its long form. The path is text to
    // show: code that opens, changes or deletes the file takes its path from
    // FilePathFromURI (FileURIPath.h), which refuses a URI that would name
    // another file.
    virtual String PathFromURI(const P<IURI>& uri, bool otherSchemesAsText) = 0;
    // A file URI of a drive or network path (long forms included), else a
    // URI without scheme whose path is the text.
    virtual P<IURI> URIFromPath(const String& path) = 0;
};

// The process-wide system object, made on the first call.
P<ISystem> GetSystem();
// Shorthands for the system object's URIFromPath and PathFromURI (a path to
// show, not to act on: see PathFromURI).
P<IURI> GetPathURI(const String& path);
String GetURIPath(const P<IURI>& uri, bool otherSchemesAsText = false);

} // namespace vemo
