// The opposite of CMutexLock: a scope in which a mutex that the thread holds
// is left once, so that other threads may take it meanwhile.
#pragma once

#include "foundation/core/Mutex.h"

namespace vemo {

class CMutexUnlock
{
public:
    // The thread must hold the mutex. Keeps a reference to it and leaves it once.
    explicit CMutexUnlock(const P<IMutex>& mutex);
    // Takes the mutex again, also when an error unwinds the scope.
    ~CMutexUnlock();

    CMutexUnlock(const CMutexUnlock&) = delete;
    CMutexUnlock& operator=(const CMutexUnlock&) = delete;

private:
    P<IMutex> m_mutex;
};

} // namespace vemo
