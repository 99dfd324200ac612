// Strings made from raw texts and numbers, and strings in the forms that
// operating-system calls need.
#include "foundation/text/String.h"

#include "foundation/text/CharEncoding.h"
#include "foundation/text/NullString.h"

#include <cstdlib>
#include <cwchar>

namespace vemo {

// A UTF-16 string is only made terminated. A null string of another encoding maps to the shared
// null UTF-16 string rather than to a converted copy, so IsNull still holds on the result.
String ToWCharString(const String& string)
{
    if (string->HasEncoding(kUTF16EncodingId))
        return string.ToNullTerminated();
    if (string->IsNull())
        return String(GetNullWString());
    return String(NewObject<CWCharString>(*string));
}

String ToCPString(const String& string)
{
    if (string->HasEncoding(kCodePageEncodingId))
        return string.ToNullTerminated();
    if (string->IsNull())
        return String(GetNullCPString());
    return String(NewObject<CCPString>(*string));
}

String MakeWString(const wchar_t* text, int length)
{
    if (text == nullptr)
        return String(GetNullWString());
    // The length counts wchar_t units and is doubled into bytes; -1 is passed on as it is, not
    // doubled.
    return String(NewObject<CWCharString>(text, length == -1 ? -1 : 2 * length, -1, kStringCopy));
}

String MakeUTF32String(const unsigned int* text, int count)
{
    if (text == nullptr)
        return String(GetNullUTF32String());
    return String(NewObject<CUTF32String>(text, count, kStringCopy));
}

String MakeLatin1String(const char* text, int length)
{
    if (text == nullptr)
        return String(GetNullLatin1String());
    return String(NewObject<CLatin1String>(text, length, kStringCopy));
}

String AdoptWString(wchar_t* buffer)
{
    if (buffer == nullptr)
        return String(GetNullWString());
    // The buffer must come from the malloc family: if making the string throws, it is released
    // here with std::free before the exception goes on.
    try {
        return String(NewObject<CWCharString>(buffer, -1, -1, kStringAdopt));
    } catch (...) {
        std::free(buffer);
        throw;
    }
}

String IntToString(int value)
{
    // Sixteen wide characters hold the longest 32-bit int text, "-2147483648", and its terminator.
    wchar_t text[16];
    std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%d", value);
    return MakeWString(text, -1);
}

} // namespace vemo
