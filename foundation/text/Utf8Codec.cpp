/*
 * Encodes and decodes single UTF-8 code points with tables indexed by sequence length, 1 to 4.
 * kLeadMarker holds the lead byte's fixed bits, kLeadPayloadMask the value bits it carries, and
 * kLeastValueOfLength the smallest value that needs that length. Index 0 of each table is unused
 * because lengths start at 1.
 */
#include "foundation/text/Utf8Codec.h"

namespace vemo {

namespace {

const unsigned int kLeastValueOfLength[] = { 0, 0, 0x80, 0x800, 0x10000 };
const unsigned char kLeadPayloadMask[] = { 0, 0x7F, 0x1F, 0x0F, 0x07 };
const unsigned char kLeadMarker[] = { 0, 0x00, 0xC0, 0xE0, 0xF0 };

bool IsContinuationByte(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

int Utf8EncodedSize(unsigned int codePoint)
{
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    if (codePoint <= 0xFFFF)
        return 3;
    if (codePoint <= 0x10FFFF)
        return 4;
    return 0;
}

int Utf8Encode(unsigned int codePoint, unsigned char* buffer, int size, int index)
{
    const int length = Utf8EncodedSize(codePoint);
    if (length == 0 || index < 0 || size - index < length)
        return index;
    // Fills the continuation bytes from the last one, six bits each. U+20AC gives AC, then 82,
    // leaving 0x2 for the lead byte E2.
    for (int i = length - 1; i > 0; --i) {
        buffer[index + i] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        codePoint >>= 6;
    }
    buffer[index] = static_cast<unsigned char>(kLeadMarker[length] | codePoint);
    return index + length;
}

int Utf8SequenceLength(unsigned char leadByte)
{
    if (leadByte < 0x80)
        return 1;
    // 0x80 to 0xBF are continuation bytes and start no sequence; no lead byte is defined from 0xF8
    // up.
    if (leadByte < 0xC0)
        return -1;
    if (leadByte < 0xE0)
        return 2;
    if (leadByte < 0xF0)
        return 3;
    if (leadByte < 0xF8)
        return 4;
    return -1;
}

int Utf8Decode(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    if (index < 0 || index >= size)
        return -1;
    const unsigned char lead = data[index];
    const int length = Utf8SequenceLength(lead);
    if (length == -1 || size - index < length)
        return -1;
    unsigned int value = lead & kLeadPayloadMask[length];
    for (int i = 1; i < length; ++i) {
        const unsigned char byte = data[index + i];
        if (!IsContinuationByte(byte))
            return -1;
        value = (value << 6) | (byte & 0x3F);
    }
    // Refuses overlong forms, such as C0 80 decoding to 0 with length 2, and values above
    // U+10FFFF. Surrogate values pass this check.
    if (value < kLeastValueOfLength[length] || value > 0x10FFFF)
        return -1;
    codePoint = value;
    return index + length;
}

} // namespace vemo
