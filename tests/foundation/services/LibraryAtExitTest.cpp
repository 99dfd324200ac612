// The library at exit: strings, conversions, the localizer and case-insensitive
// text in code that runs after the library's own releases, and library threads
// that still work when main returns. Each case runs a probe program many
// times, each run with a time limit; every run must end by itself with main's
// exit code.
#include "tests/foundation/services/ExitRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

namespace vemo_test {

using testing_support::BuildOutputFolder;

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

void PrintTo(const ExitCase& exitCase, std::ostream* out)
{
    *out << exitCase.probe << " " << exitCase.argument << ", " << exitCase.runs << " runs";
}

std::wstring Widened(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// What the runs of one case came to.
struct CaseReport
{
    int runs = 0;
    // Runs that hung in the system's own end of the process; they say
    // nothing about the library, as long as they are few.
    int countedApart = 0;
    std::string runsCountedApart;
    // Runs whose program the system could not start at the first attempt.
    std::string runsStartedAgain;
    // A line for every run that failed.
    std::string failures;

    bool TooManyCountedApart() const { return countedApart * 2 > runs; }
};

// Runs the probe the case's number of times, one run after another.
CaseReport RunCase(const ExitCase& exitCase, DWORD timeLimitMs)
{
    const std::wstring program = BuildOutputFolder() + Widened(exitCase.probe);
    CaseReport report;
    std::ostringstream failures;
    int failed = 0;
    for (int run = 0; run < exitCase.runs && failed < kFailuresToStop; ++run) {
        const RunOutcome outcome =
            RunProbe(program, Widened(std::string(exitCase.argument) + " " + std::to_string(run)), timeLimitMs);
        ++report.runs;
        if (outcome.result.startAttempts > 1)
            report.runsStartedAgain += " " + std::to_string(run);
        if (HungInTheSystemsEnd(outcome)) {
            ++report.countedApart;
            report.runsCountedApart += " " + std::to_string(run);
        } else if (outcome.result.timedOut || outcome.result.exitCode != kMainExitCode) {
            ++failed;
            failures << "run " << run << ": " << Describe(outcome) << "\n";
        }
    }
    report.failures = failures.str();
    return report;
}

// One line per case in the log: how many runs were counted apart, and which
// runs had to be started again.
void PrintCountedApart(const ExitCase& exitCase, const CaseReport& report)
{
    std::printf("%s %s: %d of %d runs hung in the system's own end of the process and were counted apart%s%s\n",
                exitCase.probe, exitCase.argument, report.countedApart, report.runs,
                report.countedApart > 0 ? ", runs" : "", report.runsCountedApart.c_str());
    if (!report.runsStartedAgain.empty())
        std::printf("%s %s: the system could not start runs%s at once; they were started again\n", exitCase.probe,
                    exitCase.argument, report.runsStartedAgain.c_str());
    std::fflush(stdout);
}

class LibraryAtExitTest : public testing::TestWithParam<ExitCase>
{
};

TEST_P(LibraryAtExitTest, EveryRunEndsWithMainsExitCode)
{
    const CaseReport report = RunCase(GetParam(), kRunTimeLimitMs);
    PrintCountedApart(GetParam(), report);
    RecordProperty("runs_counted_apart", report.countedApart);
    EXPECT_EQ(report.failures, "");
    EXPECT_FALSE(report.TooManyCountedApart()) << report.countedApart << " of " << report.runs << " runs";
}

// A case's name is its argument without dashes: "thread-local-values-and-errors"
// gives "threadlocalvaluesanderrors".
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    std::string name;
    for (const char* letter = info.param.argument; *letter != 0; ++letter) {
        if (*letter != '-')
            name += *letter;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(StringsAfterTheLibrarysReleases, LibraryAtExitTest,
                         testing::Values(ExitCase{ "vemo_exit_strings_probe.exe", "object", 20 },
                                         ExitCase{ "vemo_exit_strings_probe.exe", "handler", 20 }),
                         &CaseName<ExitCase>);

INSTANTIATE_TEST_SUITE_P(ThreadsStillWorking, LibraryAtExitTest,
                         testing::Values(ExitCase{ "vemo_exit_threads_probe.exe", "thread-local-values-and-errors", 48 },
                                         ExitCase{ "vemo_exit_threads_probe.exe", "strings-and-localize", 48 },
                                         ExitCase{ "vemo_exit_threads_probe.exe", "per-thread-buffer", 48 },
                                         ExitCase{ "vemo_exit_threads_probe.exe", "case-insensitive-text", 48 },
                                         ExitCase{ "vemo_exit_threads_probe.exe", "all-at-once", 48 },
                                         ExitCase{ "vemo_exit_threads_probe.exe", "singletons-made-first", 48 }),
                         &CaseName<ExitCase>);

// The hang probe hangs every run; the wait for it to get there is short.
constexpr DWORD kHangTimeLimitMs = 5000;
constexpr const char* kHangProbe = "vemo_exit_hang_probe.exe";

// A run with one thread left is counted apart only when that thread spins
// inside the system's code: a thread that waits for a lock (inside ntdll.dll
// too, under Wine) or loops in the program's own code is the library's hang.
struct HungRun
{
    const char* argument;
    bool spins;
    bool runsInSystemCode;
    bool countedApart;
};

void PrintTo(const HungRun& hungRun, std::ostream* out)
{
    *out << hungRun.argument;
}

class HungRunTest : public testing::TestWithParam<HungRun>
{
};

TEST_P(HungRunTest, IsCountedApartOnlyWhenItSpinsInTheSystemsCode)
{
    const HungRun& hungRun = GetParam();
    const RunOutcome outcome =
        RunProbe(BuildOutputFolder() + Widened(kHangProbe), Widened(hungRun.argument), kHangTimeLimitMs);
    ASSERT_TRUE(outcome.result.timedOut) << Describe(outcome);
    ASSERT_EQ(outcome.threadsLeft, 1);
    ASSERT_TRUE(outcome.hungThread.examined);
    EXPECT_EQ(outcome.hungThread.Spins(), hungRun.spins) << Describe(outcome);
    EXPECT_EQ(outcome.hungThread.RunsInSystemCode(), hungRun.runsInSystemCode) << Describe(outcome);
    EXPECT_EQ(HungInTheSystemsEnd(outcome), hungRun.countedApart) << Describe(outcome);
}

INSTANTIATE_TEST_SUITE_P(
    OneThreadLeft, HungRunTest,
    testing::Values(HungRun{ "global-mutex-left-locked", false, true, false },
                    HungRun{ "spins-in-its-own-code", true, false, false },
                    HungRun{ "spins-in-the-systems-code", true, true, true }),
    &CaseName<HungRun>);

TEST(ExitCaseTest, FailsWhenTheLibrarysExitListDeadlocks)
{
    const CaseReport report = RunCase(ExitCase{ kHangProbe, "global-mutex-left-locked", 1 }, kHangTimeLimitMs);
    EXPECT_EQ(report.countedApart, 0);
    EXPECT_NE(report.failures.find("run 0: hung with 1 threads"), std::string::npos) << report.failures;
}

TEST(ExitCaseTest, FailsWhenMoreThanHalfItsRunsAreCountedApart)
{
    const CaseReport report = RunCase(ExitCase{ kHangProbe, "spins-in-the-systems-code", 2 }, kHangTimeLimitMs);
    EXPECT_EQ(report.failures, "");
    EXPECT_EQ(report.countedApart, 2);
    EXPECT_TRUE(report.TooManyCountedApart());
}

// A failed start is told apart from an exit code, and tried again.
TEST(ExitCaseTest, AProbeThatCannotBeStartedFailsWithTheSystemsError)
{
    const CaseReport report = RunCase(ExitCase{ "vemo_exit_no_such_probe.exe", "object", 1 }, kHangTimeLimitMs);
    EXPECT_EQ(report.failures, "run 0: could not be started in 3 attempts, the last failing with error 2\n");
    EXPECT_EQ(report.runsStartedAgain, " 0");
}

TEST(ExitCaseTest, AProbeStartedAtTheSecondAttemptCounts)
{
    const testing_support::TempFolder folder;
    const std::wstring program = folder / L"vemo_exit_strings_probe.exe";
    // The program appears while the first start fails.
    std::thread copier([&] {
        Sleep(300);
        CopyFileW((BuildOutputFolder() + L"vemo_exit_strings_probe.exe").c_str(), program.c_str(), TRUE);
    });
    const RunOutcome outcome = RunProbe(program, L"object 0", kRunTimeLimitMs);
    copier.join();
    EXPECT_EQ(outcome.result.startAttempts, 2);
    EXPECT_EQ(outcome.result.exitCode, kMainExitCode) << Describe(outcome);
}

} // namespace vemo_test
