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
    return ReplaceRangeWith(kNonePosition, 0, RunOf(text));
}

P<IString> CString::Append(const char* text) const
{
    return ReplaceRangeWith(kNonePosition, 0, RunOf(text));
}

P<IString> CString::Append(const IString* text) const
{
    return ReplaceRangeWith(kNonePosition, 0, RunOf(text));
}

P<IString> CString::Prepend(const wchar_t* text) const
{
    return ReplaceRangeWith(kStartPosition, 0, RunOf(text));
}

P<IString> CString::Prepend(const char* text) const
{
    return ReplaceRangeWith(kStartPosition, 0, RunOf(text));
}

P<IString> CString::Prepend(const IString* text) const
{
    return ReplaceRangeWith(kStartPosition, 0, RunOf(text));
}

P<IString> CString::ReplaceRange(StringPos from, int count, const wchar_t* text) const
{
    return ReplaceRangeWith(from, count, RunOf(text));
}

P<IString> CString::ReplaceRange(int from, int count, const wchar_t* text) const
{
    return ReplaceRangeWith(GetPosition(from), count, RunOf(text));
}

P<IString> CString::ReplaceRange(StringPos from, int count, const char* text) const
{
    return ReplaceRangeWith(from, count, RunOf(text));
}

P<IString> CString::ReplaceRange(int from, int count, const char* text) const
{
    return ReplaceRangeWith(GetPosition(from), count, RunOf(text));
}

P<IString> CString::ReplaceRange(StringPos from, int count, const IString* text) const
{
    return ReplaceRangeWith(from, count, RunOf(text));
}

P<IString> CString::ReplaceRange(int from, int count, const IString* text) const
{
    return ReplaceRangeWith(GetPosition(from), count, RunOf(text));
}

namespace {

// Whether every unit of a plain text with units of type Unit is a code point
// that a string of the encoding holds in one unit of the same value, so that
// inserting the text writes exactly what the encoding's Encode would write
// for it. UTF-32 writes every value as it is; UTF-16 writes the basic plane
// outside the surrogates (plain 16-bit units hold no surrogates); Latin-1
// holds values up to 0xFF, UTF-8 in one byte only ASCII.
template <class Unit>
bool EveryUnitHoldsAsItself(const unsigned char* data, int count, unsigned int encodingId)
{
    unsigned int above = 0;
    switch (encodingId) {
    case kUTF32EncodingId:
        return true;
    case kUTF16EncodingId:
        if (sizeof(Unit) <= 2)
            return true;
        for (int i = 0; i < count; ++i) {
            const unsigned int unit = UnitAt<Unit>(data, i);
            if (unit > 0xFFFF || (unit >= 0xD800 && unit <= 0xDFFF))
                return false;
        }
        return true;
    case kLatin1EncodingId:
        if (sizeof(Unit) == 1)
            return true;
        above = 0xFF;
        break;
    case kUTF8EncodingId:
        above = 0x7F;
        break;
    default:
        return false;
    }
    unsigned int any = 0;
    for (int i = 0; i < count; ++i)
        any |= UnitAt<Unit>(data, i);
    return any <= above;
}

template <class From, class To>
void CopyUnits(const unsigned char* data, int count, unsigned char* out)
{
    if constexpr (sizeof(From) == sizeof(To)) {
        std::memcpy(out, data, static_cast<std::size_t>(count) * sizeof(From));
    } else {
        for (int i = 0; i < count; ++i) {
            const To unit = static_cast<To>(UnitAt<From>(data, i));
            std::memcpy(out + static_cast<std::size_t>(i) * sizeof(To), &unit, sizeof(To));
        }
    }
}

} // namespace

bool CString::MeasurePlainInsertion(const TextRun& text, Insertion& insertion) const
{
    if (!text.IsPlain())
        return false;
    const bool holds = WithUnitType(text.unitSize, [&](auto tag) {
        using Unit = typename decltype(tag)::Type;
        return EveryUnitHoldsAsItself<Unit>(text.data, text.charCount, m_encodingId);
    });
    if (!holds)
        return false;
    insertion = Insertion{ text.charCount * CodeUnitSize(m_encodingId), text.charCount, true };
    return true;
}

void CString::WritePlainInsertion(const TextRun& text, unsigned char* out) const
{
    WithUnitType(text.unitSize, [&](auto fromTag) {
        WithUnitType(CodeUnitSize(m_encodingId), [&](auto toTag) {
            using From = typename decltype(fromTag)::Type;
            using To = typename decltype(toTag)::Type;
            CopyUnits<From, To>(text.data, text.charCount, out);
        });
    });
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

P<IString> CString::ReplaceRangeWith(StringPos from, int count, const TextRun& text) const
{
    // A text whose every unit this string writes as one unit of its own is
    // copied unit by unit, with no decoding and encoding per code point.
    Insertion insertion{ 0, 0, true };
    if (MeasurePlainInsertion(text, insertion))
        return BuildReplacement(from, count, insertion, &text, nullptr);
    return ReplaceRangeWith(from, count, text.Encoded());
}

P<IString> CString::ReplaceRangeWith(StringPos from, int count, const EncodedText& text) const
{
    const Insertion insertion = MeasureInsertion(text);
    if (!insertion.fits) {
        from = ResolveEnd(from);
        P<CString> copy = NewObject<CString>(*this, GetUTF8Encoding());
        return copy->ReplaceRangeWith(copy->GetPosition(from.charIndex), count, text);
    }
    return BuildReplacement(from, count, insertion, nullptr, &text);
}

P<IString> CString::BuildReplacement(StringPos from, int count, const Insertion& insertion, const TextRun* plainText,
                                     const EncodedText* text) const
{
    from = ResolveEnd(from);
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
    if (plainText != nullptr)
        WritePlainInsertion(*plainText, buffer.Get() + headBytes);
    else
        WriteInsertion(*text, buffer.Get(), insertEnd, headBytes);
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
