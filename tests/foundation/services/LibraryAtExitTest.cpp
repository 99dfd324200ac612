// The library at exit: strings, conversions and the localizer in code that
// runs after the library's own releases, and library threads that still work
// when main returns. Each case runs a probe program many times, a few at
// once, each run with a time limit; every run must end by itself with main's
// exit code.
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vemo_test {

using testing_support::BuildOutputFolder;
using testing_support::ChildProcess;
using testing_support::ProgramResult;

// The probes' main returns this; a crash, a hang or a wrong answer gives
// another code.
constexpr DWORD kMainExitCode = 37;
constexpr DWORD kRunTimeLimitMs = 15000;
constexpr int kRunsAtOnce = 4;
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

// Runs the probe the case's number of times and describes every run that did
// not end in time with main's code.
std::string FailedRuns(const ExitCase& exitCase)
{
    const std::wstring program =
        BuildOutputFolder() + std::wstring(exitCase.probe, exitCase.probe + std::strlen(exitCase.probe));
    const std::string argument = exitCase.argument;
    std::ostringstream failures;
    int failed = 0;
    for (int first = 0; first < exitCase.runs && failed < kFailuresToStop; first += kRunsAtOnce) {
        std::vector<std::unique_ptr<ChildProcess>> children;
        for (int run = first; run < first + kRunsAtOnce && run < exitCase.runs; ++run) {
            const std::string arguments = argument + " " + std::to_string(run);
            children.push_back(std::make_unique<ChildProcess>(
                program, std::wstring(arguments.begin(), arguments.end())));
        }
        // The runs of a batch share one time limit, counted from their start.
        const DWORD started = GetTickCount();
        for (size_t index = 0; index < children.size(); ++index) {
            const DWORD elapsed = GetTickCount() - started;
            const ProgramResult result =
                children[index]->Finish(elapsed < kRunTimeLimitMs ? kRunTimeLimitMs - elapsed : 0);
            if (result.timedOut || result.exitCode != kMainExitCode) {
                ++failed;
                failures << "run " << first + static_cast<int>(index) << ": " << Outcome(result) << "\n";
            }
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
