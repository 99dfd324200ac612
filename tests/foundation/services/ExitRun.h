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
    // Threads still there when the run was stopped at its time limit.
    int threadsLeft = 0;
    // Filled in when one thread was left.
    HungThread hungThread;
};

// Runs the program once; stops it when it has not ended within the time limit.
RunOutcome RunProbe(const std::wstring& program, const std::wstring& arguments, DWORD timeLimitMs);

// The run hung in the system's own end of the process: its one thread left
// spins inside ntdll.dll.
bool HungInTheSystemsEnd(const RunOutcome& outcome);

// "exit code 0x...", why the program could not be started, or how the run
// hung and what its thread was doing.
std::string Describe(const RunOutcome& outcome);

} // namespace vemo_test
