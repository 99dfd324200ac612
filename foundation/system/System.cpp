/*
 * Builds the process-wide Windows system object, created once through GetSystem's holder and
 * released at exit, together with its plain queries: user name, OS and memory figures, shell DLL
 * versions, and the URI and native path conversions that hand off to NativePaths. The constructor
 * points a timer on the object's message window at the object itself and starts it while holding
 * the object's mutex. The destructor removes every worker under that same mutex, and only then
 * clears the idle callbacks. A static initializer installs the error-text hook, so URI errors show
 * file URIs as native paths through this same object.
 */
#include "foundation/system/System.h"

#include "foundation/collections/Array.h"
#include "foundation/core/GlobalMutex.h"
#include "foundation/core/MutexLock.h"
#include "foundation/core/StaticHolder.h"
#include "foundation/system/NativePaths.h"
#include "foundation/system/WindowsVersion.h"
#include "foundation/text/ObjectError.h"
#include "foundation/uri/URIError.h"
#include "foundation/win32/SystemError.h"
#include "foundation/win32/WideText.h"

#include <cstdlib>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

namespace vemo {

// The new entry goes in front of those already there; Clear later deletes each one, so every entry
// must come from new.
void IdleCallbackList::AddFirst(IdleCallback* entry)
{
    entry->next = m_head;
    m_head = entry;
}

void IdleCallbackList::Clear()
{
    while (m_head != nullptr) {
        // Next is read before the entry is deleted at the end of the iteration; the object is
        // released only when the entry owns it.
        std::unique_ptr<IdleCallback> entry(m_head);
        m_head = entry->next;
        if (entry->object != nullptr && entry->owned)
            entry->object->Release();
        *entry = IdleCallback();
    }
}

// The object is made by CreateSystem at the first call; the lambda arranges its release at process
// exit.
P<ISystem> GetSystem()
{
    static TStaticHolder<ISystem> s_holder;
    return s_holder.Get(&win32::CreateSystem, [] { s_holder.ReleaseAtExit(); });
}

P<IURI> GetPathURI(const String& path)
{
    return GetSystem()->URIFromPath(path);
}

String GetURIPath(const P<IURI>& uri, bool otherSchemesAsText)
{
    return GetSystem()->PathFromURI(uri, otherSchemesAsText);
}

namespace {

// Error texts show a file URI as its native path and any other URI as its text.
String URIPathForError(IURI* uri)
{
    // True, so a URI of another scheme shows its own text instead of an empty path.
    return GetURIPath(P<IURI>(uri), true);
}

// Installed whenever the system layer is part of the program.
const bool g_uriPathForErrorInstalled = (SetURIPathForErrorHook(&URIPathForError), true);

} // namespace

namespace win32 {

namespace {

constexpr int kUserNameSamCompatible = 2;

struct LibraryRelease
{
    void operator()(HMODULE module) const { ::FreeLibrary(module); }
};
using LibraryHandle = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryRelease>;

// The record that "DllGetVersion" fills.
struct DllVersionRecord
{
    // Set by the caller to the record's size before the call, as DllGetVersion expects.
    DWORD size;
    DWORD majorVersion;
    DWORD minorVersion;
    DWORD buildNumber;
    DWORD platformId;
};
using DllGetVersionEntry = HRESULT(CALLBACK*)(DllVersionRecord* record);

} // namespace

P<CSystem> CSystem::Create()
{
    return NewObject<CSystem>();
}

CSystem::CSystem()
    : m_messageWindow(nullptr), m_mutex(nullptr), m_actions(CArray::Create()), m_lineSeparator(),
      m_threadId(::GetCurrentThreadId())
{
    // No critical-error or open-file message boxes for the whole process.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    m_mutex = CreateMutex();
    m_lineSeparator = String("\r\n");
    // From Windows 2000 on, GetUserNameExW is looked up; GetUserName uses it when found and falls
    // back to GetUserNameA otherwise.
    if (IsWindowsVersionAtLeast(5, 0, -1, -1)) {
        // The security library stays loaded for the life of the process.
        const HMODULE security = ::LoadLibraryA("secur32.dll");
        if (security != nullptr)
            m_getUserNameEx = reinterpret_cast<GetUserNameExWEntry>(
                reinterpret_cast<void*>(::GetProcAddress(security, "GetUserNameExW")));
    }
    m_windowTimer = CWindowTimer::Create(m_messageWindow.GetHandle(), 0);
    m_windowTimer->AddListener(this);
    {
        CMutexLock lock(m_mutex);
        ApplyTimerInterval();
        m_windowTimer->Start();
    }
    // Seeds rand with the milliseconds since the system started, so its numbers differ between
    // runs.
    std::srand(::timeGetTime());
    m_programURI = ProgramFileURI();
}

CSystem::~CSystem()
{
    {
        CMutexLock lock(m_mutex);
        // The count is read again on each turn, since RemoveWorker takes the first worker out of
        // the list; the P holds it while it is removed.
        while (GetWorkers().GetCount() > 0) {
            P<IWorker> first = GetWorkers().Get(0);
            RemoveWorker(first.Get());
        }
    }
    m_idleCallbacks.Clear();
}

std::uint32_t CSystem::GetProcessId()
{
    return ::GetCurrentProcessId();
}

String CSystem::GetOSName()
{
    return GetWindowsName(ReadWindowsVersion());
}

OSVersionInfo CSystem::GetOSVersion()
{
    const OSVERSIONINFOW version = ReadWindowsVersion();
    OSVersionInfo info;
    info.major = version.dwMajorVersion;
    info.minor = version.dwMinorVersion;
    info.build = version.dwBuildNumber;
    info.platformId = version.dwPlatformId;
    info.isNT = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
    // When GetVersionExW fails, the service-pack fields keep the defaults of OSVersionInfo.
    OSVERSIONINFOEXW extended{};
    extended.dwOSVersionInfoSize = sizeof(extended);
    if (::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&extended))) {
        info.servicePackMajor = extended.wServicePackMajor;
        info.servicePackMinor = extended.wServicePackMinor;
    }
    info.text = FromWideText(std::wstring());
    return info;
}

