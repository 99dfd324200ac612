/*
 * Implements Latin-1 as one byte per character, so sizes, counts, offsets and previous positions
 * are plain arithmetic on byte indices. Decoding goes to Latin1Walker, and the bulk decoders hand
 * Latin1Walker to the shared DecodeForwardWith and DecodeBackwardWith templates. The shared
 * instance comes from GetLatin1Encoding, which builds it through CreatePinnedEncoding so that it
 * is pinned and listed before any string uses it.
 */
#include "foundation/text/Latin1CharEncoding.h"

#include "foundation/core/StaticHolder.h"
#include "foundation/text/KnownDecoders.h"
#include "foundation/text/PinnedEncodings.h"

namespace vemo {

P<CLatin1CharEncoding> CLatin1CharEncoding::Create()
{
    return NewObject<CLatin1CharEncoding>();
}

P<CLatin1CharEncoding>& GetLatin1Encoding()
{
    // The holder is given CreatePinnedEncoding as its creator, so the instance it keeps is pinned
    // and listed among the pinned encodings.
    static TStaticHolder<CLatin1CharEncoding> s_holder;
    return s_holder.GetKept(&CreatePinnedEncoding<CLatin1CharEncoding>);
}

unsigned int CLatin1CharEncoding::GetId()
{
    return kLatin1EncodingId;
}

const char* CLatin1CharEncoding::GetName()
{
    return "Latin-1";
}

int CLatin1CharEncoding::MaxBytesPerChar()
{
    return 1;
}

int CLatin1CharEncoding::Encode(unsigned int codePoint, unsigned char* buffer, int size, int index)
{
    // An index outside [0, size) writes nothing and comes back unchanged, so the caller sees no
    // progress: size 4 and index 4 return 4.
    if (index < 0 || index >= size)
        return index;
    // Code points 0..255 become their own byte, and any above becomes '?'. For example 0x20AC is
    // written as '?' and index advances by 1.
    buffer[index] = static_cast<unsigned char>(codePoint < 256 ? codePoint : '?');
    return index + 1;
}

int CLatin1CharEncoding::EncodedSize(unsigned int)
{
    return 1;
}

int CLatin1CharEncoding::CharSizeAt(const unsigned char*, int size, int index)
{
    // Every byte in range starts a one-byte character; -1 marks an index outside the data.
    return index >= 0 && index < size ? 1 : -1;
}

int CLatin1CharEncoding::CountChars(const unsigned char*, int size, int index)
{
    // Characters left equal bytes left: size 10 and index 3 give 7; an index at or past the end
    // gives 0.
    return size > index ? size - index : 0;
}

int CLatin1CharEncoding::TerminatedByteLength(const unsigned char* data)
{
    return ZeroTerminatedLength(data);
}

int CLatin1CharEncoding::OffsetOfChar(const unsigned char*, int size, int n)
{
    // Character n starts at byte n. With size 5, n 5 gives 5 (the end) and n 6 gives -1.
    if (n <= 0)
        return 0;
    return n <= size ? n : -1;
}

int CLatin1CharEncoding::NextValidStart(const unsigned char*, int size, int index)
{
    // No byte is invalid, so the index itself is the next start whenever it is in range.
    return index >= 0 && index < size ? index : -1;
}

int CLatin1CharEncoding::Decode(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    return Latin1Walker::Decode(codePoint, data, size, index);
}

int CLatin1CharEncoding::DecodeSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size,
                                               int index)
{
    // Every byte decodes, so there is nothing to skip and this equals Decode.
    return Decode(codePoint, data, size, index);
}

bool CLatin1CharEncoding::CanStepBackward()
{
    return true;
}

int CLatin1CharEncoding::PreviousStart(const unsigned char*, int, int index)
{
    // The previous character is one byte back; from index 0 there is none and -1 is returned.
    return index > 0 ? index - 1 : -1;
}

int CLatin1CharEncoding::DecodePrevious(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    // No byte can be invalid, so the plain and skipping backward decoders coincide.
    return DecodePreviousSkippingInvalid(codePoint, data, size, index);
}

int CLatin1CharEncoding::DecodePreviousSkippingInvalid(unsigned int& codePoint, const unsigned char* data,
                                                       int size, int index)
{
    return Latin1Walker::DecodePreviousSkippingInvalid(codePoint, data, size, index);
}

int CLatin1CharEncoding::DecodeForward(unsigned int* codePoints, int maxCount, int& count,
                                       const unsigned char* data, int size, int index, int* positions)
{
    return DecodeForwardWith<Latin1Walker>(codePoints, maxCount, count, data, size, index, positions);
}

int CLatin1CharEncoding::DecodeBackward(unsigned int* codePoints, int maxCount, int& count,
                                        const unsigned char* data, int size, int index, int* positions)
{
    return DecodeBackwardWith<Latin1Walker>(codePoints, maxCount, count, data, size, index, positions);
}

} // namespace vemo
