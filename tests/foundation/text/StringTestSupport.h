// Helpers shared by the string tests.
#pragma once

#include "foundation/text/String.h"
#include "tests/foundation/text/EncodingTestSupport.h"

#include <string>
#include <vector>

namespace vemo_test {

// The code points of a string read with GetNext from the start.
CodePoints CharsOf(const vemo::IString& string);
// The same read with GetPrevious from the end, in the order read.
CodePoints CharsBackwardOf(const vemo::IString& string);
// The string's bytes, terminator excluded.
Bytes BytesOf(const vemo::IString& string);
// The string as a UTF-16 text.
std::wstring WideOf(const vemo::String& string);

// The code points as a UTF-16 text (surrogate pairs above U+FFFF), and as a
// Latin-1 text (each code point must be below 256).
std::wstring WideText(const CodePoints& codePoints);
std::string Latin1Text(const CodePoints& codePoints);
// A new string holding the code points in the encoding (they must all fit).
vemo::String StringIn(const vemo::P<vemo::ICharEncoding>& encoding, const CodePoints& codePoints);

struct EncodedString
{
    std::string encodingName;
    vemo::String string;
};

// Whether the encoding holds every code point unchanged (Latin-1 only
// those below 256).
bool HoldsAll(vemo::ICharEncoding& encoding, const CodePoints& codePoints);
// The five encodings: UTF-16, UTF-8, UTF-32, Latin-1, the run-time code page.
std::vector<vemo::P<vemo::ICharEncoding>> AllEncodings();
// The code points as a string in every one of the five encodings that can
// hold all of them (Latin-1 and the code page only hold some).
std::vector<EncodedString> InEveryEncoding(const CodePoints& codePoints);

} // namespace vemo_test
