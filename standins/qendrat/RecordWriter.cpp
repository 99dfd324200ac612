/*
 * Formats each fact as one "<name> <value>" line and hands it to the CallRecorder bound to
 * QENDRAT_RECORD; every method writes exactly one line.
 */
#include "standins/qendrat/RecordWriter.h"

#include <cstdio>

namespace qendrat {

std::string QuoteText(const std::wstring& text)
{
    // Escaping works on UTF-8 bytes. Bytes from 0x80 up are copied unchanged, so multibyte
    // sequences stay whole.
    const std::string utf8 = standin::ToUtf8(text);
    std::string quoted = "\"";
    for (unsigned char ch : utf8) {
        switch (ch) {
        case '\\': quoted += "\\\\"; break;
        case '"': quoted += "\\\""; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default:
            // Other control bytes become \xHH: 0x07 gives \x07.
            if (ch < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof(escape), "\\x%02X", ch);
                quoted += escape;
            } else {
                quoted += static_cast<char>(ch);
            }
        }
    }
    return quoted + "\"";
}

// Each writer opens its own recorder on QENDRAT_RECORD, so writers created in different calls add
// to the same file.
RecordWriter::RecordWriter() : m_recorder(L"QENDRAT_RECORD")
{
}

void RecordWriter::Number(const std::string& name, unsigned long long value) const
{
    m_recorder.Line(name + " " + std::to_string(value));
}

void RecordWriter::SignedNumber(const std::string& name, long long value) const
{
    m_recorder.Line(name + " " + std::to_string(value));
}

void RecordWriter::Hex(const std::string& name, unsigned long long value) const
{
    char text[32];
    // Uppercase digits with a 0x prefix: 255 is written as "0xFF".
    std::snprintf(text, sizeof(text), "0x%llX", value);
    m_recorder.Line(name + " " + text);
}

void RecordWriter::Word(const std::string& name, const std::string& word) const
{
    m_recorder.Line(name + " " + word);
}

void RecordWriter::Text(const std::string& name, const std::wstring& text) const
{
    m_recorder.Line(name + " " + QuoteText(text));
}

void RecordWriter::Null(const std::string& name) const
{
    m_recorder.Line(name + " null");
}

void RecordWriter::Event(const std::string& what) const
{
    m_recorder.Line("event " + what);
}

void RecordWriter::Raw(const std::string& line) const
{
    m_recorder.Line(line);
}

} // namespace qendrat
