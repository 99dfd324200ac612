/*
 * Builds EncodedText views that point at the caller's bytes without copying them: a terminated
 * UTF-16 text, a terminated Latin-1 text, or a string's own data.
 */
#include "foundation/text/EncodedText.h"

#include "foundation/text/Latin1CharEncoding.h"
#include "foundation/text/StringInterface.h"
#include "foundation/text/UTF16CharEncoding.h"

#include <cstring>

namespace vemo {

EncodedText EncodedText::FromWide(const wchar_t* text)
{
    const unsigned char* data = reinterpret_cast<const unsigned char*>(text);
    P<ICharEncoding> encoding = GetUTF16Encoding();
    const int byteLength = encoding->TerminatedByteLength(data);
    return EncodedText{ data, byteLength, encoding, -1 };
}

EncodedText EncodedText::FromLatin1(const char* text)
{
    const int length = static_cast<int>(std::strlen(text));
    // In Latin-1 each byte is one code point, so the byte length also serves as the character
    // count.
    return EncodedText{ reinterpret_cast<const unsigned char*>(text), length, GetLatin1Encoding(), length };
}

EncodedText EncodedText::FromString(const IString& text)
{
    return EncodedText{ text.GetData(), text.GetByteLength(), text.GetEncoding(), text.GetLength() };
}

} // namespace vemo
