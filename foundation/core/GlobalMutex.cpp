#include "foundation/core/GlobalMutex.h"

#include "foundation/core/ServiceCreators.h"

namespace vemo {

P<IMutexFactory>& GetMutexFactory()
{
    static P<IMutexFactory> s_factory = win32::CreateMutexFactory();
    return s_factory;
}

P<IMutex> CreateMutex()
{
    return GetMutexFactory()->CreateMutex();
}

P<IMutex>& GetGlobalMutex()
{
    static P<IMutex> s_mutex = CreateMutex();
    return s_mutex;
}

namespace {

// Makes the factory and the global mutex before main, so no second thread can
// race to make them, and so they are released after every singleton.
[[maybe_unused]] const bool g_globalMutexMade = (GetGlobalMutex(), true);

} // namespace

} // namespace vemo
