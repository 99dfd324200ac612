// The folders that the system object names: the program file, the current,
// Windows and temporary folders, and the shell's special folders.
#include "foundation/system/System.h"

#include "foundation/system/NativePaths.h"
#include "foundation/win32/SystemError.h"
#include "foundation/win32/WideText.h"

#include <memory>
#include <string>
#include <vector>

namespace vemo {
namespace win32 {

namespace {

constexpr DWORD kFolderBufferLength = 520;
constexpr DWORD kSpecialFolderBufferLength = 1040;

bool EndsWithSeparator(const std::wstring& path)
{
    return !path.empty() && (path.back() == L'\\' || path.back() == L'/');
}

struct ShellMemoryRelease
{
    void operator()(ITEMIDLIST* list) const { ::CoTaskMemFree(list); }
};

} // namespace

P<IURI> CSystem::ProgramFileURI()
{
    // GetModuleFileNameW fills the whole buffer when the path is cut short, so the loop grows it
    // until the length is less than the size: 1000, then 2001, then 4003 characters.
    std::vector<wchar_t> buffer(1000);
    DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    while (length >= buffer.size()) {
        buffer.resize(buffer.size() * 2 + 1);
        length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    }
    // The length excludes the terminating NUL, so the string holds the path only.
    return URIFromPath(FromWideText(std::wstring(buffer.data(), length)));
}

P<IURI> CSystem::GetProgramURI()
{
    return m_programURI;
}

P<IURI> CSystem::GetCurrentFolder()
{
    wchar_t current[kFolderBufferLength] = {};
    // A return of 0 means failure, and the system error is raised with the thread's last error
    // code.
    if (::GetCurrentDirectoryW(kFolderBufferLength, current) == 0)
        RaiseSystemError(::GetLastError());
    wchar_t full[kFolderBufferLength] = {};
    // Normalizes the current folder into its full form before it is turned into a URI.
    if (::GetFullPathNameW(current, kFolderBufferLength, full, nullptr) == 0)
        RaiseSystemError(::GetLastError());
    std::wstring path(full);
    // A trailing separator makes the URI name a folder; a path that already ends in either slash
    // is left as it is.
    if (!EndsWithSeparator(path))
        path += L'\\';
    return URIFromPath(FromWideText(path));
}

P<IURI> CSystem::GetWindowsFolder()
{
    wchar_t buffer[kFolderBufferLength] = {};
    if (::GetWindowsDirectoryW(buffer, kFolderBufferLength) == 0)
        RaiseSystemError(::GetLastError());
    std::wstring path(buffer);
    if (!EndsWithSeparator(path))
        path += L'\\';
    return URIFromPath(FromWideText(path));
}

P<IURI> CSystem::GetTempFolder()
{
    std::vector<wchar_t> buffer(200);
    DWORD length = ::GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
    // GetTempPathW returns the needed size, including the NUL, when the buffer is too small, so
    // the buffer doubles from 200 to 400 and so on until the path and its NUL fit.
    while (length + 1 >= buffer.size()) {
        buffer.resize(buffer.size() * 2);
        length = ::GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    std::wstring path(buffer.data(), length);
    // When the call fails it returns 0; the path then stays empty and gets no separator.
    if (!path.empty() && !EndsWithSeparator(path))
        path += L'/';
    return URIFromPath(FromWideText(path));
}

P<IURI> CSystem::GetSpecialFolder(int csidl)
{
    ITEMIDLIST* found = nullptr;
    // Failure gives a null URI rather than raising, so callers can try other sources.
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, &found)) || found == nullptr)
        return P<IURI>();
    // Frees the item list through the COM task allocator on every return below.
    const std::unique_ptr<ITEMIDLIST, ShellMemoryRelease> list(found);
    std::vector<wchar_t> buffer(kSpecialFolderBufferLength, L'\0');
    // An empty path counts as no folder, the same as a failed conversion.
    if (!::SHGetPathFromIDListW(list.get(), buffer.data()) || buffer[0] == L'\0')
        return P<IURI>();
    std::wstring path(buffer.data());
    if (!EndsWithSeparator(path))
        path += L'/';
    return URIFromPath(FromWideText(path));
}

} // namespace win32
} // namespace vemo
