#include "tests/support/BoxIconProbe.h"

#include "tests/support/ProgramRun.h"
#include "tests/support/RemoteMemory.h"

#include <psapi.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

namespace {

constexpr DWORD kRemoteThreadTimeoutMs = 10000;

class OwnedHandle
{
public:
    explicit OwnedHandle(HANDLE handle) : m_handle(handle) {}
    ~OwnedHandle()
    {
        if (m_handle)
            CloseHandle(m_handle);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

std::wstring ModuleName(HANDLE process, HMODULE module)
{
    wchar_t name[MAX_PATH] = {};
    return GetModuleBaseNameW(process, module, name, MAX_PATH) ? name : L"";
}

// The module of that file name loaded in the process, or null.
HMODULE FindModule(HANDLE process, const std::wstring& name)
{
    std::vector<HMODULE> modules(1024);
    DWORD needed = 0;
    if (!EnumProcessModules(process, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed))
        return nullptr;
    modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
    for (HMODULE module : modules) {
        if (_wcsicmp(ModuleName(process, module).c_str(), name.c_str()) == 0)
            return module;
    }
    return nullptr;
}

// Where a function of this process lies in the other process, which has
// loaded the same module file (at an address of its own).
void* RemoteAddress(HANDLE process, FARPROC localFunction)
{
    HMODULE localModule = nullptr;
    if (!localFunction ||
        !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(localFunction), &localModule))
        return nullptr;
    HMODULE remoteModule = FindModule(process, ModuleName(GetCurrentProcess(), localModule));
    if (!remoteModule)
        return nullptr;
    const auto offset = reinterpret_cast<const BYTE*>(localFunction) - reinterpret_cast<const BYTE*>(localModule);
    return reinterpret_cast<BYTE*>(remoteModule) + offset;
}

// Runs the function as a thread of the process; its exit code, or nothing
// when it could not be started or did not end in time.
std::optional<DWORD> RunRemoteThread(HANDLE process, void* start, void* argument)
{
    if (!start)
        return std::nullopt;
    OwnedHandle thread(CreateRemoteThread(process, nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(start),
                                          argument, 0, nullptr));
    if (!thread.Get() || WaitForSingleObject(thread.Get(), kRemoteThreadTimeoutMs) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD exitCode = 0;
    if (!GetExitCodeThread(thread.Get(), &exitCode))
        return std::nullopt;
    return exitCode;
}

// Loads the library into the process unless it is there already.
bool LoadLibraryInto(HANDLE process, DWORD processId, const std::wstring& path, const std::wstring& name)
{
    if (FindModule(process, name))
        return true;
    const size_t bytes = (path.size() + 1) * sizeof(wchar_t);
    RemoteMemory text(processId, bytes);
    if (!text.Write(0, path.c_str(), bytes))
        return false;
    FARPROC loadLibrary = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW");
    RunRemoteThread(process, RemoteAddress(process, loadLibrary), reinterpret_cast<void*>(text.At(0)));
    return FindModule(process, name) != nullptr;
}

} // namespace

BoxIcon IdentifyBoxIconInProcess(HWND iconControl, DWORD processId)
{
    const std::wstring probePath = BuildOutputFolder() + kBoxIconProbeLibrary;
    // Loaded here too, to learn where the function lies within the library.
    static HMODULE localProbe = LoadLibraryW(probePath.c_str());
    if (!localProbe)
        return BoxIcon::Unknown;
    OwnedHandle process(OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE,
                                    processId));
    if (!process.Get() || !LoadLibraryInto(process.Get(), processId, probePath, kBoxIconProbeLibrary))
        return BoxIcon::Unknown;
    const std::optional<DWORD> kind =
        RunRemoteThread(process.Get(), RemoteAddress(process.Get(), GetProcAddress(localProbe, kBoxIconProbeFunction)),
                        iconControl);
    if (!kind || *kind > static_cast<DWORD>(BoxIcon::Unknown))
        return BoxIcon::Unknown;
    return static_cast<BoxIcon>(*kind);
}

} // namespace testing_support
