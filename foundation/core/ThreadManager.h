// Threads: starting them, yielding and sleeping the calling thread, naming it.
#pragma once

#include "foundation/core/Base.h"
#include "foundation/core/SmartPointer.h"

#include <cstdint>

namespace vemo {

// The work a thread runs: function(receiver) on the new thread. When
// holdsReference is set, the thread keeps a reference on object for as long
// as the thread object exists; object may be null.
struct ThreadCall
{
    IBase* object = nullptr;
    bool holdsReference = false;
    void (*function)(void* receiver) = nullptr;
    void* receiver = nullptr;
};

// Calls a member function without arguments on the receiver of a ThreadCall:
//     call.function = &CallMember<CJob, &CJob::Run>; call.receiver = job;
template <class T, void (T::*Method)()>
void CallMember(void* receiver)
{
    (static_cast<T*>(receiver)->*Method)();
}

class IThread : public virtual IBase
{
public:
    // Blocks until the thread has ended; 0 then.
    virtual std::uint32_t Wait() = 0;
};

class IThreadManager : public virtual IBase
{
public:
    // A started thread running the call. Raises when no thread could be made.
    virtual P<IThread> CreateThread(const ThreadCall& call) = 0;
    // Gives up the rest of the time slice; with the flag, sleeps at least one
    // millisecond.
    virtual void Yield(bool atLeastOneMillisecond) = 0;
    virtual void Sleep(unsigned milliseconds) = 0;
    // The operating system's 32-bit identifier of the calling thread, zero-extended.
    virtual std::uint64_t GetCurrentThreadId() = 0;
};

// The process's thread manager, created on first use, kept to the end of the process.
P<IThreadManager>& GetThreadManager();

} // namespace vemo
