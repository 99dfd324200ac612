#include "standins/common/CallRecorder.h"

#include "foundation/win32/WinApi.h"

namespace standin {

std::wstring GetEnvironmentText(const wchar_t* name)
{
    DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return std::wstring();
    // The first call's size counts the terminator; on success the second answers the length
    // without it, so length < size, and a variable that grew in between leaves the text empty.
    std::wstring value(size, L'\0');
    DWORD length = GetEnvironmentVariableW(name, &value[0], size);
    value.resize(length < size ? length : 0);
    return value;
}

std::string ToUtf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    // The length is passed explicitly, so the result holds no terminator.
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                    nullptr);
    std::string result(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0], bytes, nullptr,
                        nullptr);
    return result;
}

std::wstring FromUtf8(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0], units);
    return result;
}

CallRecorder::CallRecorder(const wchar_t* environmentVariable)
    : m_path(GetEnvironmentText(environmentVariable))
{
}

void CallRecorder::Line(const std::string& utf8Line) const
{
    if (m_path.empty())
        return;
    // OPEN_ALWAYS creates a missing file and FILE_APPEND_DATA puts every line at its end.
    HANDLE file = CreateFileW(m_path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    std::string data = utf8Line + "\n";
    DWORD written = 0;
    WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
    CloseHandle(file);
}

void CallRecorder::Line(const std::wstring& line) const
{
    Line(ToUtf8(line));
}

} // namespace standin
