// The UTF-16 codec that the UTF-16 encoding is built on. Units are in the
// machine's byte order. Inline, so that walks over known encodings decode
// without a call per code point and with exactly the encoding's rules.
#pragma once

#include <cstdint>
#include <cstring>

namespace vemo {

// Surrogate ranges and the unit at a byte offset.
inline bool IsHighSurrogate(unsigned int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(unsigned int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
inline bool IsSurrogate(unsigned int unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

inline unsigned int Utf16UnitAt(const unsigned char* data, int index)
{
    std::uint16_t unit;
    std::memcpy(&unit, data + index, sizeof(unit));
    return unit;
}

inline void Utf16PutUnit(unsigned int unit, unsigned char* out)
{
    const std::uint16_t value = static_cast<std::uint16_t>(unit);
    std::memcpy(out, &value, sizeof(value));
}

// Bytes the code point takes in UTF-16; 0 when it cannot be written.
inline int Utf16EncodedSize(unsigned int codePoint)
{
    if (codePoint <= 0xFFFF)
        return IsSurrogate(codePoint) ? 0 : 2;
    return codePoint <= 0x10FFFF ? 4 : 0;
}

// Writes the code point's length bytes (from Utf16EncodedSize) at out.
inline void Utf16Put(unsigned int codePoint, int length, unsigned char* out)
{
    if (length == 2) {
        Utf16PutUnit(codePoint, out);
    } else {
        Utf16PutUnit(0xD800 | ((codePoint - 0x10000) >> 10), out);
        Utf16PutUnit(0xDC00 | (codePoint & 0x3FF), out + 2);
    }
}

// Writes one unit, or a surrogate pair for U+10000 to U+10FFFF; the index
// after them, or the unchanged index for surrogate values, values above
// U+10FFFF and when the room is too small.
inline int Utf16Encode(unsigned int codePoint, unsigned char* buffer, int size, int index)
{
    const int length = Utf16EncodedSize(codePoint);
    if (length == 0 || index < 0 || size - index < length)
        return index;
    Utf16Put(codePoint, length, buffer + index);
    return index + length;
}

// The offset after the unit or pair at index; -1 for a lone surrogate or an
// incomplete unit.
inline int Utf16Decode(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    if (index < 0 || size - index < 2)
        return -1;
    const unsigned int unit = Utf16UnitAt(data, index);
    if (!IsSurrogate(unit)) {
        codePoint = unit;
        return index + 2;
    }
    if (IsLowSurrogate(unit) || size - index < 4)
        return -1;
    const unsigned int low = Utf16UnitAt(data, index + 2);
    if (!IsLowSurrogate(low))
        return -1;
    codePoint = (((unit & 0x3FF) << 10) | (low & 0x3FF)) + 0x10000;
    return index + 4;
}

} // namespace vemo