MemoryStatus CSystem::GetMemoryStatus()
{
    // The extended call: the older one clips every figure at 4 GB.
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof(memory);
    ::GlobalMemoryStatusEx(&memory);
    MemoryStatus status;
    status.totalVirtual = memory.ullTotalVirtual;
    status.availableVirtual = memory.ullAvailVirtual;
    status.totalPhysical = memory.ullTotalPhys;
    status.availablePhysical = memory.ullAvailPhys;
    return status;
}

int CSystem::GetProcessorCount()
{
    SYSTEM_INFO info{};
    ::GetSystemInfo(&info);
    return static_cast<int>(info.dwNumberOfProcessors);
}

IdleCallbackList* CSystem::GetIdleCallbacks()
{
    return &m_idleCallbacks;
}

String CSystem::GetUserName()
{
    return m_getUserNameEx != nullptr ? UserNameFromSecurityLibrary() : UserNameFromAdvapi();
}

String CSystem::UserNameFromSecurityLibrary()
{
    ULONG size = 0;
    // A null buffer asks for the size; should that call succeed anyway, 1000 units are assumed,
    // and any error but ERROR_MORE_DATA raises.
    if (m_getUserNameEx(kUserNameSamCompatible, nullptr, &size))
        size = 1000;
    else if (::GetLastError() != ERROR_MORE_DATA)
        RaiseSystemError(::GetLastError());
    // Ten units of slack plus one for the terminator: a reported size of 12 gives a buffer of 23.
    size += 10;
    std::vector<wchar_t> buffer(size + 1, L'\0');
    if (!m_getUserNameEx(kUserNameSamCompatible, buffer.data(), &size))
        RaiseSystemError(::GetLastError());
    return MakeWString(buffer.data(), -1);
}

