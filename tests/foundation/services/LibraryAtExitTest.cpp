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
// Measured on an 8-core machine, every exit case run beside the whole suite
// (ctest -j 8) with 8 busy processes beside it: a run that ended by itself
// took at most 0.9 to 1.2 s (0.7 s with only the exit cases and the busy
// processes beside it, 0.2 s alone), and a run counted apart took 4.0 s in
// all when examined after 2.5 s (4.2 to 4.7 s after 3 s).
// A run still going after kRunLimits.examineAfterMs is looked at: when its
// one thread left spins inside the system's code, it is stopped there and
// counted apart, after about a second of watching. Any other run still going
// may be only slow, or the library's fault: it is given up on at the time
// limit, more than ten times the slowest run seen.
constexpr RunLimits kRunLimits{ 2500, 15000 };
// What a run counted apart costs: the wait, the second of watching and the
// stop, with room for a busy machine; and what a run that ends by itself may cost.
constexpr DWORD kCountedApartRunMs = kRunLimits.examineAfterMs + 2000;
constexpr DWORD kSlowestHealthyRunMs = 1500;
// Enough failed runs to tell the fault; the case stops there instead of
// waiting out the time limit of every hanging run.
constexpr int kFailuresToStop = 3;
constexpr int kRunsPerCase = 48;

// The worst outcome that still passes: half the runs counted apart, the other
// half as slow as the slowest run that ended by itself. With 48 runs,
// 24 x 4.5 s + 24 x 1.5 s = 144 s, which must fit twice into ctest's limit on
// a test (300 s).
constexpr unsigned WorstPassingCaseSeconds(int runs)
{
    return (runs / 2 * kCountedApartRunMs + (runs - runs / 2) * kSlowestHealthyRunMs) / 1000;
}
static_assert(2 * WorstPassingCaseSeconds(kRunsPerCase) <= PROJECT_TEST_TIMEOUT_SECONDS,
              "a case that passes must end well inside ctest's limit on a test");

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

    // The run that ended by itself that took longest, and the time taken by
    // the runs counted apart, in milliseconds.
    DWORD slowestHealthyRunMs = 0;
    DWORD countedApartMs = 0;
    DWORD elapsedMs = 0;

    bool TooManyCountedApart() const { return countedApart * 2 > runs; }
};

