/*
 * Encodes and decodes single UTF-16 code points as 16-bit units, copied with memcpy in the
 * machine's byte order so that offsets need no alignment. Utf16Encode sizes the code point first
 * and writes one unit or a surrogate pair. Utf16Decode reads one unit and, for a high surrogate,
 * also the low one after it.
 */
#include "foundation/text/Utf16Codec.h"

#include <cstdint>
#include <cstring>

namespace vemo {

namespace {

void WriteUnit(unsigned char* buffer, int index, unsigned int unit)
{
    const std::uint16_t value = static_cast<std::uint16_t>(unit);
    std::memcpy(buffer + index, &value, sizeof(value));
}

} // namespace

unsigned int Utf16UnitAt(const unsigned char* data, int index)
{
    std::uint16_t unit;
    std::memcpy(&unit, data + index, sizeof(unit));
    return unit;
}

int Utf16EncodedSize(unsigned int codePoint)
{
    // Lone surrogate values cannot be written, so they get size 0 and Utf16Encode returns the
    // index unchanged.
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
        return 0;
    if (codePoint <= 0xFFFF)
        return 2;
    if (codePoint <= 0x10FFFF)
        return 4;
    return 0;
}

int Utf16Encode(unsigned int codePoint, unsigned char* buffer, int size, int index)
{
    const int length = Utf16EncodedSize(codePoint);
    if (length == 0 || index < 0 || size - index < length)
        return index;
    if (length == 2) {
        WriteUnit(buffer, index, codePoint);
    } else {
        // For U+1F600, 0xF600 >> 10 is 0x3D, giving D83D; its low ten bits, 0x200, give DE00.
        // Masking codePoint itself is enough because 0x10000 has no low ten bits set.
        WriteUnit(buffer, index, 0xD800 | ((codePoint - 0x10000) >> 10));
        WriteUnit(buffer, index + 2, 0xDC00 | (codePoint & 0x3FF));
    }
    return index + length;
}

int Utf16Decode(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    if (index < 0 || size - index < 2)
        return -1;
    const unsigned int unit = Utf16UnitAt(data, index);
    if (IsLowSurrogate(unit))
        return -1;
    if (!IsHighSurrogate(unit)) {
        codePoint = unit;
        return index + 2;
    }
    if (size - index < 4)
        return -1;
    const unsigned int low = Utf16UnitAt(data, index + 2);
    if (!IsLowSurrogate(low))
        return -1;
    // Reverses the split: (0x3D << 10) | 0x200 is 0xF600, and adding 0x10000 gives back U+1F600.
    codePoint = (((unit & 0x3FF) << 10) | (low & 0x3FF)) + 0x10000;
    return index + 4;
}

} // namespace vemo
