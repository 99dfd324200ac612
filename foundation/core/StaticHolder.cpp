#include "foundation/core/StaticHolder.h"

#include "foundation/core/GlobalMutex.h"
#include "foundation/core/GroundErrors.h"
#include "foundation/core/MutexLock.h"

#include <cstdlib>

namespace vemo {

void CStaticHolderState::BeginCreation()
{
    if (m_stage == kCreating) {
        // Only the creating thread can hold the global mutex while the
        // creation runs, so this is the creator asking for its own object.
        RaiseError("A singleton was requested by its own creator.");
    }
    if (m_stage == kReleased)
        RaiseError("A singleton was requested after its release at exit.");
    m_stage = kCreating;
}

void CStaticHolderState::AbandonCreation() noexcept
{
    m_stage = kEmpty;
}

void CStaticHolderState::FinishCreation(void (*releaseAtExit)()) noexcept
{
    m_stage = kReady;
    m_mark1.store(kReadyMark1, std::memory_order_release);
    m_mark2.store(kReadyMark2, std::memory_order_release);
    std::atexit(releaseAtExit);
}

bool CStaticHolderState::BeginRelease() noexcept
{
    m_mark1.store(0, std::memory_order_relaxed);
    m_mark2.store(0, std::memory_order_relaxed);
    const bool hadObject = m_stage == kReady;
    m_stage = kReleased;
    return hadObject;
}

void RunUnderGlobalMutex(void (*step)(void* context), void* context)
{
    CMutexLock lock(GetGlobalMutex());
    step(context);
}

} // namespace vemo
