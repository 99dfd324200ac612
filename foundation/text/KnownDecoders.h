// The decoding rules of the encodings whose bytes are known here (UTF-8,
// UTF-16, UTF-32 and Latin-1) as inline walkers, so that batch decoding,
// stepping and transcoding run without a virtual call per code point. Each
// walker follows its encoding's operations exactly:
//   Decode (codePoint, data, size, index): the encoding's Decode.
//   FirstTry (index): where DecodeSkippingInvalid tries first.
//   SkipInvalid (index, size): where DecodeSkippingInvalid tries next after
//     a failure at index.
//   DecodePreviousSkippingInvalid (codePoint, data, size, index): the
//     encoding's operation of that name.
#pragma once

#include "foundation/text/Utf16Codec.h"
#include "foundation/text/Utf8Codec.h"

#include <cstdint>
#include <cstring>

namespace vemo {

struct Utf8Walker
{
    static int Decode(unsigned int& codePoint, const unsigned char* data, int size, int index)
    {
        return Utf8Decode(codePoint, data, size, index);
    }
    static int FirstTry(int index) { return index < 0 ? 0 : index; }
    static int SkipInvalid(int index, int) { return index + 1; }
    static int DecodePreviousSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size,
                                             int index)
    {
        if (index > size)
            index = size;
        for (int position = index - 1; position >= 0; --position) {
            const unsigned char byte = data[position];
            if (byte < 0x80) {
                codePoint = byte;
                return position;
            }
            // A sequence that decodes within the first index bytes; it need
            // not end at index, the bytes after it are invalid ones.
            if ((byte & 0xC0) != 0x80 && Utf8Decode(codePoint, data, index, position) != -1)
                return position;
        }
        return -1;
    }
};

struct Utf16Walker
{
    static int Decode(unsigned int& codePoint, const unsigned char* data, int size, int index)
    {
        return Utf16Decode(codePoint, data, size, index);
    }
    static int FirstTry(int index) { return index < 0 ? 0 : index; }
    static int SkipInvalid(int index, int) { return index + 2; }
    static int DecodePreviousSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size,
                                             int index)
    {
        // Bytes past size are no text, and a trailing partial unit is
        // invalid data, skipped as forward walks skip it.
        if (index > size)
            index = size;
        index -= index % 2;
        // Decoding is limited to the first index bytes, so a high surrogate
        // just before index is as invalid as it is at the end of the text.
        for (int position = index - 2; position >= 0; position -= 2) {
            if (Utf16Decode(codePoint, data, index, position) != -1)
                return position;
        }
        return -1;
    }
};

struct Utf32Walker
{
    static int Decode(unsigned int& codePoint, const unsigned char* data, int size, int index)
    {
        if (index < 0 || size - index < 4)
            return -1;
        std::uint32_t unit;
        std::memcpy(&unit, data + index, sizeof(unit));
        codePoint = unit;
        return index + 4;
    }
    static int FirstTry(int index) { return index; }
    // Only a trailing partial unit fails to decode: nothing follows it.
    static int SkipInvalid(int, int size) { return size; }
    static int DecodePreviousSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size,
                                             int index)
    {
        if (index < 4 || index > size)
            return -1;
        // A trailing partial unit is skipped as forward walks skip it.
        index -= index % 4;
        return Decode(codePoint, data, size, index - 4) == -1 ? -1 : index - 4;
    }
};

struct Latin1Walker
{
    static int Decode(unsigned int& codePoint, const unsigned char* data, int size, int index)
    {
        if (index < 0 || index >= size)
            return -1;
        codePoint = data[index];
        return index + 1;
    }
    static int FirstTry(int index) { return index; }
    // Every byte decodes: only a position outside the text fails.
    static int SkipInvalid(int, int size) { return size; }
    static int DecodePreviousSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size,
                                             int index)
    {
        if (index <= 0 || index > size)
            return -1;
        codePoint = data[index - 1];
        return index - 1;
    }
};

// The encoding's DecodeSkippingInvalid.
template <class Walker>
inline int DecodeSkippingInvalidWith(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    for (int position = Walker::FirstTry(index); position < size; position = Walker::SkipInvalid(position, size)) {
        const int next = Walker::Decode(codePoint, data, size, position);
        if (next != -1)
            return next;
    }
    return -1;
}

// The encoding's DecodeForward: positions (when given) receive the offset at
// which each decoding step began.
template <class Walker>
inline int DecodeForwardWith(unsigned int* codePoints, int maxCount, int& count, const unsigned char* data,
                             int size, int index, int* positions)
{
    count = 0;
    if (maxCount < 1)
        return index;
    for (;;) {
        if (positions != nullptr)
            positions[count] = index;
        const int next = DecodeSkippingInvalidWith<Walker>(codePoints[count], data, size, index);
        if (next == -1)
            return index;
        ++count;
        index = next;
        if (count == maxCount)
            return next;
    }
}

// The encoding's DecodeBackward: positions (when given) receive the start of
// each code point.
template <class Walker>
inline int DecodeBackwardWith(unsigned int* codePoints, int maxCount, int& count, const unsigned char* data,
                              int size, int index, int* positions)
{
    count = 0;
    if (maxCount < 1)
        return index;
    for (;;) {
        const int start = Walker::DecodePreviousSkippingInvalid(codePoints[count], data, size, index);
        if (start == -1)
            return index;
        if (positions != nullptr)
            positions[count] = start;
        ++count;
        index = start;
        if (count == maxCount)
            return start;
    }
}

// The encoding's CountChars: the code points a forward walk from index decodes.
template <class Walker>
inline int CountCharsWith(const unsigned char* data, int size, int index)
{
    int count = 0;
    unsigned int codePoint = 0;
    for (int position = index; position < size; ++count) {
        position = DecodeSkippingInvalidWith<Walker>(codePoint, data, size, position);
        if (position == -1)
            break;
    }
    return count;
}

} // namespace vemo
