/*
 * Implements the UTF-8 encoding object by passing single code points to the inline Utf8Codec
 * functions and whole walks to templates instantiated with Utf8Walker. The walks are counting,
 * skipping invalid bytes and bulk decoding in either direction. The one process-wide instance is
 * made on the first call of GetUTF8Encoding and held by a function-local static holder. Only
 * DecodePrevious has its own logic: it steps back over continuation bytes to a lead byte, then
 * decodes forward from there, so that backward and forward decoding agree on what is valid.
 */
#include "foundation/text/UTF8CharEncoding.h"

#include "foundation/core/StaticHolder.h"
#include "foundation/text/KnownDecoders.h"
#include "foundation/text/PinnedEncodings.h"

#include <cstring>

namespace vemo {

namespace {

constexpr int kMaxSequenceLength = 4;

bool IsContinuationByte(unsigned char byte)
{
    // Continuation bytes have the form 10xxxxxx, which covers 0x80 to 0xBF.
    return (byte & 0xC0) == 0x80;
}

} // namespace

P<CUTF8CharEncoding> CUTF8CharEncoding::Create()
{
    return NewObject<CUTF8CharEncoding>();
}

P<CUTF8CharEncoding>& GetUTF8Encoding()
{
    static TStaticHolder<CUTF8CharEncoding> s_holder;
    return s_holder.GetKept(&CreatePinnedEncoding<CUTF8CharEncoding>);
}

unsigned int CUTF8CharEncoding::GetId()
{
    return kUTF8EncodingId;
}

const char* CUTF8CharEncoding::GetName()
{
    return "UTF-8";
}

int CUTF8CharEncoding::MaxBytesPerChar()
{
    return kMaxSequenceLength;
}

int CUTF8CharEncoding::Encode(unsigned int codePoint, unsigned char* buffer, int size, int index)
{
    return Utf8Encode(codePoint, buffer, size, index);
}

int CUTF8CharEncoding::EncodedSize(unsigned int codePoint)
{
    return Utf8EncodedSize(codePoint);
}

int CUTF8CharEncoding::CountChars(const unsigned char* data, int size, int index)
{
    return CountCharsWith<Utf8Walker>(data, size, index);
}

int CUTF8CharEncoding::TerminatedByteLength(const unsigned char* data)
{
    // strlen counts up to the first zero byte, which in UTF-8 is only ever U+0000 itself, so data
    // must end in one.
    return static_cast<int>(std::strlen(reinterpret_cast<const char*>(data)));
}

int CUTF8CharEncoding::Decode(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    return Utf8Decode(codePoint, data, size, index);
}

int CUTF8CharEncoding::DecodeSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size,
                                             int index)
{
    return DecodeSkippingInvalidWith<Utf8Walker>(codePoint, data, size, index);
}

bool CUTF8CharEncoding::CanStepBackward()
{
    return true;
}

int CUTF8CharEncoding::PreviousStart(const unsigned char* data, int size, int index)
{
    unsigned int codePoint = 0;
    // The code point found is thrown away; only the returned offset is kept.
    return DecodePreviousSkippingInvalid(codePoint, data, size, index);
}

int CUTF8CharEncoding::DecodePrevious(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    // index is an exclusive end, so at 0 there is nothing before it to decode.
    if (index <= 0 || index > size)
        return -1;
    int position = index - 1;
    if (data[position] < 0x80) {
        codePoint = data[position];
        return position;
    }
    // Walks back to the lead byte. For "a" E2 82 AC with index 4, positions 3 and 2 hold
    // continuation bytes and position 1 holds E2. A fourth continuation byte, or one at offset 0,
    // gives -1.
    while (IsContinuationByte(data[position])) {
        if (position == 0 || index - position >= kMaxSequenceLength)
            return -1;
        --position;
    }
    // An ASCII byte before continuation bytes ends no sequence at index.
    if (data[position] < 0x80)
        return -1;
    // Passing index as the size makes a sequence that would run past index fail. The decoded end
    // must also equal index, so surplus continuation bytes before index are refused. For E2 82 AC
    // the decode returns 4 and the answer is 1.
    return Utf8Decode(codePoint, data, index, position) == index ? position : -1;
}

int CUTF8CharEncoding::DecodePreviousSkippingInvalid(unsigned int& codePoint, const unsigned char* data,
                                                     int size, int index)
{
    return Utf8Walker::DecodePreviousSkippingInvalid(codePoint, data, size, index);
}

int CUTF8CharEncoding::DecodeForward(unsigned int* codePoints, int maxCount, int& count,
                                     const unsigned char* data, int size, int index, int* positions)
{
    return DecodeForwardWith<Utf8Walker>(codePoints, maxCount, count, data, size, index, positions);
}

int CUTF8CharEncoding::DecodeBackward(unsigned int* codePoints, int maxCount, int& count,
                                      const unsigned char* data, int size, int index, int* positions)
{
    return DecodeBackwardWith<Utf8Walker>(codePoints, maxCount, count, data, size, index, positions);
}

} // namespace vemo
