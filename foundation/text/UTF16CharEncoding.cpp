#include "foundation/text/UTF16CharEncoding.h"

#include "foundation/core/StaticHolder.h"
#include "foundation/text/KnownDecoders.h"

namespace vemo {

P<CUTF16CharEncoding> CUTF16CharEncoding::Create()
{
    return NewObject<CUTF16CharEncoding>();
}

P<CUTF16CharEncoding>& GetUTF16Encoding()
{
    static TStaticHolder<CUTF16CharEncoding> s_holder;
    return s_holder.Get(&CUTF16CharEncoding::Create, [] { s_holder.ReleaseAtExit(); });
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
    return DecodePreviousSkippingInvalid(codePoint, data, size, index);
}

int CUTF16CharEncoding::DecodePrevious(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    // Inside a unit no character ends.
    if (index < 2 || index > size || index % 2 != 0)
        return -1;
    const unsigned int unit = Utf16UnitAt(data, index - 2);
    if (IsHighSurrogate(unit))
        return -1;
    if (!IsLowSurrogate(unit)) {
        codePoint = unit;
        return index - 2;
    }
    if (index < 4 || !IsHighSurrogate(Utf16UnitAt(data, index - 4)))
        return -1;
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
