/*
 * Each constructor fixes an encoding for CString: UTF-16, UTF-8, UTF-32 or the shared code-page
 * instance. The terminated flag is set exactly when the byte length is -1. Latin-1 goes to a
 * CString constructor of its own.
 */
#include "foundation/text/StringClasses.h"

#include "foundation/text/CPCharEncoding.h"
#include "foundation/text/UTF16CharEncoding.h"
#include "foundation/text/UTF32CharEncoding.h"
#include "foundation/text/UTF8CharEncoding.h"

namespace vemo {

CLatin1String::CLatin1String(const char* text, int length, int mode) : CString(text, length, mode)
{
}

CWCharString::CWCharString(const wchar_t* text, int byteLength, int charCount, int mode)
    : CString(text, byteLength, charCount, byteLength == -1, GetUTF16Encoding(), mode)
{
}

CWCharString::CWCharString(const IString& source) : CString(source, GetUTF16Encoding())
{
}

CUTF8String::CUTF8String(const unsigned char* bytes, int byteLength, int charCount, int mode)
    : CString(bytes, byteLength, charCount, byteLength == -1, GetUTF8Encoding(), mode)
{
}

// The count is in 32-bit units, so 3 units give 12 bytes; -1 stays -1 for both, so the text is
// measured at the terminator.
CUTF32String::CUTF32String(const unsigned int* text, int count, int mode)
    : CString(text, count == -1 ? -1 : count * 4, count, count == -1, GetUTF32Encoding(), mode)
{
}

CCPString::CCPString(const unsigned char* bytes, int byteLength, int charCount, int mode)
    : CString(bytes, byteLength, charCount, byteLength == -1, CCPCharEncoding::GetInstance(), mode)
{
}

CCPString::CCPString(const IString& source) : CString(source, CCPCharEncoding::GetInstance())
{
}

} // namespace vemo
