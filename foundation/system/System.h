// vemo::win32::CSystem: the one implementation of the system object, made by
// vemo::GetSystem through CreateSystem.
#pragma once

#include "foundation/core/Mutex.h"
#include "foundation/core/Object.h"
#include "foundation/system/Win32SystemInterface.h"

#include <cstdint>

namespace vemo {
namespace win32 {

class CSystem : public CObject, public virtual IWin32System
{
public:
    // Called by CreateSystem only: vemo::GetSystem keeps the one object.
    static P<CSystem> Create();
    CSystem();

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

    [[noreturn]] void RaiseNotImplemented(const char* method);
    // The cached version of the DLL, asked once; 0 from the DLL counts as 4.0.
    std::uint32_t CachedDllVersion(std::int32_t& cache, const char* dllName);
    String UserNameFromSecurityLibrary();
    String UserNameFromAdvapi();
    P<IURI> ProgramFileURI();

    GetUserNameExWEntry m_getUserNameEx = nullptr;
    std::int32_t m_shell32Version = -1;
    std::int32_t m_shlwapiVersion = -1;
    std::int32_t m_comctl32Version = -1;
    P<IMutex> m_mutex;
    bool m_quitRequested = false;
    int m_exitCode = 0;
    P<IURI> m_programURI;
    String m_lineSeparator;
    IdleCallbackList m_idleCallbacks;
};

// The process's system object; called once, by vemo::GetSystem.
P<ISystem> CreateSystem();

} // namespace win32
} // namespace vemo
