// The mutex every lock of the library uses, and the factory that makes them.
#pragma once

#include "foundation/core/Base.h"
#include "foundation/core/SmartPointer.h"

namespace vemo {

// A recursive mutex: the thread that holds it may lock it again and frees it
// for others after as many Unlock calls. Pair the calls through CMutexLock.
class IMutex : public virtual IBase
{
public:
    // Blocks while another thread holds the mutex.
    virtual void Lock() = 0;
    // Leaves the mutex once.
    virtual void Unlock() = 0;
};

class IMutexFactory : public virtual IBase
{
public:
    // A new, independent mutex.
    virtual P<IMutex> CreateMutex() = 0;
};

} // namespace vemo