String CSystem::UserNameFromAdvapi()
{
    DWORD size = 0;
    if (!::GetUserNameA(nullptr, &size) && ::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        RaiseSystemError(::GetLastError());
    size += 10;
    std::vector<char> buffer(size + 1, '\0');
    if (!::GetUserNameA(buffer.data(), &size))
        RaiseSystemError(::GetLastError());
    // GetUserNameA gives 8-bit text, read here as Latin-1.
    return MakeLatin1String(buffer.data(), -1);
}

String CSystem::GetLineSeparator()
{
    return m_lineSeparator;
}

String CSystem::PathFromURI(const P<IURI>& uri, bool otherSchemesAsText)
{
    // A null URI has no parts, as an empty one.
    if (!uri)
        return FromWideText(std::wstring());
    // Long forms are allowed only on NT; elsewhere a path of kLongPathLimit units or more raises.
    return NativePathFromURI(*uri, otherSchemesAsText, IsWinNT());
}

P<IURI> CSystem::URIFromPath(const String& path)
{
    return URIFromNativePath(path);
}

std::uint32_t CSystem::GetDllVersion(const String& dllName)
{
    // The library is freed when this returns; any failure on the way gives 0.
    const LibraryHandle library(::LoadLibraryW(ToWideText(dllName).c_str()));
    if (!library)
        return 0;
    const auto entry = reinterpret_cast<DllGetVersionEntry>(
        reinterpret_cast<void*>(::GetProcAddress(library.get(), "DllGetVersion")));
    if (entry == nullptr)
        return 0;
    DllVersionRecord record{};
    record.size = sizeof(record);
    if (entry(&record) != S_OK)
        return 0;
    // Major in the high 16 bits, minor in the low: version 6.0 gives 0x60000.
    return (record.majorVersion << 16) | record.minorVersion;
}

std::uint32_t CSystem::CachedDllVersion(std::int32_t& cache, const char* dllName)
{
    // -1 marks a version not yet asked for; a DLL that reports none is cached as 0x40000, which
    // the same packing reads as 4.0.
    if (cache == -1) {
        const std::uint32_t version = GetDllVersion(String(dllName));
        cache = static_cast<std::int32_t>(version != 0 ? version : 0x40000);
    }
    return static_cast<std::uint32_t>(cache);
}

std::uint32_t CSystem::GetShell32Version()
{
    return CachedDllVersion(m_shell32Version, "shell32.dll");
}

std::uint32_t CSystem::GetShlwapiVersion()
{
    return CachedDllVersion(m_shlwapiVersion, "shlwapi.dll");
}

std::uint32_t CSystem::GetComctl32Version()
{
    return CachedDllVersion(m_comctl32Version, "comctl32.dll");
}

bool CSystem::IsShell32VersionAtLeast(std::uint32_t major, std::uint32_t minor)
{
    // Compared in the packed form: (5, 80) becomes 0x50050, so 5.80 and later pass.
    return GetShell32Version() >= ((major << 16) | minor);
}

bool CSystem::IsShlwapiVersionAtLeast(std::uint32_t major, std::uint32_t minor)
{
    return GetShlwapiVersion() >= ((major << 16) | minor);
}

bool CSystem::IsComctl32VersionAtLeast(std::uint32_t major, std::uint32_t minor)
{
    return GetComctl32Version() >= ((major << 16) | minor);
}

bool CSystem::IsWinNT()
{
    return IsWindowsNT();
}

bool CSystem::IsWin2000OrWin98OrLater()
{
    return IsWindowsVersionAtLeast(5, 0, 4, 10);
}

bool CSystem::IsWin2000OrWinMEOrLater()
{
    return IsWindowsVersionAtLeast(5, 0, 4, 90);
}

bool CSystem::IsWin2000OrLater()
{
    return IsWindowsVersionAtLeast(5, 0, -1, -1);
}

bool CSystem::IsWinXPOrLater()
{
    return IsWindowsVersionAtLeast(5, 1, -1, -1);
}

bool CSystem::IsWinVistaOrLater()
{
    return IsWindowsVersionAtLeast(6, 0, -1, -1);
}

P<ISystem> CreateSystem()
{
    return CSystem::Create();
}

} // namespace win32
} // namespace vemo
