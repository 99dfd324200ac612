// A text that a string operation reads: this string from a position, a text
// argument (UTF-16 or Latin-1 pointer, another string), or one list item.
//
// A run is plain when every code point it holds is one code unit whose value
// is the code point: Latin-1 always, UTF-32 always, UTF-16 without surrogate
// units, UTF-8 of ASCII only. Plain runs are compared and searched unit by
// unit; all others are read through code-point cursors.
#pragma once

#include "foundation/core/SmartPointer.h"
#include "foundation/text/EncodedText.h"
#include "foundation/text/StringPos.h"

#include <cstdint>
#include <cstring>

namespace vemo {

class IString;

struct TextRun
{
    const unsigned char* data;
    int byteLength;
    // Code points; -1 while unknown (UTF-16 pointers holding surrogates).
    int charCount;
    // Bytes per code unit of a plain run (1, 2 or 4); 0 when not plain.
    int unitSize;
    unsigned int encodingId;
    // The string the run comes from, null for pointer arguments.
    const IString* string;

    // A terminated UTF-16 text: its units are looked at once, to find its end
    // and whether it is plain.
    static TextRun OfWide(const wchar_t* text);
    // A terminated Latin-1 text.
    static TextRun OfLatin1(const char* text);
    static TextRun OfString(const IString& text);
    // One code point, read as UTF-32; the value must outlive the run.
    static TextRun OfCodePoint(const unsigned int& codePoint);
    // A string's fields, as CString holds them.
    static TextRun OfBytes(const unsigned char* data, int byteLength, int charCount, unsigned int encodingId,
                           const IString* string);

    bool IsPlain() const { return unitSize != 0; }
    // The text from a position of this run on; a plain run stays plain.
    TextRun From(StringPos position) const;
    // For code-point cursors.
    EncodedText Encoded() const;
    // The number of code points, counted once when unknown.
    int CountChars();
    // The position of a code-point index, computed without decoding for
    // plain runs; index -1 gives the none position.
    StringPos PositionOf(int index) const;
};

// Bytes per code unit of a text whose every code point is one unit holding
// its own value (1, 2 or 4), for an encoding and the counts of a string;
// 0 when the text is not plain.
int PlainUnitSize(unsigned int encodingId, int byteLength, int charCount);

inline TextRun RunOf(const wchar_t* text)
{
    return TextRun::OfWide(text);
}

inline TextRun RunOf(const char* text)
{
    return TextRun::OfLatin1(text);
}

inline TextRun RunOf(const IString* text)
{
    return TextRun::OfString(*text);
}

// The value of code unit i of a plain run with units of type Unit.
template <class Unit>
inline unsigned int UnitAt(const unsigned char* data, int i)
{
    Unit unit;
    std::memcpy(&unit, data + static_cast<std::size_t>(i) * sizeof(Unit), sizeof(Unit));
    return unit;
}

// Calls f with a tag of the plain run's unit type (std::uint8_t, std::uint16_t
// or std::uint32_t); the run must be plain.
template <class Unit>
struct UnitTag
{
    using Type = Unit;
};

template <class F>
inline decltype(auto) WithUnitType(int unitSize, F&& f)
{
    switch (unitSize) {
    case 1:
        return f(UnitTag<std::uint8_t>());
    case 2:
        return f(UnitTag<std::uint16_t>());
    default:
        return f(UnitTag<std::uint32_t>());
    }
}

} // namespace vemo
