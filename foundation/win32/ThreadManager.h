// Threads over the C run-time's _beginthreadex; the object behind
// vemo::GetThreadManager.
#pragma once

#include "foundation/core/Object.h"
#include "foundation/core/ThreadManager.h"

namespace vemo {
namespace win32 {

class CThreadManager : public CObject, public virtual IThreadManager
{
public:
    static P<CThreadManager> Create();

    P<IThread> CreateThread(const ThreadCall& call) override;
    void Yield(bool atLeastOneMillisecond) override;
    void Sleep(unsigned milliseconds) override;
    std::uint64_t GetCurrentThreadId() override;
};

} // namespace win32
} // namespace vemo
