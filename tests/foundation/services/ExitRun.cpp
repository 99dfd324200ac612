#include "tests/foundation/services/ExitRun.h"

#include <tlhelp32.h>

#include <cwchar>
#include <memory>
#include <sstream>
#include <type_traits>
#include <vector>

namespace vemo_test {

namespace {

// How long a hung run's thread is watched, and how many instruction addresses
// are read meanwhile.
constexpr DWORD kWatchIntervalMs = 200;
constexpr int kAddressReads = 5;
// A thread that spins keeps a processor busy; one that waits uses none. A
// tenth of the watched time leaves room for a busy machine.
constexpr unsigned kSpinningShare = 10;

struct HandleCloser
{
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};

using OwnedHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// Toolhelp answers INVALID_HANDLE_VALUE where others answer null.
OwnedHandle OwnSnapshot(HANDLE snapshot)
{
    return OwnedHandle(snapshot == INVALID_HANDLE_VALUE ? nullptr : snapshot);
}

std::vector<DWORD> ThreadsOf(DWORD processId)
{
    std::vector<DWORD> threads;
    const OwnedHandle snapshot = OwnSnapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot)
        return threads;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID == processId)
            threads.push_back(entry.th32ThreadID);
    }
    return threads;
}

struct ImageRange
{
    ULONG_PTR start = 0;
    ULONG_PTR end = 0;

    bool Holds(ULONG_PTR address) const { return address >= start && address < end; }
};

// Where ntdll.dll lies in the process; empty when it cannot be read.
ImageRange SystemCodeOf(DWORD processId)
{
    // The system may answer ERROR_BAD_LENGTH while the process loads a module.
    OwnedHandle snapshot;
    for (int attempt = 0; attempt < 5 && !snapshot; ++attempt)
        snapshot = OwnSnapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
    ImageRange range;
    if (!snapshot)
        return range;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Module32FirstW(snapshot.get(), &entry); more; more = Module32NextW(snapshot.get(), &entry)) {
        if (_wcsicmp(entry.szModule, L"ntdll.dll") == 0) {
            range.start = reinterpret_cast<ULONG_PTR>(entry.modBaseAddr);
            range.end = range.start + entry.modBaseSize;
        }
    }
    return range;
}

// Kernel and user time together, in milliseconds.
unsigned ProcessorMs(HANDLE thread)
{
    FILETIME created{};
    FILETIME ended{};
    FILETIME kernel{};
    FILETIME user{};
    if (!GetThreadTimes(thread, &created, &ended, &kernel, &user))
        return 0;
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return static_cast<unsigned>((ticks(kernel) + ticks(user)) / 10000);
}

// Holds a thread still while its registers are read.
class ThreadSuspension
{
public:
    explicit ThreadSuspension(HANDLE thread) : m_thread(thread), m_suspended(SuspendThread(thread) != DWORD(-1)) {}
    ~ThreadSuspension()
    {
        if (m_suspended)
            ResumeThread(m_thread);
    }
    ThreadSuspension(const ThreadSuspension&) = delete;
    ThreadSuspension& operator=(const ThreadSuspension&) = delete;

    bool Suspended() const { return m_suspended; }

private:
    HANDLE m_thread;
    bool m_suspended;
};

bool ReadInstructionAddress(HANDLE thread, ULONG_PTR& address)
{
    const ThreadSuspension suspension(thread);
    if (!suspension.Suspended())
        return false;
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    if (!GetThreadContext(thread, &context))
        return false;
#ifdef _WIN64
    address = context.Rip;
#else
    address = context.Eip;
#endif
    return true;
}

// Watches the thread for a while: the processor time it uses, and where its
// instruction address lies each time it is read.
HungThread Watch(DWORD processId, DWORD threadId)
{
    HungThread watched;
    const OwnedHandle thread(
        OpenThread(THREAD_QUERY_INFORMATION | THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, threadId));
    const ImageRange systemCode = SystemCodeOf(processId);
    if (!thread || systemCode.end == 0)
        return watched;
    const unsigned processorBefore = ProcessorMs(thread.get());
    const DWORD started = GetTickCount();
    for (int read = 0; read < kAddressReads; ++read) {
        Sleep(kWatchIntervalMs);
        ULONG_PTR address = 0;
        if (!ReadInstructionAddress(thread.get(), address))
            return watched;
        ++watched.addresses;
        if (systemCode.Holds(address))
            ++watched.addressesInSystemCode;
    }
    watched.processorMs = ProcessorMs(thread.get()) - processorBefore;
    watched.watchedMs = GetTickCount() - started;
    watched.examined = true;
    return watched;
}

