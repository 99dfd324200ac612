#include "tests/support/QendratStandin.h"

#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <sstream>

namespace testing_support {

namespace {

// Gives -1 for any character that is not a hexadecimal digit; Number also uses it for decimal
// digits, rejecting values at or above the base.
int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

std::string Unescape(const std::string& quoted)
{
    std::string text;
    // Index 0 is taken as the opening quote; a closing quote is dropped only when there are at
    // least two characters, e.g. "ab" and "ab without its closing quote both give ab.
    const size_t end = quoted.size() >= 2 && quoted.back() == '"' ? quoted.size() - 1 : quoted.size();
    for (size_t i = 1; i < end; ++i) {
        char ch = quoted[i];
        // A backslash as the last character before the end is kept as is.
        if (ch != '\\' || i + 1 >= end) {
            text += ch;
            continue;
        }
        ch = quoted[++i];
        switch (ch) {
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        // \x with two hex digits gives one byte, so several of them can form a UTF-8 sequence for
        // Utf8ToWide; otherwise the backslash and x are dropped and what follows is read as plain
        // text.
        case 'x':
            if (i + 2 < end && HexDigit(quoted[i + 1]) >= 0 && HexDigit(quoted[i + 2]) >= 0) {
                text += static_cast<char>(HexDigit(quoted[i + 1]) * 16 + HexDigit(quoted[i + 2]));
                i += 2;
            }
            break;
        default: text += ch; break;
        }
    }
    return text;
}

struct SearchState
{
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindWindowOfProcess(HWND window, LPARAM parameter)
{
    auto* state = reinterpret_cast<SearchState*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    // Unlike FindProcessWindow there is no visibility test, so a hidden main window also counts.
    if (owner == state->processId && std::wstring(name) == kQendratWindowClass) {
        state->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::wstring UnquoteRecordText(const std::string& quoted)
{
    return Utf8ToWide(Unescape(quoted));
}

QendratRecord QendratRecord::Load(const std::wstring& path)
{
    return Parse(ReadFileBytes(path));
}

QendratRecord QendratRecord::Parse(const std::string& text)
{
    QendratRecord record;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        const size_t blank = line.find(' ');
        // A line without a space is a name with an empty value.
        if (blank == std::string::npos)
            record.m_lines.emplace_back(line, std::string());
        else
            record.m_lines.emplace_back(line.substr(0, blank), line.substr(blank + 1));
    }
    return record;
}

bool QendratRecord::Has(const std::string& name) const
{
    return Raw(name).has_value();
}

std::optional<std::string> QendratRecord::Raw(const std::string& name) const
{
    for (const auto& [lineName, value] : m_lines) {
        if (lineName == name)
            return value;
    }
    return std::nullopt;
}

std::optional<std::wstring> QendratRecord::Text(const std::string& name) const
{
    const std::optional<std::string> value = Raw(name);
    // Only values starting with a quote are texts; null, numbers and empty values give nullopt.
    if (!value || value->empty() || (*value)[0] != '"')
        return std::nullopt;
    return UnquoteRecordText(*value);
}

bool QendratRecord::IsNull(const std::string& name) const
{
    // Compares the raw value with the bare word null, so a quoted "null" is not null.
    return Raw(name) == std::optional<std::string>("null");
}

std::optional<long long> QendratRecord::Number(const std::string& name) const
{
    const std::optional<std::string> value = Raw(name);
    if (!value || value->empty())
        return std::nullopt;
    const std::string& text = *value;
    size_t at = 0;
    const bool negative = text[0] == '-';
    if (negative)
        ++at;
    unsigned base = 10;
    // The 0x prefix comes after the sign, e.g. -0x10 gives -16; an upper-case 0X is not taken as a
    // prefix.
    if (text.compare(at, 2, "0x") == 0) {
        base = 16;
        at += 2;
    }
    // A lone sign or prefix, such as - or 0x, has no digits and is no number.
    if (at >= text.size())
        return std::nullopt;
    unsigned long long number = 0;
    for (; at < text.size(); ++at) {
        const int digit = HexDigit(text[at]);
        if (digit < 0 || static_cast<unsigned>(digit) >= base)
            return std::nullopt;
        number = number * base + static_cast<unsigned>(digit);
    }
    // Values beyond the signed range are written unsigned and wrap here.
    return negative ? -static_cast<long long>(number) : static_cast<long long>(number);
}

std::vector<std::string> QendratRecord::Events() const
{
    std::vector<std::string> events;
    for (const auto& [name, value] : m_lines) {
        if (name == "event")
            events.push_back(value);
    }
    return events;
}

std::vector<QendratMenuEntry> QendratRecord::MenuTree(const std::string& label, int occurrence) const
{
    std::vector<QendratMenuEntry> entries;
    // seen counts begin lines with this label starting from -1, so the first one has index 0; a
    // later begin of the same label leaves the wanted tree.
    int seen = -1;
    bool inside = false;
    for (const auto& [name, value] : m_lines) {
        if (name == "menu.begin" && value == label) {
            inside = ++seen == occurrence;
        } else if (name == "menu.end" && value == label) {
            // An end of the label stops the walk only inside the wanted tree; the ends of earlier
            // trees are passed over.
            if (inside)
                break;
        } else if (name == "menu" && inside) {
            std::istringstream words(value);
            std::string entryLabel;
            std::string state;
            QendratMenuEntry entry;
            // Line layout: a label word that is read past, then path, kind, id and state, then the
            // quoted text for the rest of the line.
            words >> entryLabel >> entry.path >> entry.kind >> entry.id >> state;
            // Base 0 lets the state be decimal or 0x hexadecimal; a state that cannot be read
            // gives 0.
            entry.state = static_cast<unsigned>(std::strtoul(state.c_str(), nullptr, 0));
            std::string quoted;
            std::getline(words >> std::ws, quoted);
            entry.text = UnquoteRecordText(quoted);
            entries.push_back(entry);
        }
    }
    return entries;
}

std::vector<std::pair<std::string, std::string>> QendratRecord::WithPrefix(const std::string& prefix) const
{
    std::vector<std::pair<std::string, std::string>> lines;
    for (const auto& line : m_lines) {
        // An empty prefix matches every line.
        if (line.first.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line);
    }
    return lines;
}

HWND WaitForQendratWindow(DWORD processId, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    // The do-while makes at least one search, even with a timeout of 0.
    do {
        SearchState state{ processId, nullptr };
        EnumWindows(FindWindowOfProcess, reinterpret_cast<LPARAM>(&state));
        if (state.found)
            return state.found;
        Sleep(20);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

} // namespace testing_support
