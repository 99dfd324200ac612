/*
 * Converts framework strings to std::wstring for readable test output, and builds URI objects from
 * wide literals. A nullptr part becomes the null string, so an absent part stays distinct from an
 * empty one.
 */
#include "tests/foundation/uri/URITestSupport.h"

namespace vemo_test {

using namespace vemo;

std::wstring TextOf(const String& text)
{
    // The null string is caught first, so it prints as a marker instead of being converted.
    if (text->IsNull())
        return L"<null>";
    const String wide = ToWCharString(text);
    // Dividing the byte length by the size of wchar_t gives the unit count; for example, 6 bytes
    // with a 2-byte wchar_t give 3 characters.
    return std::wstring(reinterpret_cast<const wchar_t*>(wide->GetData()),
                        static_cast<size_t>(wide->GetByteLength()) / sizeof(wchar_t));
}

String Part(const wchar_t* text)
{
    return text == nullptr ? String(null) : MakeWString(text);
}

P<IURI> MakeURI(const wchar_t* scheme, const wchar_t* path, const wchar_t* host, const wchar_t* portText,
                const wchar_t* userInfo, const wchar_t* query, const wchar_t* fragment)
{
    return NewObject<CURI>(Part(scheme), Part(path), Part(host), Part(portText), Part(userInfo), Part(query),
                           Part(fragment));
}

} // namespace vemo_test
