// The command line of the programs: the arguments, the switch and its file.
#include "shell/CommandLine.h"

#include "shell/TolvexApp.h"

namespace {

constexpr wchar_t kQuote = L'"';
constexpr wchar_t kBlank = L' ';

// First position at or after start that holds ch, or -1.
int FindFrom(const CString& text, wchar_t ch, int start)
{
    return start < text.GetLength() ? text.Find(ch, start) : -1;
}

// Where the argument that begins at start ends, by the delimiter set in force.
int FindSeparator(const CString& text, int start, bool quoteAndBlank)
{
    const int length = text.GetLength();
    const int quote = FindFrom(text, kQuote, start);
    if (!quoteAndBlank)
        return quote >= 0 ? quote : length;
    const int blank = FindFrom(text, kBlank, start);
    if (quote < 0)
        return blank >= 0 ? blank : length;
    if (blank < 0)
        return length;   // an unclosed quote takes the rest of the line
    return quote < blank ? quote : blank;
}

CString DropOuterQuotes(CString span)
{
    if (!span.IsEmpty() && span[0] == kQuote)
        span = span.Mid(1);
    if (!span.IsEmpty() && span[span.GetLength() - 1] == kQuote)
        span = span.Left(span.GetLength() - 1);
    return span;
}

CString TrimWhiteSpace(const wchar_t* text)
{
    CString trimmed = text ? text : L"";
    return trimmed.Trim();
}

} // namespace

std::vector<CString> SplitCommandLine(const wchar_t* commandLine)
{
    const CString text = TrimWhiteSpace(commandLine);
    const int length = text.GetLength();
    std::vector<CString> arguments;
    bool quoteAndBlank = true;
    int position = -1;
    while (position < length) {
        const int start = position + 1;
        const int separator = FindSeparator(text, start, quoteAndBlank);
        if (separator < length)
            quoteAndBlank = !(text[separator] == kQuote && quoteAndBlank);
        if (separator > start)
            arguments.push_back(DropOuterQuotes(text.Mid(start, separator - start)));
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
