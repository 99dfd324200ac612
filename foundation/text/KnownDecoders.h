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
//   Unit, and ArePlain8 (data): whether the 8 units of type Unit at data
//     each decode to their own value (ASCII bytes, UTF-16 units that are no
//     surrogates, any Latin-1 byte or UTF-32 unit).
#pragma once

#include "foundation/text/Utf16Codec.h"
#include "foundation/text/Utf8Codec.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vemo {

struct Utf8Walker
{
    using Unit = std::uint8_t;
    static bool ArePlain8(const unsigned char* data)
    {
        std::uint64_t bytes;
        std::memcpy(&bytes, data, sizeof(bytes));
        return (bytes & 0x8080808080808080ull) == 0;
    }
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
    using Unit = std::uint16_t;
    static bool ArePlain8(const unsigned char* data)
    {
#if defined(__SSE2__)
        // A surrogate unit is 0xD800-0xDFFF: its top five bits are 11011.
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
        const __m128i surrogates = _mm_cmpeq_epi16(
            _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xF800))), _mm_set1_epi16(static_cast<short>(0xD800)));
        return _mm_movemask_epi8(surrogates) == 0;
#else
        for (int i = 0; i < 16; i += 2) {
            if (IsSurrogate(Utf16UnitAt(data, i)))
                return false;
        }
        return true;
#endif
    }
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
    using Unit = std::uint32_t;
    static bool ArePlain8(const unsigned char*) { return true; }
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
    using Unit = std::uint8_t;
    static bool ArePlain8(const unsigned char*) { return true; }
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

// Stores the values of 8 plain units at data + index as code points, and
// their offsets (when positions is given).
template <class Unit>
inline void StorePlain8(const unsigned char* data, int index, unsigned int* codePoints, int* positions)
{
#if defined(__SSE2__)
    if constexpr (std::is_same<Unit, std::uint16_t>::value) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + index));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(codePoints), _mm_unpacklo_epi16(units, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(codePoints + 4), _mm_unpackhi_epi16(units, zero));
        if (positions != nullptr) {
            const __m128i base = _mm_set1_epi32(index);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(positions), _mm_add_epi32(base, _mm_setr_epi32(0, 2, 4, 6)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(positions + 4),
                             _mm_add_epi32(base, _mm_setr_epi32(8, 10, 12, 14)));
        }
        return;
    }
#endif
    constexpr int kUnitSize = static_cast<int>(sizeof(Unit));
    for (int i = 0; i < 8; ++i) {
        Unit unit;
        std::memcpy(&unit, data + index + i * kUnitSize, sizeof(unit));
        codePoints[i] = unit;
        if (positions != nullptr)
            positions[i] = index + i * kUnitSize;
    }
}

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
    constexpr int kUnitSize = static_cast<int>(sizeof(typename Walker::Unit));
    count = 0;
    if (maxCount < 1)
        return index;
    for (;;) {
        // Eight plain units decode to their own values, one step each.
        while (maxCount - count >= 8 && index >= 0 && size - index >= 8 * kUnitSize
               && Walker::ArePlain8(data + index)) {
            StorePlain8<typename Walker::Unit>(data, index, codePoints + count,
                                               positions == nullptr ? nullptr : positions + count);
            count += 8;
            index += 8 * kUnitSize;
        }
        if (count == maxCount)
            return index;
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

// The encoding's CountChars: the code points a forward walk from index
// decodes. Runs of plain units count unit for unit.
template <class Walker>
inline int CountCharsWith(const unsigned char* data, int size, int index)
{
    constexpr int kUnitSize = static_cast<int>(sizeof(typename Walker::Unit));
    int count = 0;
    int position = Walker::FirstTry(index);
    for (;;) {
        while (position >= 0 && size - position >= 8 * kUnitSize && Walker::ArePlain8(data + position)) {
            count += 8;
            position += 8 * kUnitSize;
        }
        if (position >= size)
            return count;
        unsigned int codePoint = 0;
        const int next = Walker::Decode(codePoint, data, size, position);
        if (next == -1) {
            position = Walker::SkipInvalid(position, size);
        } else {
            ++count;
            position = next;
        }
    }
}

} // namespace vemo