// Waits until the program has ended or the time since its start has reached the limit.
void WaitForEnd(const testing_support::ChildProcess& child, DWORD started, DWORD limitMs)
{
    while (!child.HasEnded() && GetTickCount() - started < limitMs)
        Sleep(20);
}

// Counts the threads left in the run and watches the one thread, if one is left.
void Examine(const testing_support::ChildProcess& child, RunOutcome& outcome)
{
    const std::vector<DWORD> threads = ThreadsOf(child.ProcessId());
    outcome.threadsLeft = static_cast<int>(threads.size());
    outcome.hungThread = threads.size() == 1 ? Watch(child.ProcessId(), threads.front()) : HungThread{};
}

// One thread left is what the system's own hang in the end of a process
// looks like: under Wine a thread that held a lock of the heap was ended
// where it stood, and main's thread spins inside ntdll.dll for ever (a
// program without the library, whose threads allocate while main returns,
// hangs alike). It is also what a deadlock of the library's exit list looks
// like once the other threads have ended; such a thread waits, using no
// processor time (its address lies inside ntdll.dll too, in the wait), or
// loops in the program's own code. Only a thread that spins and is inside
// ntdll.dll every time it is looked at is the system's.
bool SpinsInSystemCode(const RunOutcome& outcome)
{
    return outcome.threadsLeft == 1 && outcome.hungThread.examined && outcome.hungThread.Spins()
        && outcome.hungThread.RunsInSystemCode();
}

} // namespace

bool HungThread::Spins() const
{
    return processorMs * kSpinningShare >= watchedMs;
}

bool HungThread::RunsInSystemCode() const
{
    return addresses > 0 && addressesInSystemCode == addresses;
}

RunOutcome RunProbe(const std::wstring& program, const std::wstring& arguments, const RunLimits& limits)
{
    const DWORD started = GetTickCount();
    testing_support::ChildProcess child(program, arguments);
    RunOutcome outcome;
    WaitForEnd(child, started, limits.examineAfterMs);
    if (!child.HasEnded())
        Examine(child, outcome);
    // Anything but the system's own hang may still end by itself, or is the
    // library's fault: it has the whole time limit, and is examined again.
    if (!child.HasEnded() && !SpinsInSystemCode(outcome)) {
        WaitForEnd(child, started, limits.timeLimitMs);
        if (!child.HasEnded())
            Examine(child, outcome);
    }
    outcome.result = child.Finish(0);
    outcome.elapsedMs = GetTickCount() - started;
    // A run that ended while it was examined ended by itself.
    if (!outcome.result.timedOut) {
        outcome.threadsLeft = 0;
        outcome.hungThread = HungThread{};
    }
    return outcome;
}

bool HungInTheSystemsEnd(const RunOutcome& outcome)
{
    return outcome.result.timedOut && SpinsInSystemCode(outcome);
}

std::string Describe(const RunOutcome& outcome)
{
    std::ostringstream text;
    if (!outcome.result.started) {
        text << "could not be started in " << outcome.result.startAttempts << " attempts, the last failing with error "
             << outcome.result.startError;
        return text.str();
    }
    if (!outcome.result.timedOut) {
        text << "exit code 0x" << std::hex << outcome.result.exitCode;
        return text.str();
    }
    text << "hung with " << outcome.threadsLeft << " threads";
    const HungThread& thread = outcome.hungThread;
    if (outcome.threadsLeft == 1 && !thread.examined)
        text << ", the thread could not be examined";
    else if (outcome.threadsLeft == 1)
        text << ", the thread used " << thread.processorMs << " ms of processor time in " << thread.watchedMs
             << " ms and was inside ntdll.dll " << thread.addressesInSystemCode << " of " << thread.addresses
             << " times";
    return text.str();
}

} // namespace vemo_test
