// Where the user's folders are when the shell cannot say: the registry's
// record of them, and the first fixed drive.
#pragma once

#include "foundation/core/SmartPointer.h"
#include "foundation/text/String.h"
#include "foundation/uri/URI.h"
#include "foundation/win32/WinApi.h"

namespace vemo {
namespace win32 {

// The text value of the key opened for reading; the default when the key or
// the value is missing, not a text, or cannot be read. Never raises.
String ReadRegistryString(HKEY root, const String& keyPath, const String& valueName, const String& defaultText);

// The root of the first fixed drive from C: on, or null.
P<IURI> GetFirstFixedDrive();

} // namespace win32
} // namespace vemo
