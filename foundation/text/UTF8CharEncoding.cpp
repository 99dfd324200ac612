#include "foundation/text/UTF8CharEncoding.h"

#include "foundation/core/StaticHolder.h"
#include "foundation/text/Utf8Codec.h"

namespace vemo {

namespace {

constexpr int kMaxSequenceLength = 4;

bool IsContinuationByte(unsigned char byte)
{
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
    return s_holder.Get(&CUTF8CharEncoding::Create, [] { s_holder.ReleaseAtExit(); });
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

int CUTF8CharEncoding::TerminatedByteLength(const unsigned char* data)
{
    return ZeroTerminatedLength(data);
}

int CUTF8CharEncoding::Decode(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    return Utf8Decode(codePoint, data, size, index);
}

bool CUTF8CharEncoding::CanStepBackward()
{
    return true;
}

int CUTF8CharEncoding::PreviousStart(const unsigned char* data, int size, int index)
{
    unsigned int codePoint = 0;
    return DecodePreviousSkippingInvalid(codePoint, data, size, index);
}

int CUTF8CharEncoding::DecodePrevious(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    if (index <= 0 || index > size)
        return -1;
    int position = index - 1;
    if (data[position] < 0x80) {
        codePoint = data[position];
        return position;
    }
    while (IsContinuationByte(data[position])) {
        if (position == 0 || index - position >= kMaxSequenceLength)
            return -1;
        --position;
    }
    // An ASCII byte before continuation bytes ends no sequence at index.
    if (data[position] < 0x80)
        return -1;
    return Utf8Decode(codePoint, data, index, position) == index ? position : -1;
}

int CUTF8CharEncoding::DecodePreviousSkippingInvalid(unsigned int& codePoint, const unsigned char* data,
                                                     int size, int index)
{
    if (index > size)
        index = size;
    for (int position = index - 1; position >= 0; --position) {
        const unsigned char byte = data[position];
        if (byte < 0x80) {
            codePoint = byte;
            return position;
        }
        // A sequence that decodes within the first index bytes; it need not
        // end at index, the bytes after it are invalid ones.
        if (!IsContinuationByte(byte) && Utf8Decode(codePoint, data, index, position) != -1)
            return position;
    }
    return -1;
}

} // namespace vemo
