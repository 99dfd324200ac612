// Goes wrong at exit on purpose, in one of the ways the exit tests must tell
// apart; the hangs leave main's thread alone. The argument names the way:
//   global-mutex-left-locked   a library thread ended while it held the global
//                              mutex; the release of a singleton at exit waits
//                              for that mutex for ever (the library's deadlock)
//   spins-in-its-own-code      an exit handler loops in the probe's own code
//   spins-in-the-systems-code  an exit handler keeps the thread inside the
//                              system's ntdll.dll, as the system's own hang in
//                              the end of a process does
//   answers-wrong-at-exit      an exit handler ends the process with another
//                              code than main's, as a wrong answer does
//   crashes-at-exit            an exit handler writes through a null pointer
// and one way of ending late without going wrong:
//   ends-late                  an exit handler waits a few seconds, then the
//                              process ends with main's code, as a run on a
//                              busy machine may
#include "foundation/win32/WinApi.h"

#include "foundation/core/GlobalMutex.h"
#include "foundation/core/Object.h"
#include "foundation/core/StaticHolder.h"
#include "foundation/core/ThreadManager.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMainExitCode = 37;

class CThing : public vemo::CObject
{
};

// A singleton of the probe released at exit: its release takes the global mutex.
vemo::P<CThing> GetThing()
{
    static vemo::TStaticHolder<CThing> s_holder;
    return s_holder.Get([] { return vemo::NewObject<CThing>(); }, [] { s_holder.ReleaseAtExit(); });
}

// Locks the global mutex and ends without unlocking it: the fault this probe
// stands for, so no scope lock here.
void LeaveGlobalMutexLocked(void*)
{
    vemo::GetGlobalMutex()->Lock();
}

void LockGlobalMutexInEndedThread()
{
    GetThing();
    vemo::ThreadCall call;
    call.function = &LeaveGlobalMutexLocked;
    vemo::GetThreadManager()->CreateThread(call)->Wait();
}

std::atomic<unsigned> g_turns{ 0 };

void SpinInOwnCode()
{
    for (;;)
        g_turns.fetch_add(1, std::memory_order_relaxed);
}

using CompareMemory = SIZE_T(NTAPI*)(const void*, const void*, SIZE_T);

// Compares a large zeroed block with itself through ntdll.dll, over and over:
// nearly all the time goes by inside the system's code.
void SpinInSystemCode()
{
    const auto compare = reinterpret_cast<CompareMemory>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlCompareMemory")));
    constexpr SIZE_T kBlockSize = 64 * 1024 * 1024;
    // Never freed: the handler does not return.
    const void* block = VirtualAlloc(nullptr, kBlockSize, MEM_COMMIT | MEM_RESERVE, PAGE_READONLY);
    if (compare == nullptr || block == nullptr)
        std::_Exit(3);
    for (;;)
        g_turns.fetch_add(static_cast<unsigned>(compare(block, block, kBlockSize)), std::memory_order_relaxed);
}

// The code the exit probes end with when an answer at exit is wrong.
constexpr int kWrongAnswerCode = 71;

void AnswerWrong()
{
    std::_Exit(kWrongAnswerCode);
}

void Crash()
{
    *static_cast<volatile int*>(nullptr) = kMainExitCode;
}

// Long enough to be looked at by the exit tests before the process ends.
constexpr DWORD kLateEndMs = 2500;

void EndLate()
{
    Sleep(kLateEndMs);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    if (std::strcmp(argv[1], "global-mutex-left-locked") == 0)
        LockGlobalMutexInEndedThread();
    else if (std::strcmp(argv[1], "spins-in-its-own-code") == 0)
        std::atexit(&SpinInOwnCode);
    else if (std::strcmp(argv[1], "spins-in-the-systems-code") == 0)
        std::atexit(&SpinInSystemCode);
    else if (std::strcmp(argv[1], "answers-wrong-at-exit") == 0)
        std::atexit(&AnswerWrong);
    else if (std::strcmp(argv[1], "crashes-at-exit") == 0)
        std::atexit(&Crash);
    else if (std::strcmp(argv[1], "ends-late") == 0)
        std::atexit(&EndLate);
    else
        return 2;
    return kMainExitCode;
}
