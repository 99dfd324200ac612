// Working with the stand-in burning component (standins/qendrat): the names
// of its environment variables, a reader of its record and a finder of its
// main window.
#pragma once

#include "foundation/win32/WinApi.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The file the stand-in records to, and the script file it follows.
constexpr const wchar_t* kQendratRecordVariable = L"QENDRAT_RECORD";
constexpr const wchar_t* kQendratScriptVariable = L"QENDRAT_SCRIPT";
// The class of the stand-in's main window.
constexpr const wchar_t* kQendratWindowClass = L"QendratStandinMainWindow";

// One entry of a recorded menu tree.
struct QendratMenuEntry
{
    std::string path;   // positions from the menu bar down, "2.13"
    std::string kind;   // popup, item or separator
    unsigned id = 0;    // 0 for popups and separators
    unsigned state = 0; // MFS_ flags
    std::wstring text;
};

// The lines "<name> <value>" of the stand-in's record.
class QendratRecord
{
public:
    // An empty record when the file does not exist.
    static QendratRecord Load(const std::wstring& path);
    static QendratRecord Parse(const std::string& text);

    bool Empty() const { return m_lines.empty(); }
    bool Has(const std::string& name) const;
    // The value of the first line of that name, as written; nullopt when none.
    std::optional<std::string> Raw(const std::string& name) const;
    // A text value decoded; nullopt when it is null or missing.
    std::optional<std::wstring> Text(const std::string& name) const;
    bool IsNull(const std::string& name) const;
    // A number value (decimal or 0x hexadecimal); nullopt when missing or not
    // a number.
    std::optional<long long> Number(const std::string& name) const;
    // The values of the "event" lines, in order.
    std::vector<std::string> Events() const;
    // The entries of the n-th menu tree recorded with that label.
    std::vector<QendratMenuEntry> MenuTree(const std::string& label, int occurrence = 0) const;
    // Every line whose name starts with prefix.
    std::vector<std::pair<std::string, std::string>> WithPrefix(const std::string& prefix) const;

    const std::vector<std::pair<std::string, std::string>>& Lines() const { return m_lines; }

private:
    std::vector<std::pair<std::string, std::string>> m_lines;
};

// Decodes a quoted, escaped text of the record ("a\"b\n" -> a"b LF).
std::wstring UnquoteRecordText(const std::string& quoted);

// The stand-in's main window in a process, or null; waits up to timeoutMs.
HWND WaitForQendratWindow(DWORD processId, DWORD timeoutMs);

} // namespace testing_support
