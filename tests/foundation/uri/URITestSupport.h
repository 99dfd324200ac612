// Helpers shared by the URI tests.
#pragma once

#include "foundation/uri/URIObject.h"

#include <string>

namespace vemo_test {

// The text of a string; "<null>" for the null string.
std::wstring TextOf(const vemo::String& text);
// A string of a UTF-16 literal, or the null string for nullptr.
vemo::String Part(const wchar_t* text);
// A URI of decoded parts, each nullptr when absent.
vemo::P<vemo::IURI> MakeURI(const wchar_t* scheme, const wchar_t* path, const wchar_t* host = nullptr,
                            const wchar_t* portText = nullptr, const wchar_t* userInfo = nullptr,
                            const wchar_t* query = nullptr, const wchar_t* fragment = nullptr);

} // namespace vemo_test
