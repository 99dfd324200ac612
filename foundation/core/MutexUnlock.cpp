/*
 * Unlocks on construction and relocks on destruction, holding a mutex reference throughout.
 */
#include "foundation/core/MutexUnlock.h"

namespace vemo {

CMutexUnlock::CMutexUnlock(const P<IMutex>& mutex) : m_mutex(mutex.Copy())
{
    m_mutex->Unlock();
}

CMutexUnlock::~CMutexUnlock()
{
    m_mutex->Lock();
}

} // namespace vemo
