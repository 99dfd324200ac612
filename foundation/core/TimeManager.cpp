/*
 * Gives the process one time manager, kept in a function-local static holder whose GetKept is
 * handed the win32 creator.
 */
#include "foundation/core/TimeManager.h"

#include "foundation/core/ServiceCreators.h"
#include "foundation/core/StaticHolder.h"

namespace vemo {

P<ITimeManager>& GetTimeManager()
{
    static TStaticHolder<ITimeManager> s_holder;
    return s_holder.GetKept(&win32::CreateTimeManager);
}

} // namespace vemo
