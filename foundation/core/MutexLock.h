// The scope lock around every locked region of the library.
#pragma once

#include "foundation/core/Mutex.h"

namespace vemo {

class CMutexLock
{
public:
    // Keeps a reference to the mutex while it holds it locked.
    explicit CMutexLock(IMutex* mutex);
    explicit CMutexLock(const P<IMutex>& mutex);
    // Unlocks, also when an error unwinds the scope.
    ~CMutexLock();

    CMutexLock(const CMutexLock&) = delete;
    CMutexLock& operator=(const CMutexLock&) = delete;

private:
    P<IMutex> m_mutex;
};

} // namespace vemo
