// The platform layer's creators of the services that the portable layers
// only know by their interfaces. The platform library defines them.
#pragma once

#include "foundation/core/Mutex.h"
#include "foundation/core/SimpleThreadLocalStorage.h"
#include "foundation/core/ThreadManager.h"
#include "foundation/core/TimeManager.h"

namespace vemo {
namespace win32 {

// The process's mutex factory; called once, by GetMutexFactory.
P<IMutexFactory> CreateMutexFactory();
// The factory of operating-system thread-local slots; called once, by
// GetSimpleThreadLocalStorageFactory.
P<ISimpleThreadLocalStorageFactory> CreateSimpleThreadLocalStorageFactory();
// The process's thread manager; called once, by GetThreadManager.
P<IThreadManager> CreateThreadManager();
// The process's time manager; called once, by GetTimeManager.
P<ITimeManager> CreateTimeManager();

} // namespace win32
} // namespace vemo
