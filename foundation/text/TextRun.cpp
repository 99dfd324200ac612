/*
 * Builds text runs from wide and Latin-1 pointers, strings, single code points and raw string
 * fields, and decides when each run is built whether it is plain. It also answers what searches
 * ask of a run: the rest from a position, the encoding to decode with, the code-point count and
 * the byte offset of an index. Plain runs get offsets by multiplying by the unit size; other runs
 * ask their encoding.
 */
#include "foundation/text/TextRun.h"

#include "foundation/text/CPCharEncoding.h"
#include "foundation/text/Latin1CharEncoding.h"
#include "foundation/text/StringInterface.h"
#include "foundation/text/UTF16CharEncoding.h"
#include "foundation/text/UTF32CharEncoding.h"
#include "foundation/text/UTF8CharEncoding.h"

namespace vemo {

namespace {

bool IsSurrogateUnit(unsigned int unit)
{
    // The unsigned wrap turns this into one test for 0xD800 through 0xDFFF.
    return unit - 0xD800u < 0x800u;
}

} // namespace

int PlainUnitSize(unsigned int encodingId, int byteLength, int charCount)
{
    switch (encodingId) {
    case kLatin1EncodingId:
        return 1;
    case kUTF32EncodingId:
        return 4;
    case kUTF16EncodingId:
        // Two bytes per code point means there are no surrogate pairs; an unknown count of -1 is
        // never plain.
        return charCount >= 0 && byteLength == 2 * charCount ? 2 : 0;
    case kUTF8EncodingId:
        // One byte per code point means the text is ASCII only: "é" has 2 bytes for 1 code point
        // and is not plain.
        return byteLength == charCount ? 1 : 0;
    default:
        return 0;
    }
}

TextRun TextRun::OfWide(const wchar_t* text)
{
    const unsigned char* data = reinterpret_cast<const unsigned char*>(text);
    int units = 0;
    bool plain = true;
    // Scanning to the zero unit finds the length. One surrogate makes the run non-plain with an
    // unknown count: 'a' plus a surrogate pair gives 6 bytes and a count of -1.
    for (unsigned int unit; (unit = UnitAt<std::uint16_t>(data, units)) != 0; ++units)
        plain = plain && !IsSurrogateUnit(unit);
    return TextRun{ data, 2 * units, plain ? units : -1, plain ? 2 : 0, kUTF16EncodingId, nullptr };
}

TextRun TextRun::OfLatin1(const char* text)
{
    const int length = static_cast<int>(std::strlen(text));
    return TextRun{ reinterpret_cast<const unsigned char*>(text), length, length, 1, kLatin1EncodingId, nullptr };
}

TextRun TextRun::OfString(const IString& text)
{
    return OfBytes(text.GetData(), text.GetByteLength(), text.GetLength(), text.GetEncodingId(), &text);
}

TextRun TextRun::OfCodePoint(const unsigned int& codePoint)
{
    return TextRun{ reinterpret_cast<const unsigned char*>(&codePoint), 4, 1, 4, kUTF32EncodingId, nullptr };
}

TextRun TextRun::OfBytes(const unsigned char* data, int byteLength, int charCount, unsigned int encodingId,
                         const IString* string)
{
    return TextRun{ data, byteLength, charCount, PlainUnitSize(encodingId, byteLength, charCount), encodingId,
                    string };
}

TextRun TextRun::From(StringPos position) const
{
    TextRun rest = *this;
    rest.data += position.byteOffset;
    rest.byteLength -= position.byteOffset;
    // The byte offset and the char index move together; an unknown count stays unknown.
    rest.charCount = charCount == -1 ? -1 : charCount - position.charIndex;
    return rest;
}

EncodedText TextRun::Encoded() const
{
    P<ICharEncoding> encoding;
    // A string's own encoding object is preferred; pointer runs choose by id, with Latin-1 for any
    // other id.
    if (string != nullptr)
        encoding = string->GetEncoding();
    else if (encodingId == kUTF16EncodingId)
        encoding = GetUTF16Encoding();
    else if (encodingId == kUTF32EncodingId)
        encoding = GetUTF32Encoding();
    else
        encoding = GetLatin1Encoding();
    return EncodedText{ data, byteLength, encoding, charCount };
}

int TextRun::CountChars()
{
    if (charCount == -1) {
        EncodedText text = Encoded();
        // The count is stored in this run, so later calls, and copies made afterward, skip the
        // counting.
        charCount = text.encoding->CountChars(data, byteLength, 0);
    }
    return charCount;
}

StringPos TextRun::PositionOf(int index) const
{
    // An index equal to the count is allowed and gives the end position; with an unknown count,
    // only the encoding can reject an index.
    if (index < 0 || (charCount != -1 && index > charCount))
        return kNonePosition;
    if (IsPlain())
        return StringPos{ index, index * unitSize };
    EncodedText text = Encoded();
    const int offset = text.encoding->OffsetOfChar(data, byteLength, index);
    return offset == -1 ? kNonePosition : StringPos{ index, offset };
}

} // namespace vemo
