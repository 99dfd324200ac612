// The UTF-8 codec that the UTF-8 encoding is built on; the URI code calls it
// directly. Inline, so that walks over known encodings decode without a call
// per code point and with exactly the encoding's rules.
#pragma once

namespace vemo {

// The length of the sequence that a lead byte starts, -1 when it starts none.
inline int Utf8SequenceLength(unsigned char leadByte)
{
    if (leadByte < 0x80)
        return 1;
    if (leadByte < 0xC0)
        return -1;
    if (leadByte < 0xE0)
        return 2;
    if (leadByte < 0xF0)
        return 3;
    return leadByte < 0xF8 ? 4 : -1;
}

// Bytes the code point takes in UTF-8; 0 above U+10FFFF.
inline int Utf8EncodedSize(unsigned int codePoint)
{
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    if (codePoint <= 0xFFFF)
        return 3;
    return codePoint <= 0x10FFFF ? 4 : 0;
}

// Writes the code point's length bytes (from Utf8EncodedSize) at out.
inline void Utf8Put(unsigned int codePoint, int length, unsigned char* out)
{
    switch (length) {
    case 1:
        out[0] = static_cast<unsigned char>(codePoint);
        return;
    case 2:
        out[0] = static_cast<unsigned char>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        return;
    case 3:
        out[0] = static_cast<unsigned char>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        return;
    default:
        out[0] = static_cast<unsigned char>(0xF0 | (codePoint >> 18));
        out[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 12) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[3] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        return;
    }
}

// Writes 1 to 4 bytes at index (surrogate values included); the index after
// them, or the unchanged index above U+10FFFF or when the room is too small.
inline int Utf8Encode(unsigned int codePoint, unsigned char* buffer, int size, int index)
{
    const int length = Utf8EncodedSize(codePoint);
    if (length == 0 || index < 0 || size - index < length)
        return index;
    Utf8Put(codePoint, length, buffer + index);
    return index + length;
}

// The offset after the sequence at index; -1 for a stray continuation byte, a
// lead of 0xF8 or above, a truncated or broken sequence, an overlong form or
// a value above U+10FFFF.
inline int Utf8Decode(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    if (index < 0 || index >= size)
        return -1;
    const unsigned int lead = data[index];
    if (lead < 0x80) {
        codePoint = lead;
        return index + 1;
    }
    // Continuation bytes as leads, and C0 and C1, whose two-byte forms are
    // all overlong.
    if (lead < 0xC2)
        return -1;
    const int left = size - index;
    const unsigned char* bytes = data + index;
    if (lead < 0xE0) {
        if (left < 2 || (bytes[1] & 0xC0) != 0x80)
            return -1;
        codePoint = ((lead & 0x1F) << 6) | (bytes[1] & 0x3Fu);
        return index + 2;
    }
    if (lead < 0xF0) {
        if (left < 3 || (bytes[1] & 0xC0) != 0x80 || (bytes[2] & 0xC0) != 0x80)
            return -1;
        const unsigned int value = ((lead & 0x0F) << 12) | ((bytes[1] & 0x3Fu) << 6) | (bytes[2] & 0x3Fu);
        if (value < 0x800)
            return -1;
        codePoint = value;
        return index + 3;
    }
    if (lead >= 0xF8 || left < 4 || (bytes[1] & 0xC0) != 0x80 || (bytes[2] & 0xC0) != 0x80
        || (bytes[3] & 0xC0) != 0x80)
        return -1;
    const unsigned int value = ((lead & 0x07) << 18) | ((bytes[1] & 0x3Fu) << 12) | ((bytes[2] & 0x3Fu) << 6)
                             | (bytes[3] & 0x3Fu);
    if (value < 0x10000 || value > 0x10FFFF)
        return -1;
    codePoint = value;
    return index + 4;
}

} // namespace vemo
