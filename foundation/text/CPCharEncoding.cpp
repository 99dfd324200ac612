/*
 * Converts between code points and the multibyte code page of the C run-time's current locale with
 * wctomb and mbtowc, one wide character per code point. Each conversion goes through a local
 * scratch buffer, and only whole characters reach the caller's bytes. Every backward operation
 * throws, so callers must check CanStepBackward first; the forward walks come from the base class
 * with a step of one byte.
 */
#include "foundation/text/CPCharEncoding.h"

#include "foundation/core/StaticHolder.h"
#include "foundation/text/ObjectError.h"
#include "foundation/text/PinnedEncodings.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace vemo {

namespace {

// The bytes of the NUL character in the code page, at least one.
int NulCharSize()
{
    // Decode needs this because mbtowc reports 0 for a NUL character instead of its length.
    const int size = CodePageCharSize(0);
    return size > 0 ? size : 1;
}

} // namespace

int CodePageCharSize(unsigned int codePoint)
{
    // Such code points do not fit one 16-bit wide character and are reported as unencodable
    // instead of being cut by the cast.
    if (codePoint > 0xFFFF)
        return 0;
    char scratch[MB_LEN_MAX];
    // A negative result means the locale's code page has no such character.
    const int size = std::wctomb(scratch, static_cast<wchar_t>(codePoint));
    return size < 0 ? 0 : size;
}

P<CCPCharEncoding> CCPCharEncoding::Create()
{
    return NewObject<CCPCharEncoding>();
}

P<CCPCharEncoding>& CCPCharEncoding::GetInstance()
{
    static TStaticHolder<CCPCharEncoding> s_holder;
    return s_holder.GetKept(&CreatePinnedEncoding<CCPCharEncoding>);
}

unsigned int CCPCharEncoding::GetId()
{
    return kCodePageEncodingId;
}

const char* CCPCharEncoding::GetName()
{
    return "CodePage";
}

int CCPCharEncoding::MaxBytesPerChar()
{
    // MB_CUR_MAX follows the current locale, so the answer can change when the locale does.
    return static_cast<int>(MB_CUR_MAX);
}

int CCPCharEncoding::Encode(unsigned int codePoint, unsigned char* buffer, int size, int index)
{
    // Returning the index unchanged is the interface's sign that nothing was written.
    if (codePoint > 0xFFFF || index < 0 || index >= size)
        return index;
    // The run-time library writes into room of its own: when it refuses a
    // character it still fills up to MB_LEN_MAX bytes with zeros, more than
    // the caller may have left. Only a character that fits is copied.
    char scratch[MB_LEN_MAX];
    const int written = std::wctomb(scratch, static_cast<wchar_t>(codePoint));
    // A character that does not fit writes nothing: a two-byte character at index 9 of a 10-byte
    // buffer returns 9.
    if (written <= 0 || written > size - index)
        return index;
    std::memcpy(buffer + index, scratch, static_cast<std::size_t>(written));
    return index + written;
}

int CCPCharEncoding::EncodedSize(unsigned int codePoint)
{
    return CodePageCharSize(codePoint);
}

int CCPCharEncoding::TerminatedByteLength(const unsigned char* data)
{
    return ZeroTerminatedLength(data);
}

int CCPCharEncoding::Decode(unsigned int& codePoint, const unsigned char* data, int size, int index)
{
    if (index < 0 || index >= size)
        return -1;
    wchar_t wide = 0;
    // mbtowc sees only the bytes up to size, so an incomplete sequence at the end yields -1
    // instead of a read past the text.
    const int used = std::mbtowc(&wide, reinterpret_cast<const char*>(data + index), size - index);
    if (used < 0)
        return -1;
    if (used > 0) {
        // Going through unsigned short zero-extends the wide character.
        codePoint = static_cast<unsigned short>(wide);
        return index + used;
    }
    // The step past a NUL uses the code page's NUL size, and fails when fewer bytes remain.
    const int nulSize = NulCharSize();
    if (size - index < nulSize)
        return -1;
    codePoint = 0;
    return index + nulSize;
}

bool CCPCharEncoding::CanStepBackward()
{
    return false;
}

int CCPCharEncoding::PreviousStart(const unsigned char*, int, int)
{
    RaiseCannotStepBackward();
}

int CCPCharEncoding::DecodePrevious(unsigned int&, const unsigned char*, int, int)
{
    RaiseCannotStepBackward();
}

int CCPCharEncoding::DecodePreviousSkippingInvalid(unsigned int&, const unsigned char*, int, int)
{
    RaiseCannotStepBackward();
}

int CCPCharEncoding::DecodeBackward(unsigned int*, int, int&, const unsigned char*, int, int, int*)
{
    RaiseCannotStepBackward();
}

void CCPCharEncoding::RaiseCannotStepBackward()
{
    // Every backward entry point ends here and never returns.
    throw CMethodNotImplementedError(String(""), this, nullptr);
}

} // namespace vemo
