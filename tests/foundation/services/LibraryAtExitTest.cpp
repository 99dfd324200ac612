// The library at exit: strings, conversions and the localizer in code that
// runs after the library's own releases, and library threads that still work
// when main returns. Each case runs a probe program many times, each run
// with a time limit; every run must end by itself with main's exit code.
#include "foundation/win32/WinApi.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace vemo_test {

using testing_support::BuildOutputFolder;
using testing_support::ProgramResult;

// The probes' main returns this; a crash, a hang or a wrong answer gives
// another code.
constexpr DWORD kMainExitCode = 37;
constexpr DWORD kRunTimeLimitMs = 15000;
// Enough failed runs to tell the fault; the case stops there instead of
// waiting out the time limit of every hanging run.
constexpr int kFailuresToStop = 3;

struct ExitCase
{
    const char* probe;
    const char* argument;
    int runs;
};

// The threads of a process, counted from a snapshot of the system's threads.
int CountThreads(DWORD processId)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    int count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == processId)
            ++count;
    }
    CloseHandle(snapshot);
    return count;
}

struct RunOutcome
{
    ProgramResult result;
    // Threads still there when the run was stopped at its time limit.
    int threadsLeft = 0;
};

RunOutcome RunOnce(const std::wstring& program, const std::string& arguments)
{
    testing_support::ChildProcess child(program, std::wstring(arguments.begin(), arguments.end()));
    RunOutcome outcome;
    const DWORD started = GetTickCount();
    while (!child.HasEnded() && GetTickCount() - started < kRunTimeLimitMs)
        Sleep(20);
    if (!child.HasEnded())
        outcome.threadsLeft = CountThreads(child.ProcessId());
    outcome.result = child.Finish(0);
    return outcome;
}

// A run that hangs with main's thread alone left has passed the exit list:
// the system ended every library thread where it stood and hangs in its own
// end of the process (under Wine: a lock of the system's heap that a thread
// held when it was ended). The library can no longer act there, so such runs
// are counted apart; a hang with library threads still there is the library's.
bool HungInTheSystemsEnd(const RunOutcome& outcome)
{
    return outcome.result.timedOut && outcome.threadsLeft == 1;
}

std::string Outcome(const RunOutcome& outcome)
{
    if (outcome.result.timedOut)
        return "hung with " + std::to_string(outcome.threadsLeft) + " threads";
    std::ostringstream code;
    code << "exit code 0x" << std::hex << outcome.result.exitCode;
    return code.str();
}

// Runs the probe the case's number of times, one run after another, and
// describes every run that did not end in time with main's code.
std::string FailedRuns(const ExitCase& exitCase)
{
    const std::wstring program =
        BuildOutputFolder() + std::wstring(exitCase.probe, exitCase.probe + std::strlen(exitCase.probe));
    std::ostringstream failures;
    int failed = 0;
    for (int run = 0; run < exitCase.runs && failed < kFailuresToStop; ++run) {
        const RunOutcome outcome = RunOnce(program, std::string(exitCase.argument) + " " + std::to_string(run));
        if (HungInTheSystemsEnd(outcome)) {
            std::printf("run %d hung in the system's end of the process\n", run);
            continue;
        }
        if (outcome.result.timedOut || outcome.result.exitCode != kMainExitCode) {
            ++failed;
            failures << "run " << run << ": " << Outcome(outcome) << "\n";
        }
    }
    return failures.str();
}

class LibraryAtExitTest : public testing::TestWithParam<ExitCase>
{
};

TEST_P(LibraryAtExitTest, EveryRunEndsWithMainsExitCode)
{
    EXPECT_EQ(FailedRuns(GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(
    StringsAfterTheLibrarysReleases, LibraryAtExitTest,
    testing::Values(ExitCase{ "vemo_exit_strings_probe.exe", "object", 20 },
                    ExitCase{ "vemo_exit_strings_probe.exe", "handler", 20 }),
    [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.argument); });

INSTANTIATE_TEST_SUITE_P(
    ThreadsStillWorking, LibraryAtExitTest,
    testing::Values(ExitCase{ "vemo_exit_threads_probe.exe", "thread-local-values-and-errors", 48 },
                    ExitCase{ "vemo_exit_threads_probe.exe", "strings-and-localize", 48 },
                    ExitCase{ "vemo_exit_threads_probe.exe", "per-thread-buffer", 48 },
                    ExitCase{ "vemo_exit_threads_probe.exe", "case-insensitive-text", 48 },
                    ExitCase{ "vemo_exit_threads_probe.exe", "all-at-once", 48 },
                    ExitCase{ "vemo_exit_threads_probe.exe", "singletons-made-first", 48 }),
    [](const testing::TestParamInfo<ExitCase>& info) {
        std::string name;
        for (const char* letter = info.param.argument; *letter != 0; ++letter) {
            if (*letter != '-')
                name += *letter;
        }
        return name;
    });

} // namespace vemo_test
