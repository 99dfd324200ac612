// Makes the critical-section mutexes; the object behind vemo::GetMutexFactory.
#pragma once

#include "foundation/core/Mutex.h"
#include "foundation/core/Object.h"

namespace vemo {
namespace win32 {

class CMutexFactory : public CObject, public virtual IMutexFactory
{
public:
    static P<CMutexFactory> Create();

    // A new CMutexImpl per call.
    P<IMutex> CreateMutex() override;
};

} // namespace win32
} // namespace vemo
