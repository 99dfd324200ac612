// The process-wide mutex factory and the global mutex under which every lazy
// singleton is created.
#pragma once

#include "foundation/core/Mutex.h"

namespace vemo {

// The factory, made on the first call without a lock: the global mutex itself
// comes from it. Kept to the end of the process, like the global mutex.
P<IMutexFactory>& GetMutexFactory();
// A new, independent mutex from the factory.
P<IMutex> CreateMutex();
// The global mutex; the library makes it before the program's main entry,
// while the process has one thread.
P<IMutex>& GetGlobalMutex();

} // namespace vemo
