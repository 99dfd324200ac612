/*
 * Reads the script file named by an environment variable and turns each line into a script setting
 * or an action. ParseScript splits the text into lines, skips blank and comment lines, and hands
 * the first word to ApplyDirective. ApplyDirective either sets the answer or the menu bar, or
 * appends one ScriptAction. A line it rejects is kept in errors, and parsing goes on.
 */
#include "standins/qendrat/StandinScript.h"

#include "standins/common/CallRecorder.h"

#include "foundation/win32/WinApi.h"

#include <sstream>

namespace qendrat {

namespace {

std::string ReadTextFile(const std::wstring& path)
{
    // FILE_SHARE_WRITE lets the script be read while another handle still has it open for writing.
    // A missing or unreadable file yields empty text, which parses to the default script.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

bool ReadNumber(std::istringstream& words, unsigned& number)
{
    long long value = 0;
    // The value is read as signed so that a negative number is rejected instead of wrapping to a
    // large unsigned one.
    if (!(words >> value) || value < 0)
        return false;
    number = static_cast<unsigned>(value);
    return true;
}

// Applies one directive; false when it is not understood.
bool ApplyDirective(StandinScript& script, const std::string& directive, std::istringstream& words)
{
    // The kind is a placeholder that each action directive below overwrites.
    ScriptAction action{ ActionKind::Close, 0, {} };
    if (directive == "answer") {
        std::string answer;
        // A missing word leaves answer empty, which falls through to false.
        words >> answer;
        if (answer == "none")
            script.answer = Answer::None;
        else if (answer == "fail")
            script.answer = Answer::Failed;
        else if (answer == "success")
            script.answer = Answer::Succeeded;
        else
            return false;
        return true;
    }
    if (directive == "menubar") {
        script.customMenuBar = true;
        script.popupItemCounts.clear();
        unsigned count = 0;
        // Numbers are read until extraction fails. "menubar 2 3" ends at end of line, so eof is
        // true and counts are {2, 3}. "menubar 2 x" stops at x with eof false, so the line goes to
        // errors, but count 2 and customMenuBar stay set.
        while (ReadNumber(words, count))
            script.popupItemCounts.push_back(static_cast<int>(count));
        return words.eof();
    }
    if (directive == "command") {
        action.kind = ActionKind::Command;
        if (!ReadNumber(words, action.number))
            return false;
    } else if (directive == "record-menu") {
        action.kind = ActionKind::RecordMenu;
        // Without a label the tree is recorded as "menu".
        if (!(words >> action.label))
            action.label = "menu";
    } else if (directive == "wait") {
        action.kind = ActionKind::Wait;
        if (!ReadNumber(words, action.number))
            return false;
    } else if (directive == "close") {
        action.kind = ActionKind::Close;
    } else if (directive == "quit") {
        action.kind = ActionKind::Quit;
        // The exit code is optional and stays 0 when absent.
        ReadNumber(words, action.number);
    } else {
        return false;
    }
    script.actions.push_back(action);
    return true;
}

} // namespace

StandinScript ParseScript(const std::string& text)
{
    StandinScript script;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Files with CRLF endings leave a trailing \r after getline, and it would otherwise stick
        // to the last word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string directive;
        // A line with no words is skipped. '#' marks a comment only at the start of the first
        // word.
        if (!(words >> directive) || directive[0] == '#')
            continue;
        // The whole line, not only the directive, is kept for the "script.error" record.
        if (!ApplyDirective(script, directive, words))
            script.errors.push_back(line);
    }
    return script;
}

StandinScript LoadScript(const wchar_t* environmentVariable)
{
    const std::wstring path = standin::GetEnvironmentText(environmentVariable);
    // An unset variable gives the default script: answer success, default menu bar, no actions.
    if (path.empty())
        return StandinScript();
    return ParseScript(ReadTextFile(path));
}

} // namespace qendrat
