// The boundary between the library's strings and the wide texts that the
// Windows layer edits before it hands them to the system.
#pragma once

#include "foundation/text/String.h"

#include <string>

namespace vemo {
namespace win32 {

// The text in UTF-16; the null string gives an empty text.
std::wstring ToWideText(const String& text);
// An owning string of the wide text.
String FromWideText(const std::wstring& text);

} // namespace win32
} // namespace vemo
