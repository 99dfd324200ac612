/*
 * Converts between the library's String and std::wstring through the library's wide-character
 * string routines.
 */
#include "foundation/win32/WideText.h"

#include "foundation/text/StringInterface.h"

#include <cstddef>

namespace vemo {
namespace win32 {

std::wstring ToWideText(const String& text)
{
    if (text.Get() == nullptr || text->IsNull())
        return std::wstring();
    const String wide = ToWCharString(text);
    // The byte length is divided by the size of wchar_t to get the number of characters in the
    // wide copy.
    return std::wstring(reinterpret_cast<const wchar_t*>(wide->GetData()),
                        static_cast<std::size_t>(wide->GetByteLength()) / sizeof(wchar_t));
}

String FromWideText(const std::wstring& text)
{
    return MakeWString(text.c_str(), static_cast<int>(text.size()));
}

} // namespace win32
} // namespace vemo
