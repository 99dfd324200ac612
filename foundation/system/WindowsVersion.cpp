/*
 * Reads the running Windows version with GetVersionExW and answers questions about it: a display
 * name built from the platform id and version numbers plus the service-pack text, and a comparison
 * against a required version that can differ between the NT line and the other line. The functions
 * that take no version read it afresh on each call.
 */
#include "foundation/system/WindowsVersion.h"

#include "foundation/win32/WideText.h"

#include <string>

namespace vemo {
namespace win32 {

namespace {

std::wstring ReleaseName(const OSVERSIONINFOW& version)
{
    const DWORD major = version.dwMajorVersion;
    const DWORD minor = version.dwMinorVersion;
    const std::wstring numbers = std::to_wstring(major) + L"." + std::to_wstring(minor);
    // Any platform id other than NT is named as the 9x line.
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT) {
        if (major == 3)
            return L"Windows NT 3.51";
        if (major == 4)
            return L"Windows NT 4.0";
        if (major == 5 && minor == 0)
            return L"Windows 2000";
        if (major == 5 && minor == 1)
            return L"Windows XP";
        if (major == 5 && minor == 2)
            return L"Windows 2003 Server";
        return L"Windows NT " + numbers;
    }
    if (major == 4 && minor == 0)
        return L"Windows 95";
    if (major == 4 && minor == 10)
        return L"Windows 98";
    if (major == 4 && minor == 90)
        return L"Windows ME";
    return L"Windows " + numbers;
}

} // namespace

OSVERSIONINFOW ReadWindowsVersion()
{
    OSVERSIONINFOW version{};
    // The size field must be set before the call; the rest of the structure starts zeroed.
    version.dwOSVersionInfoSize = sizeof(version);
    ::GetVersionExW(&version);
    return version;
}

String GetWindowsName(const OSVERSIONINFOW& version)
{
    std::wstring name = ReleaseName(version);
    // The service-pack array may be filled to its end without a terminator, so the length is
    // bounded by the array size.
    const std::wstring servicePack(version.szCSDVersion,
                                   wcsnlen(version.szCSDVersion, sizeof(version.szCSDVersion) / sizeof(wchar_t)));
    if (!servicePack.empty())
        name += L" " + servicePack;
    return FromWideText(name);
}

bool IsVersionAtLeast(const OSVERSIONINFOW& version, int ntMajor, int ntMinor, int major9x, int minor9x)
{
    const bool isNT = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
    const int requiredMajor = isNT ? ntMajor : major9x;
    const int requiredMinor = isNT ? ntMinor : minor9x;
    // Checked before the cast, since -1 as a DWORD would be the largest possible version.
    if (requiredMajor == -1 || requiredMinor == -1)
        return false;
    const DWORD major = static_cast<DWORD>(requiredMajor);
    const DWORD minor = static_cast<DWORD>(requiredMinor);
    // The minor number matters only when the majors are equal: 5.1 against a required 5.0 is true,
    // 4.90 against 5.0 is false.
    return version.dwMajorVersion > major || (version.dwMajorVersion == major && version.dwMinorVersion >= minor);
}

bool IsWindowsNT()
{
    return ReadWindowsVersion().dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool IsWindowsVersionAtLeast(int ntMajor, int ntMinor, int major9x, int minor9x)
{
    return IsVersionAtLeast(ReadWindowsVersion(), ntMajor, ntMinor, major9x, minor9x);
}

} // namespace win32
} // namespace vemo
