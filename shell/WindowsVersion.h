// What the programs read from the system's version record.
#pragma once

#include "foundation/win32/WinApi.h"

// True for a record of the NT platform family.
bool IsNtPlatform(const OSVERSIONINFOW& version);
// True for a record of the NT platform from version 5.1 (Windows XP) on.
bool IsXPOrLaterPlatform(const OSVERSIONINFOW& version);
