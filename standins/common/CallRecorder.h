// Shared by the stand-in libraries: appends one line of UTF-8 text per call to
// the file named by an environment variable, so tests can read what a program
// handed to the library. Without the variable nothing is recorded.
#pragma once

#include <string>

namespace standin {

class CallRecorder
{
public:
    explicit CallRecorder(const wchar_t* environmentVariable);

    // Appends the line and a line feed; the file is opened and closed per
    // line so that a crashing caller loses nothing already written.
    void Line(const std::string& utf8Line) const;
    void Line(const std::wstring& line) const;

    bool IsEnabled() const { return !m_path.empty(); }

private:
    std::wstring m_path;
};

std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);
// The value of an environment variable, empty when it is not set.
std::wstring GetEnvironmentText(const wchar_t* name);

} // namespace standin
