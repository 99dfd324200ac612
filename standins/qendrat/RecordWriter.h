// The stand-in burning component's record: one line per fact, "<name> <value>",
// appended to the file named by QENDRAT_RECORD. A value is a number (decimal,
// or hexadecimal with 0x), null, a word, or a text in double quotes in UTF-8
// with \\ \" \n \r \t and \xHH escapes. tests/support/QendratRecord.h reads it.
#pragma once

#include "standins/common/CallRecorder.h"

#include "foundation/win32/WinApi.h"

#include <string>

namespace qendrat {

// The quoted, escaped form of a text.
std::string QuoteText(const std::wstring& text);

class RecordWriter
{
public:
    RecordWriter();

    void Number(const std::string& name, unsigned long long value) const;
    void SignedNumber(const std::string& name, long long value) const;
    void Hex(const std::string& name, unsigned long long value) const;
    void Word(const std::string& name, const std::string& word) const;
    void Text(const std::string& name, const std::wstring& text) const;
    void Null(const std::string& name) const;
    // "event <what>": the order of calls and callbacks.
    void Event(const std::string& what) const;
    void Raw(const std::string& line) const;

private:
    standin::CallRecorder m_recorder;
};

} // namespace qendrat
