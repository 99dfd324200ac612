// What a test tells the stand-in burning component to do, read from the
// script file named by QENDRAT_SCRIPT: one directive per line, "#" starts a
// comment line.
//
//   answer none|fail|success   the result block: none, succeeded 0 or 1
//                              (default: success)
//   menubar <n> <n> ...        a menu bar of one popup per number, each with
//                              that many items, instead of the default bar
//   command <id>               choose a menu command, as a user would
//   record-menu [<label>]      record the menu tree
//   wait <ms>                  let the message loop run for a while
//   close                      close the main window: the job ends
//   quit [<code>]              post the quit message
//
// The actions (command to quit) run in order once the window is up and the
// information checks were started. Without a script the component stays
// open until its window is closed.
#pragma once

#include <string>
#include <vector>

namespace qendrat {

enum class Answer
{
    None,
    Failed,
    Succeeded,
};

enum class ActionKind
{
    Command,
    RecordMenu,
    Wait,
    Close,
    Quit,
};

struct ScriptAction
{
    ActionKind kind;
    unsigned number = 0;   // command id, milliseconds or exit code
    std::string label;     // of a recorded menu tree
};

struct StandinScript
{
    Answer answer = Answer::Succeeded;
    bool customMenuBar = false;
    std::vector<int> popupItemCounts;
    std::vector<ScriptAction> actions;
    std::vector<std::string> errors;   // lines that were not understood
};

// Reads the script named by the environment variable; an empty script when
// the variable is not set or the file cannot be read.
StandinScript LoadScript(const wchar_t* environmentVariable);
// Parses script text (UTF-8).
StandinScript ParseScript(const std::string& text);

} // namespace qendrat
