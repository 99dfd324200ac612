// vemo::win32::CSystem: the one implementation of the system object, made by
// vemo::GetSystem through CreateSystem. Its windows, and so its tick, belong
// to the thread that made it.
#pragma once

#include "foundation/collections/FrailArray.h"
#include "foundation/collections/PartitionedBucket.h"
#include "foundation/core/Mutex.h"
#include "foundation/core/Object.h"
#include "foundation/services/WorkerManager.h"
#include "foundation/system/Win32SystemInterface.h"
#include "foundation/system/Win32SystemMessageHandler.h"
#include "foundation/win32/MessageWindow.h"
#include "foundation/win32/WindowTimer.h"

#include <cstdint>
#include <exception>

namespace vemo {
namespace win32 {

class CSystem : public CWorkerManager, public virtual IWin32System, public virtual CWindowTimer::ITimerListener
{
public:
    // The message posted to the system's message window to wake a waiting loop.
    static constexpr UINT kQuitWakeUpMessage = WM_USER + 333;

    // Called by CreateSystem only: vemo::GetSystem keeps the one object.
    static P<CSystem> Create();
    // Raises the errors of its windows and its mutex; starts the tick.
    CSystem();
    // Removes every worker, then clears the idle callbacks; queued actions
    // that never ran are released.
    ~CSystem() override;
    CSystem(const CSystem&) = delete;
    CSystem& operator=(const CSystem&) = delete;

    // The system tick: works the workers, handles the queued messages, runs
    // the queued actions and, when it handled anything, the idle callbacks.
    // An error of a worker or an action ends that call only; once the tick is
    // done it raises the first of them.
    void Work() override;
    // The system's face as a worker of other managers.
    std::int64_t GetLastWorkTime() override;
    std::int32_t GetInterval() override;
    void AddManager(IWorkerManager* manager) override;
    bool RemoveManager(IWorkerManager* manager) override;
    // The system's own workers; the tick's timer follows their interval.
    void AddFrailWorker(IWorker* worker) override;
    void AddWorker(IWorker* worker) override;
    void RemoveWorker(IWorker* worker) override;
    void OnWorkerIntervalChanged(IWorker* worker) override;
    void RecomputeInterval() override;

    // Offers the message to the handlers, last added first, until one handles it.
    virtual bool DispatchToMessageHandlers(MSG* message);
    // The handler is not kept alive: it must remove itself before it dies.
    // Both belong to the system's own thread.
    void AddMessageHandler(IWin32SystemMessageHandler* handler);
    bool RemoveMessageHandler(IWin32SystemMessageHandler* handler);

    void OnTimer(CWindowTimer* timer) override;

    std::uint32_t GetProcessId() override;
    String GetOSName() override;
    OSVersionInfo GetOSVersion() override;
    MemoryStatus GetMemoryStatus() override;
    int GetProcessorCount() override;
    IdleCallbackList* GetIdleCallbacks() override;
    void OpenWithShell(const P<IURI>& uri) override;
    void RegisterSubSystem(const String& type, const P<IBase>& object) override;
    bool UnregisterSubSystem(const String& type, IBase* object) override;
    P<IBase> GetSubSystem(const String& type) override;
    P<IBase> FindSubSystem(const String& type) override;
    P<IEnum> EnumSubSystems(const String& type) override;
    P<IURI> GetProgramURI() override;
    P<IURI> GetLocalAppDataFolder() override;
    P<IURI> GetDesktopFolder() override;
    P<IURI> GetCurrentFolder() override;
    String GetUserName() override;
    P<IURI> GetPersonalFolder(int kind) override;
    P<IURI> GetWindowsFolder() override;
    P<IURI> GetTempFolder() override;
    P<IURI> CreateTempFile(const String& prefix, const String& suffix) override;
    P<IURI> CreateUniqueFile(const P<IURI>& folder, const String& prefix, const String& suffix) override;
    P<IURI> CreateTempFolder(const String& prefix, const String& suffix) override;
    P<IURI> CreateUniqueFolder(const P<IURI>& folder, const String& prefix, const String& suffix) override;
    String GetLineSeparator() override;
    bool FileExists(const P<IURI>& uri) override;
    bool FolderExists(const P<IURI>& uri) override;
    std::uint64_t GetFileSize(const P<IURI>& uri) override;
    void MoveFile(const P<IURI>& source, const P<IURI>& destination, bool overwrite) override;
    void MoveFolder(const P<IURI>& source, const P<IURI>& destination, bool overwrite) override;
    void CopyFile(const P<IURI>& source, const P<IURI>& destination, bool overwrite) override;
    bool DeleteFile(const P<IURI>& uri) override;
    bool RecycleFile(const P<IURI>& uri) override;
    bool DeleteFolder(const P<IURI>& uri) override;
    bool DeleteFolderTree(const P<IURI>& uri) override;
    bool RecycleFolder(const P<IURI>& uri) override;
    void CreateFolder(const P<IURI>& uri, bool failIfExists) override;
    void Run() override;
    void ProcessNextMessage() override;
    void PostAction(const P<IAction>& action) override;
    void RequestQuit() override;
    bool IsQuitRequested() override;
    void SetExitCode(int exitCode) override;
    int GetExitCode() override;
    String PathFromURI(const P<IURI>& uri, bool otherSchemesAsText) override;
    P<IURI> URIFromPath(const String& path) override;

