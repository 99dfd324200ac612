#include "foundation/text/UTF16CharEncoding.h"

#include "foundation/core/StaticHolder.h"
#include "foundation/text/Utf16Codec.h"

namespace vemo {

namespace {

// Where backward walks from index begin: bytes past size are no text, and a
// trailing partial unit is invalid data, skipped as forward walks skip it.
int WholeUnitsBefore(int size, int index)
{
    if (index > size)
        index = size;
    return index - index % 2;
}

} // namespace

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

int CUTF16CharEncoding::TerminatedByteLength(const unsigned char* data)
{
    return ZeroTerminatedLength(data);
}

int CUTF16CharEncoding::Decode(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    return Utf16Decode(codePoint, data, size, index);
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
    index = WholeUnitsBefore(size, index);
    // Decoding is limited to the first index bytes, so a high surrogate just
    // before index is as invalid as it is at the end of the text.
    for (int position = index - 2; position >= 0; position -= 2) {
        if (Utf16Decode(codePoint, data, index, position) != -1)
            return position;
    }
    return -1;
}

} // namespace vemo
