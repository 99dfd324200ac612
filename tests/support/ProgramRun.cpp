/*
 * Starts programs of the build as child processes and watches them until they end. ChildProcess
 * tries the start up to three times and holds the process handle. It then either waits for a first
 * message box or, in Finish, polls every 20 ms, hands boxes to CloseMessageBoxes and kills the
 * program after the timeout; its destructor kills whatever still runs. Window searches go through
 * FindProcessWindow, which walks the top-level windows with EnumWindows and a WindowScan.
 * ScopedEnvironment sets variables in this process for children to inherit and puts the old values
 * back when it goes.
 */
#include "tests/support/ProgramRun.h"

namespace testing_support {

namespace {

// A busy machine now and then fails to start a process; the start is tried
// again after a pause.
constexpr int kStartAttempts = 3;
constexpr DWORD kPauseBeforeRestartMs = 1000;

// #32770 is the window class of standard dialog boxes, which message boxes use; a 16-character
// buffer holds it with its NUL.
bool IsMessageBoxWindow(HWND window)
{
    wchar_t cls[16] = {};
    GetClassNameW(window, cls, 16);
    return wcscmp(cls, L"#32770") == 0;
}

// The caption and text are filled in only when a box was found and box is not null, so a caller
// that just asks whether a box is up passes null.
bool FindBox(DWORD processId, SeenMessageBox* box)
{
    const HWND found = FindProcessWindow(processId, IsMessageBoxWindow);
    if (found && box) {
        wchar_t caption[1024] = {};
        GetWindowTextW(found, caption, 1024);
        box->caption = caption;
        wchar_t text[4096] = {};
        GetDlgItemTextW(found, 0xFFFF, text, 4096);
        box->text = text;
    }
    return found != nullptr;
}

struct WindowScan
{
    DWORD processId;
    const std::function<bool(HWND)>* match;
    HWND found;
};

// Returning FALSE stops EnumWindows at the first match, so found holds the first accepted window
// in enumeration order; the predicate is only called for visible windows of the process.
BOOL CALLBACK ScanProcessWindow(HWND window, LPARAM param)
{
    auto* scan = reinterpret_cast<WindowScan*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == scan->processId && IsWindowVisible(window) && (*scan->match)(window)) {
        scan->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND FindProcessWindow(DWORD processId, const std::function<bool(HWND)>& match)
{
    WindowScan scan{ processId, &match, nullptr };
    EnumWindows(ScanProcessWindow, reinterpret_cast<LPARAM>(&scan));
    return scan.found;
}

std::wstring BuildOutputFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    // Keeps the trailing backslash; with none, rfind gives npos and npos + 1 wraps to 0, which
    // gives an empty folder.
    return folder.substr(0, folder.rfind(L'\\') + 1);
}

void CopyFromBuildAs(const std::wstring& folder, const std::wstring& file, const std::wstring& newName)
{
    // FALSE lets the copy overwrite an existing file of the new name.
    CopyFileW((BuildOutputFolder() + file).c_str(), (folder + newName).c_str(), FALSE);
}

void CopyFromBuild(const std::wstring& folder, const std::vector<std::wstring>& files)
{
    for (const std::wstring& file : files)
        CopyFromBuildAs(folder, file, file);
}

ScopedEnvironment::ScopedEnvironment(std::vector<std::pair<std::wstring, std::wstring>> variables)
{
    for (const auto& [name, value] : variables) {
        wchar_t old[32768];
        // GetEnvironmentVariableW answers 0 both for a missing variable and for an empty one, and
        // only GetLastError tells them apart. m_wasSet records which case it was, so the
        // destructor can delete a variable that did not exist instead of leaving it empty.
        DWORD length = GetEnvironmentVariableW(name.c_str(), old, 32768);
        m_wasSet.push_back(length > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND);
        m_saved.emplace_back(name, std::wstring(old, length));
        SetEnvironmentVariableW(name.c_str(), value.c_str());
    }
}

ScopedEnvironment::~ScopedEnvironment()
{
    for (size_t i = 0; i < m_saved.size(); ++i)
        SetEnvironmentVariableW(m_saved[i].first.c_str(), m_wasSet[i] ? m_saved[i].second.c_str() : nullptr);
}

ChildProcess::ChildProcess(const std::wstring& programPath, const std::wstring& arguments)
{
    std::wstring commandLine = L"\"" + programPath + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    std::wstring folder = programPath.substr(0, programPath.rfind(L'\\') + 1);
    // Tries while no handle is held, at most kStartAttempts times; the pause comes only before the
    // second and third try, e.g. two refusals and then a success take about 2 s.
    while (m_startAttempts < kStartAttempts && !m_process) {
        if (m_startAttempts++ > 0)
            Sleep(kPauseBeforeRestartMs);
        Start(programPath, commandLine, folder);
    }
}

void ChildProcess::Start(const std::wstring& programPath, std::wstring commandLine, const std::wstring& folder)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (CreateProcessW(programPath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                       &startup, &info)) {
        // Only the process handle is kept; the thread handle is not needed.
        CloseHandle(info.hThread);
        m_process = info.hProcess;
        m_processId = info.dwProcessId;
    } else {
        m_startError = GetLastError();
    }
}

ChildProcess::~ChildProcess()
{
    if (m_process) {
        if (!HasEnded()) {
            // Exit code 255 marks a kill; waiting up to 10 s lets the process end before its
            // handle is closed.
            TerminateProcess(m_process, 255);
            WaitForSingleObject(m_process, 10000);
        }
        CloseHandle(m_process);
    }
}

bool ChildProcess::HasEnded() const
{
    // A program that never started counts as ended.
    return !m_process || WaitForSingleObject(m_process, 0) == WAIT_OBJECT_0;
}

bool ChildProcess::WaitForMessageBox(DWORD timeoutMs, SeenMessageBox* box)
{
    DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right across a GetTickCount wraparound.
    while (GetTickCount() - start < timeoutMs) {
        // The box is looked for before the end is checked, so a box found on the last round still
        // counts.
        if (FindBox(m_processId, box))
            return true;
        if (HasEnded())
            return false;
        Sleep(20);
    }
    return false;
}

ProgramResult ChildProcess::Finish(DWORD timeoutMs, const BoxAnswer& answer)
{
    ProgramResult result;
    result.startAttempts = m_startAttempts;
    if (!m_process) {
        // When nothing started, the result is exit code 0xffffffff with the system's error, and
        // there is no wait.
        result.exitCode = static_cast<DWORD>(-1);
        result.started = false;
        result.startError = m_startError;
        return result;
    }
    DWORD start = GetTickCount();
    while (WaitForSingleObject(m_process, 20) == WAIT_TIMEOUT) {
        // Boxes are handled on every 20 ms round, so a program held up by one can go on to its
        // end.
        CloseMessageBoxes(m_processId, result.boxes, answer);
        if (GetTickCount() - start > timeoutMs) {
            result.timedOut = true;
            TerminateProcess(m_process, 255);
            WaitForSingleObject(m_process, 10000);
            break;
        }
    }
    // After a kill this reads 255.
    GetExitCodeProcess(m_process, &result.exitCode);
    return result;
}

ProgramResult RunProgram(const std::wstring& programPath, const std::wstring& arguments, DWORD timeoutMs,
                         const BoxAnswer& answer)
{
    ChildProcess child(programPath, arguments);
    return child.Finish(timeoutMs, answer);
}

} // namespace testing_support
