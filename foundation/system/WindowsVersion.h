// The Windows release the program runs on, from GetVersionExW.
#pragma once

#include "foundation/text/String.h"
#include "foundation/win32/WinApi.h"

namespace vemo {
namespace win32 {

// The version as GetVersionExW reports it.
OSVERSIONINFOW ReadWindowsVersion();
// The release name of a version: "Windows XP", "Windows NT 6.1", "Windows 98"
// and so on, followed by one blank and the service-pack text when there is one.
String GetWindowsName(const OSVERSIONINFOW& version);
// Whether the version is at least the NT pair on the NT line and the 9x pair
// on any other line; a -1 in the pair used means never.
bool IsVersionAtLeast(const OSVERSIONINFOW& version, int ntMajor, int ntMinor, int major9x, int minor9x);

// The same questions about the running system.
bool IsWindowsNT();
bool IsWindowsVersionAtLeast(int ntMajor, int ntMinor, int major9x, int minor9x);

} // namespace win32
} // namespace vemo
