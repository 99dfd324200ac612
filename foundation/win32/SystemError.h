// Windows error codes turned into the library's errors.
#pragma once

#include "foundation/core/Base.h"
#include "foundation/text/String.h"

namespace vemo {
namespace win32 {

// The system's text of an error code without its line end; empty when the
// system has none.
String GetSystemErrorText(unsigned long code);

// Always raises. Codes 2 and 3 (file or path not found) raise the file-not-found
// error, whatever the text; any other code raises CError whose description is
// the text with every "%ERRORDESC%" replaced by the system's text of the code,
// or that text alone when the text is null. The object names the file
// concerned when it is a URI.
[[noreturn]] void RaiseSystemError(unsigned long code, const String& text = String(null), IBase* object = nullptr);

} // namespace win32
} // namespace vemo
