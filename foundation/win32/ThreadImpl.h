// A started thread. It keeps itself alive while its function runs, so the
// caller may drop its pointer at any time.
#pragma once

#include "foundation/core/Object.h"
#include "foundation/core/ThreadManager.h"

#include <cstdint>

namespace vemo {
namespace win32 {

class CThreadImpl : public CObject, public virtual IThread
{
public:
    // Starts the thread; raises when the run-time library could make none,
    // and then keeps no reference on the call's object.
    static P<CThreadImpl> Create(const ThreadCall& call);

    explicit CThreadImpl(const ThreadCall& call);
    // Closes the handle; never waits for the thread.
    ~CThreadImpl() override;
    CThreadImpl(const CThreadImpl&) = delete;
    CThreadImpl& operator=(const CThreadImpl&) = delete;

    std::uint32_t Wait() override;

    // The identifier the run-time library reported for the thread.
    std::uint32_t GetThreadId() const { return m_threadId; }

private:
    static unsigned __stdcall ThreadProcedure(void* thread);

    // Runs the call; an error it raises ends only this thread.
    void RunCall() noexcept;
    void ReleaseCallObject();

    void* m_handle;
    unsigned m_threadId;
    ThreadCall m_call;
};

} // namespace win32
} // namespace vemo