    std::uint32_t GetDllVersion(const String& dllName) override;
    std::uint32_t GetShell32Version() override;
    std::uint32_t GetShlwapiVersion() override;
    std::uint32_t GetComctl32Version() override;
    bool IsShell32VersionAtLeast(std::uint32_t major, std::uint32_t minor) override;
    bool IsShlwapiVersionAtLeast(std::uint32_t major, std::uint32_t minor) override;
    bool IsComctl32VersionAtLeast(std::uint32_t major, std::uint32_t minor) override;
    PIDLIST SplitIdList(PIDLIST list, PIDLIST* lastItem) override;
    void* BindToParent(PIDLIST list, const IID& interfaceId, PIDLIST* lastItem) override;
    void* BindToObject(PIDLIST list, const IID& interfaceId) override;
    void* GetUIObject(PIDLIST list, const IID& interfaceId, HWND owner) override;
    PIDLIST GetLinkTarget(PIDLIST list, bool copyIfNoLink) override;
    IShellFolder* GetDesktopShellFolder() override;
    String GetPathFromIdList(PIDLIST list, bool resolveLink) override;
    P<IURI> GetURIFromIdList(PIDLIST list, bool resolveLink) override;
    PIDLIST CopyIdList(PIDLIST list) override;
    void FreeIdList(PIDLIST list) override;
    PIDLIST AllocIdList(std::uint32_t size) override;
    bool IsWinNT() override;
    bool IsWin2000OrWin98OrLater() override;
    bool IsWin2000OrWinMEOrLater() override;
    bool IsWin2000OrLater() override;
    bool IsWinXPOrLater() override;
    bool IsWinVistaOrLater() override;
    P<IURI> GetSpecialFolder(int csidl) override;

private:
    using GetUserNameExWEntry = BOOLEAN(WINAPI*)(int nameFormat, LPWSTR buffer, PULONG size);

    // The cached version of the DLL, asked once; 0 from the DLL counts as 4.0.
    std::uint32_t CachedDllVersion(std::int32_t& cache, const char* dllName);
    String UserNameFromSecurityLibrary();
    String UserNameFromAdvapi();
    P<IURI> ProgramFileURI();

    // With the mutex held: the tick's timer follows the own workers' interval.
    void ApplyTimerInterval();
    // With the mutex held: works every own worker, leaving the mutex around
    // each call. A worker's error ends its own call only; the first is kept.
    void WorkWorkers(std::exception_ptr& firstError);
    // Without the mutex: handles every queued message; a WM_QUIT ends the
    // round and is queued again for the loop that runs the tick. The number handled.
    int HandleQueuedMessages();
    // With the mutex held: runs the queued actions, leaving the mutex around
    // each; the number run. An action's error ends its own run only; the
    // first is kept.
    int RunQueuedActions(std::exception_ptr& firstError);
    // With the mutex held.
    void CallIdleCallbacks();
    // Waits for the next message; GetMessageW's result.
    BOOL WaitForMessage(MSG& message);
    // Translates, dispatches and offers a message taken from the queue; a
    // WM_QUIT requests quit.
    void HandleTakenMessage(MSG& message);

    P<CWindowTimer> m_windowTimer;
    CWorkerManager m_innerWorkerManager;
    TFrailArray<IWin32SystemMessageHandler> m_messageHandlers;
    CMessageWindow m_messageWindow;
    GetUserNameExWEntry m_getUserNameEx = nullptr;
    std::int32_t m_shell32Version = -1;
    std::int32_t m_shlwapiVersion = -1;
    std::int32_t m_comctl32Version = -1;
    P<IMutex> m_mutex;
    CPartitionedBucket m_subSystems;
    bool m_quitRequested = false;
    int m_exitCode = 0;
    // The queued actions from index m_firstQueuedAction on; the slots before
    // it belong to actions already taken and are empty.
    P<IArray> m_actions;
    int m_firstQueuedAction = 0;
    P<IURI> m_programURI;
    String m_lineSeparator;
    IdleCallbackList m_idleCallbacks;
    // The thread of the windows; an interval change made on another thread
    // reaches the timer at the next tick.
    DWORD m_threadId;
    bool m_timerIntervalPending = false;
};

// The process's system object; called once, by vemo::GetSystem.
P<ISystem> CreateSystem();

} // namespace win32
} // namespace vemo
