// The operations that build a new string from this one.
#include "foundation/text/StringObject.h"

#include "foundation/text/CharCursor.h"
#include "foundation/text/StringSlice.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/UTF8CharEncoding.h"

#include <algorithm>
#include <cstring>

namespace vemo {

P<IString> CString::Substring(StringPos from, StringPos to) const
{
    from = ResolveEnd(from);
    to = ResolveEnd(to);
    if (to.byteOffset < from.byteOffset || to.charIndex < from.charIndex)
        to = from;
    return NewObject<CStringSlice>(m_data + from.byteOffset, to.byteOffset - from.byteOffset,
                                   to.charIndex - from.charIndex, m_encoding, Self());
}

P<IString> CString::Substring(int from, int to) const
{
    return Substring(GetPosition(from), GetPosition(to));
}

P<IString> CString::Append(const wchar_t* text) const
{
    return ReplaceRangeWith(kNonePosition, 0, EncodedText::FromWide(text));
}

P<IString> CString::Append(const char* text) const
{
    return ReplaceRangeWith(kNonePosition, 0, EncodedText::FromLatin1(text));
}

P<IString> CString::Append(const IString* text) const
{
    return ReplaceRangeWith(kNonePosition, 0, EncodedText::FromString(*text));
}

P<IString> CString::Prepend(const wchar_t* text) const
{
    return ReplaceRangeWith(kStartPosition, 0, EncodedText::FromWide(text));
}

P<IString> CString::Prepend(const char* text) const
{
    return ReplaceRangeWith(kStartPosition, 0, EncodedText::FromLatin1(text));
}

P<IString> CString::Prepend(const IString* text) const
{
    return ReplaceRangeWith(kStartPosition, 0, EncodedText::FromString(*text));
}

P<IString> CString::ReplaceRange(StringPos from, int count, const wchar_t* text) const
{
    return ReplaceRangeWith(from, count, EncodedText::FromWide(text));
}

P<IString> CString::ReplaceRange(int from, int count, const wchar_t* text) const
{
    return ReplaceRangeWith(GetPosition(from), count, EncodedText::FromWide(text));
}

P<IString> CString::ReplaceRange(StringPos from, int count, const char* text) const
{
    return ReplaceRangeWith(from, count, EncodedText::FromLatin1(text));
}

P<IString> CString::ReplaceRange(int from, int count, const char* text) const
{
    return ReplaceRangeWith(GetPosition(from), count, EncodedText::FromLatin1(text));
}

P<IString> CString::ReplaceRange(StringPos from, int count, const IString* text) const
{
    return ReplaceRangeWith(from, count, EncodedText::FromString(*text));
}

P<IString> CString::ReplaceRange(int from, int count, const IString* text) const
{
    return ReplaceRangeWith(GetPosition(from), count, EncodedText::FromString(*text));
}

CString::Insertion CString::MeasureInsertion(const EncodedText& text) const
{
    // A UTF-8 string has nowhere further to fall back to: code points that
    // even UTF-8 cannot hold (values above U+10FFFF) are left out.
    const bool dropUnencodable = m_encoding->GetId() == kUTF8EncodingId;
    Insertion insertion{ 0, 0, true };
    CCharCursor cursor(text, CCharCursor::kForward);
    unsigned int codePoint = 0;
    while (cursor.Next(codePoint)) {
        if (CanHold(codePoint)) {
            insertion.bytes += m_encoding->EncodedSize(codePoint);
            ++insertion.chars;
        } else if (!dropUnencodable) {
            insertion.fits = false;
            return insertion;
        }
    }
    return insertion;
}

int CString::WriteInsertion(const EncodedText& text, unsigned char* buffer, int end, int index) const
{
    CCharCursor cursor(text, CCharCursor::kForward);
    unsigned int codePoint = 0;
    while (cursor.Next(codePoint)) {
        if (CanHold(codePoint))
            index = m_encoding->Encode(codePoint, buffer, end, index);
    }
    return index;
}

int CString::WholeUnitsEnd() const
{
    return m_byteLength - m_byteLength % CodeUnitSize(m_encoding->GetId());
}

P<IString> CString::ReplaceRangeWith(StringPos from, int count, const EncodedText& text) const
{
    from = ResolveEnd(from);
    const Insertion insertion = MeasureInsertion(text);
    if (!insertion.fits) {
        P<CString> copy = NewObject<CString>(*this, GetUTF8Encoding());
        return copy->ReplaceRangeWith(copy->GetPosition(from.charIndex), count, text);
    }

    const int replacedChars = count == -1 ? m_charCount - from.charIndex : count;
    const StringPos end = ResolveEnd(Advance(from, replacedChars < 0 ? 0 : replacedChars));
    // A trailing partial unit belongs to no character: it is left out, so it
    // never merges with inserted text and the terminator follows whole units.
    const int wholeUnitsEnd = WholeUnitsEnd();
    const int headBytes = std::min(from.byteOffset, wholeUnitsEnd);
    const int tailBytes = wholeUnitsEnd - std::min(end.byteOffset, wholeUnitsEnd);
    const int byteLength = headBytes + insertion.bytes + tailBytes;
    const int charCount = m_charCount + insertion.chars - (end.charIndex - from.charIndex);
    const int terminatorSize = m_encoding->EncodedSize(0);

    CTextBuffer buffer(byteLength + terminatorSize);
    std::memcpy(buffer.Get(), m_data, static_cast<std::size_t>(headBytes));
    const int insertEnd = headBytes + insertion.bytes;
    WriteInsertion(text, buffer.Get(), insertEnd, headBytes);
    std::memcpy(buffer.Get() + insertEnd, m_data + end.byteOffset, static_cast<std::size_t>(tailBytes));
    m_encoding->Encode(0, buffer.Get(), byteLength + terminatorSize, byteLength);

    P<IString> result = NewObject<CString>(buffer.Get(), byteLength, charCount, true, m_encoding, kStringAdopt);
    buffer.Release();
    return result;
}

P<IString> CString::ToNullTerminated() const
{
    if (m_terminated)
        return Self();
    return NewObject<CString>(*this);
}

} // namespace vemo
