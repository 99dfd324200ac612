/*
 * Gives the process one thread manager, kept in a function-local static holder whose GetKept is
 * handed the win32 creator.
 */
#include "foundation/core/ThreadManager.h"

#include "foundation/core/ServiceCreators.h"
#include "foundation/core/StaticHolder.h"

namespace vemo {

P<IThreadManager>& GetThreadManager()
{
    static TStaticHolder<IThreadManager> s_holder;
    return s_holder.GetKept(&win32::CreateThreadManager);
}

} // namespace vemo
