/*
 * Locks in the constructor and unlocks in the destructor; the held reference keeps the mutex alive
 * in between.
 */
#include "foundation/core/MutexLock.h"

namespace vemo {

CMutexLock::CMutexLock(IMutex* mutex) : m_mutex(mutex)
{
    m_mutex->Lock();
}

CMutexLock::CMutexLock(const P<IMutex>& mutex) : m_mutex(mutex.Copy())
{
    m_mutex->Lock();
}

CMutexLock::~CMutexLock()
{
    m_mutex->Unlock();
}

} // namespace vemo
