/*
 * Converts a wide text to the ANSI code page: WideCharToMultiByte first reports the size including
 * the terminator, then fills a buffer of that size, and the terminator is dropped.
 */
#include "shell/NarrowText.h"

#include "foundation/win32/WinApi.h"

std::string ToAnsiText(const wchar_t* text)
{
    if (!text || !*text)
        return std::string();
    const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return std::string();
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, &result[0], size, nullptr, nullptr);
    result.resize(static_cast<size_t>(size - 1));
    return result;
}