// Runs the probe the case's number of times, one run after another, until
// the case's result is decided.
CaseReport RunCase(const ExitCase& exitCase, const RunLimits& limits)
{
    const std::wstring program = BuildOutputFolder() + Widened(exitCase.probe);
    CaseReport report;
    std::ostringstream failures;
    int failed = 0;
    const DWORD started = GetTickCount();
    for (int run = 0; run < exitCase.runs && failed < kFailuresToStop && report.countedApart * 2 <= exitCase.runs;
         ++run) {
        const RunOutcome outcome =
            RunProbe(program, Widened(std::string(exitCase.argument) + " " + std::to_string(run)), limits);
        ++report.runs;
        if (outcome.result.startAttempts > 1)
            report.runsStartedAgain += " " + std::to_string(run);
        if (HungInTheSystemsEnd(outcome)) {
            ++report.countedApart;
            report.runsCountedApart += " " + std::to_string(run);
            report.countedApartMs += outcome.elapsedMs;
        } else if (outcome.result.timedOut || outcome.result.exitCode != kMainExitCode) {
            ++failed;
            failures << "run " << run << ": " << Describe(outcome) << "\n";
        } else if (outcome.elapsedMs > report.slowestHealthyRunMs) {
            report.slowestHealthyRunMs = outcome.elapsedMs;
        }
    }
    report.elapsedMs = GetTickCount() - started;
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
    std::printf("%s %s: %lu ms in all; the slowest run that ended by itself took %lu ms, a run counted apart %lu ms "
                "on average\n",
                exitCase.probe, exitCase.argument, static_cast<unsigned long>(report.elapsedMs),
                static_cast<unsigned long>(report.slowestHealthyRunMs),
                static_cast<unsigned long>(report.countedApart > 0 ? report.countedApartMs / report.countedApart : 0));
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
    const CaseReport report = RunCase(GetParam(), kRunLimits);
    PrintCountedApart(GetParam(), report);
    RecordProperty("runs_counted_apart", report.countedApart);
    RecordProperty("slowest_healthy_run_ms", static_cast<int>(report.slowestHealthyRunMs));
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

constexpr const char* kThreadsProbe = "vemo_exit_threads_probe.exe";

INSTANTIATE_TEST_SUITE_P(ThreadsStillWorking, LibraryAtExitTest,
                         testing::Values(ExitCase{ kThreadsProbe, "thread-local-values-and-errors", kRunsPerCase },
                                         ExitCase{ kThreadsProbe, "strings-and-localize", kRunsPerCase },
                                         ExitCase{ kThreadsProbe, "per-thread-buffer", kRunsPerCase },
                                         ExitCase{ kThreadsProbe, "case-insensitive-text", kRunsPerCase },
                                         ExitCase{ kThreadsProbe, "all-at-once", kRunsPerCase },
                                         ExitCase{ kThreadsProbe, "singletons-made-first", kRunsPerCase }),
                         &CaseName<ExitCase>);

// The hang probe goes wrong at exit in every run, the same way each time; the
// wait for it to get there is short.
constexpr RunLimits kHangLimits{ 2000, 5000 };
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
        RunProbe(BuildOutputFolder() + Widened(kHangProbe), Widened(hungRun.argument), kHangLimits);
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

// Every fault a case is there to catch fails it, and is told apart from the
// system's own hang.
struct FaultyExit
{
    const char* argument;
    const char* failure;
};

void PrintTo(const FaultyExit& faultyExit, std::ostream* out)
{
    *out << faultyExit.argument;
}

class ExitFaultTest : public testing::TestWithParam<FaultyExit>
{
};

TEST_P(ExitFaultTest, FailsTheCase)
{
    const CaseReport report = RunCase(ExitCase{ kHangProbe, GetParam().argument, 1 }, kHangLimits);
    EXPECT_EQ(report.countedApart, 0);
    EXPECT_EQ(report.failures.rfind(GetParam().failure, 0), 0u) << report.failures;
}

INSTANTIATE_TEST_SUITE_P(
    AtExit, ExitFaultTest,
    testing::Values(FaultyExit{ "global-mutex-left-locked", "run 0: hung with 1 threads" },
                    FaultyExit{ "spins-in-its-own-code", "run 0: hung with 1 threads" },
                    FaultyExit{ "answers-wrong-at-exit", "run 0: exit code 0x47\n" },
                    FaultyExit{ "crashes-at-exit", "run 0: exit code 0xc0000005\n" }),
    &CaseName<FaultyExit>);

TEST(ExitCaseTest, FailsWhenTheLibrarysExitListDeadlocksAndStopsAtEnoughFailures)
{
    const CaseReport report =
        RunCase(ExitCase{ kHangProbe, "global-mutex-left-locked", kFailuresToStop + 2 }, kHangLimits);
    EXPECT_EQ(report.countedApart, 0);
    EXPECT_EQ(report.runs, kFailuresToStop);
    EXPECT_NE(report.failures.find("run 0: hung with 1 threads"), std::string::npos) << report.failures;
}

TEST(ExitCaseTest, FailsAsSoonAsMoreThanHalfItsRunsAreCountedApart)
{
    const CaseReport report = RunCase(ExitCase{ kHangProbe, "spins-in-the-systems-code", 3 }, kHangLimits);
    EXPECT_EQ(report.failures, "");
    EXPECT_EQ(report.countedApart, 2);
    EXPECT_EQ(report.runs, 2);
    EXPECT_TRUE(report.TooManyCountedApart());
}

// A run still going when it is looked at, whose one thread waits, is only
// slow: it ends by itself before the time limit and counts as it ends.
TEST(ExitCaseTest, ARunThatEndsLateByItselfCountsAsItEnds)
{
    const RunOutcome outcome =
        RunProbe(BuildOutputFolder() + Widened(kHangProbe), L"ends-late", RunLimits{ 1000, 30000 });
    EXPECT_FALSE(outcome.result.timedOut);
    EXPECT_EQ(outcome.result.exitCode, kMainExitCode) << Describe(outcome);
    EXPECT_FALSE(HungInTheSystemsEnd(outcome));
    EXPECT_GE(outcome.elapsedMs, 2500u);
}

// A failed start is told apart from an exit code, and tried again.
TEST(ExitCaseTest, AProbeThatCannotBeStartedFailsWithTheSystemsError)
{
    const CaseReport report = RunCase(ExitCase{ "vemo_exit_no_such_probe.exe", "object", 1 }, kHangLimits);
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
    const RunOutcome outcome = RunProbe(program, L"object 0", kRunLimits);
    copier.join();
    EXPECT_EQ(outcome.result.startAttempts, 2);
    EXPECT_EQ(outcome.result.exitCode, kMainExitCode) << Describe(outcome);
}

} // namespace vemo_test
