/*
 * Hands out critical-section mutexes: CreateMutexFactory returns a new factory, and its
 * CreateMutex makes a separate CMutexImpl on each call.
 */
#include "foundation/win32/MutexFactory.h"

#include "foundation/core/ServiceCreators.h"
#include "foundation/win32/MutexImpl.h"

namespace vemo {
namespace win32 {

P<CMutexFactory> CMutexFactory::Create()
{
    return NewObject<CMutexFactory>();
}

P<IMutex> CMutexFactory::CreateMutex()
{
    return CMutexImpl::Create();
}

P<IMutexFactory> CreateMutexFactory()
{
    return CMutexFactory::Create();
}

} // namespace win32
} // namespace vemo
