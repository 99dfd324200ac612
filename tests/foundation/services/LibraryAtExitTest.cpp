// The library at exit: strings, conversions and the localizer in code that
// runs after the library's own releases, and library threads that still work
// when main returns. Each case runs a probe program many times, each run
// with a time limit; every run must end by itself with main's exit code.
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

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

std::string Outcome(const ProgramResult& result)
{
    if (result.timedOut)
        return "hung";
    std::ostringstream code;
    code << "exit code 0x" << std::hex << result.exitCode;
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
        const std::string arguments = std::string(exitCase.argument) + " " + std::to_string(run);
        const ProgramResult result = testing_support::RunProgram(
            program, std::wstring(arguments.begin(), arguments.end()), kRunTimeLimitMs);
        if (result.timedOut || result.exitCode != kMainExitCode) {
            ++failed;
            failures << "run " << run << ": " << Outcome(result) << "\n";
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
