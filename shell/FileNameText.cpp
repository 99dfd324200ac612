/*
 * Removes control characters and the listed punctuation from a text so that it can serve as a file
 * or folder name; all other characters keep their order.
 */
#include "shell/FileNameText.h"

#include <cwchar>

namespace {

constexpr wchar_t kInvalidFileNameChars[] = L"\"*/:;<>?\\|";

bool IsInvalidFileNameChar(wchar_t ch)
{
    return ch < 0x20 || std::wcschr(kInvalidFileNameChars, ch) != nullptr;
}

} // namespace

CString StripInvalidFileNameChars(const CString& text)
{
    std::wstring kept;
    kept.reserve(static_cast<size_t>(text.GetLength()));
    for (wchar_t ch : text.Str()) {
        if (!IsInvalidFileNameChar(ch))
            kept += ch;
    }
    return CString(kept);
}
