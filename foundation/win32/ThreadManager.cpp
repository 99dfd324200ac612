/*
 * Thread services over CThreadImpl and SleepEx; the manager keeps no state of its own.
 */
#include "foundation/win32/ThreadManager.h"

#include "foundation/core/ServiceCreators.h"
#include "foundation/win32/ThreadImpl.h"
#include "foundation/win32/WinApi.h"

namespace vemo {
namespace win32 {

P<CThreadManager> CThreadManager::Create()
{
    return NewObject<CThreadManager>();
}

P<IThread> CThreadManager::CreateThread(const ThreadCall& call)
{
    return CThreadImpl::Create(call);
}

void CThreadManager::Yield(bool atLeastOneMillisecond)
{
    // 0 gives up only the rest of the time slice, while 1 sleeps even when no other thread is
    // ready. FALSE keeps the sleep from ending early for queued calls.
    SleepEx(atLeastOneMillisecond ? 1 : 0, FALSE);
}

void CThreadManager::Sleep(unsigned milliseconds)
{
    SleepEx(milliseconds, FALSE);
}

std::uint64_t CThreadManager::GetCurrentThreadId()
{
    // The scope operator reaches the Windows function rather than this member; its 32-bit id is
    // widened.
    return static_cast<std::uint64_t>(::GetCurrentThreadId());
}

P<IThreadManager> CreateThreadManager()
{
    return CThreadManager::Create();
}

} // namespace win32
} // namespace vemo
