/*
 * Hands out the single process-wide factory of operating-system thread-local slots, which the
 * platform layer creates on first use.
 */
#include "foundation/core/SimpleThreadLocalStorage.h"

#include "foundation/core/ServiceCreators.h"
#include "foundation/core/StaticHolder.h"

namespace vemo {

P<ISimpleThreadLocalStorageFactory>& GetSimpleThreadLocalStorageFactory()
{
    static TStaticHolder<ISimpleThreadLocalStorageFactory> s_holder;
    return s_holder.GetKept(&win32::CreateSimpleThreadLocalStorageFactory);
}

} // namespace vemo
