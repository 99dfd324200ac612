// The command line of the programs: the arguments, the switch and its file.
#include "shell/CommandLine.h"

#include "shell/TolvexApp.h"

namespace {

constexpr wchar_t kQuote = L'"';
constexpr wchar_t kBlank = L' ';

// The next position at or after a start that holds one character, remembered
// between calls: starts only grow during a split, so the line is scanned for
// each character once, whatever the number of arguments.
class CNextOccurrence
{
public:
    CNextOccurrence(const wchar_t* text, int length, wchar_t ch) : m_text(text), m_length(length), m_ch(ch) {}

    // The first position at or after start that holds the character, or -1.
    int From(int start)
    {
        if (m_found >= start || m_found == m_length)
            return m_found == m_length ? -1 : m_found;
        m_found = start;
        while (m_found < m_length && m_text[m_found] != m_ch)
            ++m_found;
        return m_found == m_length ? -1 : m_found;
    }

private:
    const wchar_t* m_text;
    int m_length;
    wchar_t m_ch;
    int m_found = -1;   // last answer; m_length once the character is gone
};

// Where the argument that begins at start ends, by the delimiter set in force.
int FindSeparator(int length, int start, bool quoteAndBlank, CNextOccurrence& quotes, CNextOccurrence& blanks)
{
    const int quote = quotes.From(start);
    if (!quoteAndBlank)
        return quote >= 0 ? quote : length;
    const int blank = blanks.From(start);
    if (quote < 0)
        return blank >= 0 ? blank : length;
    if (blank < 0)
        return length;   // an unclosed quote takes the rest of the line
    return quote < blank ? quote : blank;
}

// The span without one leading and one trailing double quote.
CString DropOuterQuotes(const wchar_t* span, int length)
{
    if (length > 0 && span[0] == kQuote) {
        ++span;
        --length;
    }
    if (length > 0 && span[length - 1] == kQuote)
        --length;
    return CString(span, length);
}

CString TrimWhiteSpace(const wchar_t* text)
{
    CString trimmed = text ? text : L"";
    return trimmed.Trim();
}

} // namespace

std::vector<CString> SplitCommandLine(const wchar_t* commandLine)
{
    const CString trimmed = TrimWhiteSpace(commandLine);
    const wchar_t* text = trimmed.GetString();
    const int length = trimmed.GetLength();
    CNextOccurrence quotes(text, length, kQuote);
    CNextOccurrence blanks(text, length, kBlank);
    std::vector<CString> arguments;
    bool quoteAndBlank = true;
    int position = -1;
    while (position < length) {
        const int start = position + 1;
        const int separator = FindSeparator(length, start, quoteAndBlank, quotes, blanks);
        if (separator < length)
            quoteAndBlank = !(text[separator] == kQuote && quoteAndBlank);
        if (separator > start)
            arguments.push_back(DropOuterQuotes(text + start, separator - start));
        position = separator;
    }
    return arguments;
}

int CTolvexApp::GetCommandLineArgCount()
{
    return static_cast<int>(SplitCommandLine(m_lpCmdLine).size());
}

CString CTolvexApp::GetCommandLineArg(int index)
{
    const std::vector<CString> arguments = SplitCommandLine(m_lpCmdLine);
    if (index < 0 || index >= static_cast<int>(arguments.size()))
        return CString();
    return arguments[static_cast<size_t>(index)];
}

CString CTolvexApp::GetCommandSwitch()
{
    return GetCommandLineArgCount() >= 2 ? GetCommandLineArg(0) : CString();
}

CString CTolvexApp::GetCommandFileArg()
{
    return GetCommandLineArgCount() >= 2 ? GetCommandLineArg(1) : CString();
}
