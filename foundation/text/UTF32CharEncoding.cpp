/*
 * Implements UTF-32 as one 4-byte unit per code point in machine byte order. Position arithmetic
 * works directly on whole units: each complete unit counts as one character, and a trailing
 * partial unit is left out by counting, offsets and backward steps. Decoding forwards to
 * Utf32Walker and the shared batch templates; the process-wide instance comes from
 * GetUTF32Encoding.
 */
#include "foundation/text/UTF32CharEncoding.h"

#include "foundation/core/StaticHolder.h"
#include "foundation/text/KnownDecoders.h"
#include "foundation/text/PinnedEncodings.h"

#include <cstdint>
#include <cstring>

namespace vemo {

namespace {

constexpr int kUnitSize = 4;

// A trailing partial unit is invalid data: backward walks begin at the last
// whole unit before index, as forward walks stop there.
int WholeUnitsBefore(int index)
{
    // Rounds down to a multiple of 4: 10 becomes 8.
    return index - index % kUnitSize;
}

} // namespace

P<CUTF32CharEncoding> CUTF32CharEncoding::Create()
{
    return NewObject<CUTF32CharEncoding>();
}

P<CUTF32CharEncoding>& GetUTF32Encoding()
{
    static TStaticHolder<CUTF32CharEncoding> s_holder;
    return s_holder.GetKept(&CreatePinnedEncoding<CUTF32CharEncoding>);
}

unsigned int CUTF32CharEncoding::GetId()
{
    return kUTF32EncodingId;
}

const char* CUTF32CharEncoding::GetName()
{
    return "UTF-32";
}

int CUTF32CharEncoding::MaxBytesPerChar()
{
    return kUnitSize;
}

int CUTF32CharEncoding::Encode(unsigned int codePoint, unsigned char* buffer, int size, int index)
{
    // Without room for a whole unit the index comes back unchanged, which callers read as nothing
    // written.
    if (index < 0 || size - index < kUnitSize)
        return index;
    const std::uint32_t unit = codePoint;
    std::memcpy(buffer + index, &unit, kUnitSize);
    return index + kUnitSize;
}

int CUTF32CharEncoding::EncodedSize(unsigned int)
{
    // Every code point, whatever its value, is given 4 bytes, so transcoding leaves none out.
    return kUnitSize;
}

int CUTF32CharEncoding::CharSizeAt(const unsigned char*, int size, int index)
{
    return index >= 0 && size - index >= kUnitSize ? kUnitSize : -1;
}

int CUTF32CharEncoding::CountChars(const unsigned char*, int size, int index)
{
    // Whole units from index on: size 10 and index 0 give 2, the last 2 bytes not counted.
    return size > index ? (size - index) / kUnitSize : 0;
}

int CUTF32CharEncoding::TerminatedByteLength(const unsigned char* data)
{
    return ZeroTerminatedLength(data);
}

int CUTF32CharEncoding::OffsetOfChar(const unsigned char*, int size, int n)
{
    if (n <= 0)
        return 0;
    // The nth character starts at n * 4 while n whole units fit: size 10 gives 8 for n 2 and -1
    // for n 3.
    return n <= size / kUnitSize ? n * kUnitSize : -1;
}

int CUTF32CharEncoding::NextValidStart(const unsigned char*, int size, int index)
{
    // Any position with a whole unit after it is taken as a valid start, without looking at the
    // unit's value.
    return index >= 0 && size - index >= kUnitSize ? index : -1;
}

int CUTF32CharEncoding::Decode(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    return Utf32Walker::Decode(codePoint, data, size, index);
}

int CUTF32CharEncoding::DecodeSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size,
                                              int index)
{
    // Same as Decode; there is no separate skipping step.
    return Decode(codePoint, data, size, index);
}

bool CUTF32CharEncoding::CanStepBackward()
{
    return true;
}

int CUTF32CharEncoding::PreviousStart(const unsigned char*, int size, int index)
{
    // Clamps to size, drops a partial unit, then steps one unit back: index 10 with size 12 goes
    // to 8 and returns 4; index 3 goes to 0 and returns -1.
    index = WholeUnitsBefore(index > size ? size : index);
    return index >= kUnitSize ? index - kUnitSize : -1;
}

int CUTF32CharEncoding::DecodePrevious(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    // Inside a unit no character ends.
    if (index % kUnitSize != 0)
        return -1;
    // Aligned indices step back as the skipping variant does.
    return DecodePreviousSkippingInvalid(codePoint, data, size, index);
}

int CUTF32CharEncoding::DecodePreviousSkippingInvalid(unsigned int& codePoint, const unsigned char* data,
                                                      int size, int index)
{
    return Utf32Walker::DecodePreviousSkippingInvalid(codePoint, data, size, index);
}

int CUTF32CharEncoding::DecodeForward(unsigned int* codePoints, int maxCount, int& count,
                                      const unsigned char* data, int size, int index, int* positions)
{
    return DecodeForwardWith<Utf32Walker>(codePoints, maxCount, count, data, size, index, positions);
}

int CUTF32CharEncoding::DecodeBackward(unsigned int* codePoints, int maxCount, int& count,
                                       const unsigned char* data, int size, int index, int* positions)
{
    return DecodeBackwardWith<Utf32Walker>(codePoints, maxCount, count, data, size, index, positions);
}

} // namespace vemo
