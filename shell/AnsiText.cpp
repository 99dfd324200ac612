/*
 * Converts between wide and narrow text in a code page chosen from the running Windows version.
 * Each conversion first measures the result, then converts into a buffer of that size and drops
 * the terminating null.
 */
#include "shell/AnsiText.h"

#include "foundation/win32/WinApi.h"

unsigned int GetConversionCodePage()
{
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    // Only NT 5 or later gets CP_THREAD_ACP; an older system, or a failed version query, gets
    // CP_ACP.
    if (GetVersionExW(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion >= 5)
        return CP_THREAD_ACP;
    return CP_ACP;
}

std::string ToAnsiText(const wchar_t* text)
{
    if (!text || !*text)
        return std::string();
    const UINT codePage = GetConversionCodePage();
    int bytes = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The measured length counts the terminating null, so 1 or less means empty text. For "abc" it
    // is 4, and the string is cut back to 3 after the conversion.
    if (bytes <= 1)
        return std::string();
    std::string result(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(codePage, 0, text, -1, &result[0], bytes, nullptr, nullptr);
    result.resize(static_cast<size_t>(bytes - 1));
    return result;
}

CString FromAnsiText(const char* text)
{
    if (!text || !*text)
        return CString();
    const UINT codePage = GetConversionCodePage();
    int units = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    if (units <= 1)
        return CString();
    CString result;
    wchar_t* buffer = result.GetBufferSetLength(units);
    MultiByteToWideChar(codePage, 0, text, -1, buffer, units);
    // The buffer had room for the null; the text keeps units minus one characters.
    result.ReleaseBuffer(units - 1);
    return result;
}
