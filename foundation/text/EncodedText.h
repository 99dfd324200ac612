// A run of encoded text that a cursor can read: a string's bytes, or one of
// the terminated UTF-16 and Latin-1 texts that string operations accept.
#pragma once

#include "foundation/core/SmartPointer.h"
#include "foundation/text/CharEncoding.h"

namespace vemo {

class IString;

struct EncodedText
{
    const unsigned char* data;
    int byteLength;
    P<ICharEncoding> encoding;
    // -1 while unknown.
    int charCount;

    // A terminated UTF-16 text; its code points are not counted in advance.
    static EncodedText FromWide(const wchar_t* text);
    // A terminated Latin-1 text.
    static EncodedText FromLatin1(const char* text);
    static EncodedText FromString(const IString& text);
};

} // namespace vemo
