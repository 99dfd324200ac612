/*
 * Implements UTF-16 in machine byte order, mostly by forwarding to the shared Utf16 helpers and
 * Utf16Walker templates. One instance is shared through GetUTF16Encoding. Its own code finds a
 * zero terminator, with an SSE2 scan of aligned 16-byte blocks, and steps back one character,
 * where a low surrogate must pair with the high surrogate before it.
 */
#include "foundation/text/UTF16CharEncoding.h"

#include "foundation/core/StaticHolder.h"
#include "foundation/text/KnownDecoders.h"
#include "foundation/text/PinnedEncodings.h"

#include <cstdint>

namespace vemo {

P<CUTF16CharEncoding> CUTF16CharEncoding::Create()
{
    return NewObject<CUTF16CharEncoding>();
}

P<CUTF16CharEncoding>& GetUTF16Encoding()
{
    // A function-local static, so the holder is built on the first call.
    static TStaticHolder<CUTF16CharEncoding> s_holder;
    return s_holder.GetKept(&CreatePinnedEncoding<CUTF16CharEncoding>);
}

unsigned int CUTF16CharEncoding::GetId()
{
    return kUTF16EncodingId;
}

const char* CUTF16CharEncoding::GetName()
{
    return "UTF-16";
}

int CUTF16CharEncoding::MaxBytesPerChar()
{
    // A code point above 0xFFFF takes a surrogate pair: two units of 2 bytes.
    return 4;
}

int CUTF16CharEncoding::Encode(unsigned int codePoint, unsigned char* buffer, int size, int index)
{
    return Utf16Encode(codePoint, buffer, size, index);
}

int CUTF16CharEncoding::EncodedSize(unsigned int codePoint)
{
    return Utf16EncodedSize(codePoint);
}

int CUTF16CharEncoding::CountChars(const unsigned char* data, int size, int index)
{
    return CountCharsWith<Utf16Walker>(data, size, index);
}

int CUTF16CharEncoding::TerminatedByteLength(const unsigned char* data)
{
#if defined(__SSE2__)
    // Eight units at a time from aligned blocks: an aligned block never
    // crosses into a page the text does not reach. Units before the text in
    // the first block are masked out; an odd address has units that straddle
    // the blocks and is walked unit by unit.
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(data);
    // Only even addresses take the block path; there each 16-bit lane of an aligned block lines up
    // with one unit of the text.
    if ((address & 1) == 0) {
        const unsigned int skipped = static_cast<unsigned int>(address & 15);
        const unsigned char* block = data - skipped;
        const __m128i zero = _mm_setzero_si128();
        unsigned int zeros = static_cast<unsigned int>(
            _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(block)), zero)));
        // Clears the mask bits of bytes before data: with data 6 bytes into its block, bits 0 to
        // 5, three units, are dropped.
        zeros &= ~0u << skipped;
        while (zeros == 0) {
            block += 16;
            zeros = static_cast<unsigned int>(
                _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(block)), zero)));
        }
        // Two mask bits per zero unit; ctz gives the first one's byte offset in the block.
        // Continuing the example, a zero unit 4 bytes after data sets bits 10 and 11, so the
        // result is -6 + 10 = 4.
        return static_cast<int>(block - data) + __builtin_ctz(zeros);
    }
#endif
    // The length counts bytes, not the 2-byte terminator.
    int length = 0;
    while (Utf16UnitAt(data, length) != 0)
        length += 2;
    return length;
}

int CUTF16CharEncoding::Decode(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    return Utf16Decode(codePoint, data, size, index);
}

int CUTF16CharEncoding::DecodeSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size,
                                              int index)
{
    return DecodeSkippingInvalidWith<Utf16Walker>(codePoint, data, size, index);
}

bool CUTF16CharEncoding::CanStepBackward()
{
    return true;
}

int CUTF16CharEncoding::PreviousStart(const unsigned char* data, int size, int index)
{
    unsigned int codePoint = 0;
    // The decoded code point is discarded; only the start position is returned.
    return DecodePreviousSkippingInvalid(codePoint, data, size, index);
}

int CUTF16CharEncoding::DecodePrevious(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    // Inside a unit no character ends.
    if (index < 2 || index > size || index % 2 != 0)
        return -1;
    const unsigned int unit = Utf16UnitAt(data, index - 2);
    // A high surrogate only starts a pair, so no character ends right after it.
    if (IsHighSurrogate(unit))
        return -1;
    if (!IsLowSurrogate(unit)) {
        codePoint = unit;
        return index - 2;
    }
    // A low surrogate needs its high surrogate just before it.
    if (index < 4 || !IsHighSurrogate(Utf16UnitAt(data, index - 4)))
        return -1;
    // Decoding the pair with size set to index confirms it ends exactly at index: a pair at bytes
    // 0 to 3 with index 4 decodes to 4, and 0 is returned as the character's start.
    return Utf16Decode(codePoint, data, index, index - 4) == index ? index - 4 : -1;
}

int CUTF16CharEncoding::DecodePreviousSkippingInvalid(unsigned int& codePoint, const unsigned char* data,
                                                      int size, int index)
{
    return Utf16Walker::DecodePreviousSkippingInvalid(codePoint, data, size, index);
}

int CUTF16CharEncoding::DecodeForward(unsigned int* codePoints, int maxCount, int& count,
                                      const unsigned char* data, int size, int index, int* positions)
{
    return DecodeForwardWith<Utf16Walker>(codePoints, maxCount, count, data, size, index, positions);
}

int CUTF16CharEncoding::DecodeBackward(unsigned int* codePoints, int maxCount, int& count,
                                       const unsigned char* data, int size, int index, int* positions)
{
    return DecodeBackwardWith<Utf16Walker>(codePoints, maxCount, count, data, size, index, positions);
}

} // namespace vemo
