// Helpers shared by the string tests.
#pragma once

#include "foundation/text/String.h"
#include "tests/foundation/text/EncodingTestSupport.h"

#include <string>

namespace vemo_test {

// The code points of a string read with GetNext from the start.
CodePoints CharsOf(const vemo::IString& string);
// The same read with GetPrevious from the end, in the order read.
CodePoints CharsBackwardOf(const vemo::IString& string);
// The string's bytes, terminator excluded.
Bytes BytesOf(const vemo::IString& string);
// The string as a UTF-16 text.
std::wstring WideOf(const vemo::String& string);

} // namespace vemo_test
