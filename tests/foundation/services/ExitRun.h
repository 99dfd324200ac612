// One run of an exit probe, watched from outside: how it ended, and when it
// did not end in time, what its one remaining thread was doing.
#pragma once

#include "foundation/win32/WinApi.h"
#include "tests/support/ProgramRun.h"

#include <string>

namespace vemo_test {

// The one thread left in a run that did not end in time, watched for a
// while before the run was stopped.
struct HungThread
{
    // The thread could be opened, suspended and read.
    bool examined = false;
    // Processor time the thread used while it was watched, and how long that
    // was, in milliseconds.
    unsigned processorMs = 0;
    unsigned watchedMs = 0;
    // Instruction addresses read while it was watched, and how many of them
    // lay inside the image of the system's ntdll.dll in that process.
    int addresses = 0;
    int addressesInSystemCode = 0;

    // A waiting thread uses no processor time.
    bool Spins() const;
    bool RunsInSystemCode() const;
};

struct RunOutcome
{
    testing_support::ProgramResult result;
    // Threads still there when the run was stopped.
    int threadsLeft = 0;
    // Filled in when one thread was left.
    HungThread hungThread;
    // From the start of the program to its end, or until it was stopped.
    DWORD elapsedMs = 0;
};

// When a run that has not ended is looked at, and when it is stopped. A run
// whose one thread left spins inside the system's code is stopped as soon as
// it has been examined; any other run is given the whole time limit.
struct RunLimits
{
    DWORD examineAfterMs;
    DWORD timeLimitMs;
};

// Runs the program once; examines it when it has not ended in time, and stops it.
RunOutcome RunProbe(const std::wstring& program, const std::wstring& arguments, const RunLimits& limits);

// The run hung in the system's own end of the process: its one thread left
// spins inside ntdll.dll.
bool HungInTheSystemsEnd(const RunOutcome& outcome);

// "exit code 0x...", why the program could not be started, or how the run
// hung and what its thread was doing.
std::string Describe(const RunOutcome& outcome);

} // namespace vemo_test
