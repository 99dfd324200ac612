// Runs a program of the build as a child process and looks after it: message
// boxes it shows are recorded and closed, and a program that does not end in
// time is killed.
#pragma once

#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ProgramResult
{
    // 0xffffffff when the program could not be started.
    DWORD exitCode = 0;
    bool started = true;
    // The system's error when the program could not be started.
    DWORD startError = 0;
    // How many times the program was started; more than once when the system
    // refused the start at first.
    int startAttempts = 0;
    bool timedOut = false;
    std::vector<SeenMessageBox> boxes;
};

// The first visible top-level window of the process that the predicate accepts; null when none.
HWND FindProcessWindow(DWORD processId, const std::function<bool(HWND)>& match);

// The folder of the running test program, where the build puts every
// program and library; ends in a backslash.
std::wstring BuildOutputFolder();

// Copies files of the build output folder into a folder, each under its own
// name or under a new one ("variant.dll" -> "kvl_spti.dll").
void CopyFromBuild(const std::wstring& folder, const std::vector<std::wstring>& files);
void CopyFromBuildAs(const std::wstring& folder, const std::wstring& file, const std::wstring& newName);

// Sets environment variables for the child processes started while it lives.
class ScopedEnvironment
{
public:
    ScopedEnvironment(std::vector<std::pair<std::wstring, std::wstring>> variables);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::vector<std::pair<std::wstring, std::wstring>> m_saved;
    std::vector<bool> m_wasSet;
};

class ChildProcess
{
public:
    // Starts the program with the arguments; the working folder is the
    // program's own folder. A start that the system refuses is tried twice
    // more, a second apart.
    ChildProcess(const std::wstring& programPath, const std::wstring& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_process != nullptr; }
    DWORD ProcessId() const { return m_processId; }

    // Waits until the program has shown a message box (recorded, left open)
    // or ended; true when a box is up.
    bool WaitForMessageBox(DWORD timeoutMs, SeenMessageBox* box = nullptr);
    // Lets the program run to its end, closing its message boxes as they
    // come; kills it after the timeout.
    ProgramResult Finish(DWORD timeoutMs = 60000, const BoxAnswer& answer = nullptr);
    // Ended already, without waiting.
    bool HasEnded() const;

private:
    // One attempt; CreateProcessW may write into the command line.
    void Start(const std::wstring& programPath, std::wstring commandLine, const std::wstring& folder);

    HANDLE m_process = nullptr;
    DWORD m_processId = 0;
    DWORD m_startError = 0;
    int m_startAttempts = 0;
};

// Starts, finishes and answers the result in one call.
ProgramResult RunProgram(const std::wstring& programPath, const std::wstring& arguments = L"",
                         DWORD timeoutMs = 60000, const BoxAnswer& answer = nullptr);

} // namespace testing_support
