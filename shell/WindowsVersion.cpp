/*
 * Classifies version records; 5.1 and 6.0 pass the XP check, while 5.0 and non-NT records fail.
 */
#include "shell/WindowsVersion.h"

bool IsNtPlatform(const OSVERSIONINFOW& version)
{
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool IsXPOrLaterPlatform(const OSVERSIONINFOW& version)
{
    if (!IsNtPlatform(version))
        return false;
    return version.dwMajorVersion > 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion >= 1);
}
