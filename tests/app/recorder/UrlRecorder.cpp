// A stand-in browser: appends its first argument, as one UTF-8 line, to the
// file named by URL_RECORDER_OUTPUT, in a single write.
#include "foundation/win32/WinApi.h"

#include <string>

namespace {

// GetEnvironmentVariableW returns 0 for a missing variable and the needed size, at least 32768,
// when the value does not fit, so both give an empty string.
std::wstring EnvironmentText(const wchar_t* name)
{
    wchar_t value[32768] = {};
    DWORD length = GetEnvironmentVariableW(name, value, 32768);
    return std::wstring(value, length < 32768 ? length : 0);
}

std::string ToUtf8(const std::wstring& text)
{
    // Length -1 counts the terminating zero; at least one byte is allocated, so the resize below
    // never goes negative, and a failed conversion leaves an empty string.
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(bytes > 0 ? bytes : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &result[0], bytes, nullptr, nullptr);
    result.resize(result.size() - 1);
    return result;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring output = EnvironmentText(L"URL_RECORDER_OUTPUT");
    // Without a target file the exit code is 2, apart from 1 for open or write failures.
    if (output.empty())
        return 2;
    const std::string line = ToUtf8(argc > 1 ? argv[1] : L"") + "\n";
    // FILE_APPEND_DATA puts each write at the end, OPEN_ALWAYS creates the file on first use, and
    // the sharing flags let the test read it meanwhile.
    HANDLE file = CreateFileW(output.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
    return ok ? 0 : 1;
}
