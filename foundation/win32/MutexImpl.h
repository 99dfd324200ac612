// The library's one mutex: a Windows critical section, recursive by nature.
#pragma once

#include "foundation/core/Mutex.h"
#include "foundation/core/Object.h"
#include "foundation/win32/WinApi.h"

namespace vemo {
namespace win32 {

class CMutexImpl : public CObject, public virtual IMutex
{
public:
    static P<CMutexImpl> Create();

    CMutexImpl();
    // The mutex must not be held by any thread when it goes.
    ~CMutexImpl() override;
    CMutexImpl(const CMutexImpl&) = delete;
    CMutexImpl& operator=(const CMutexImpl&) = delete;

    void Lock() override;
    void Unlock() override;

private:
    CRITICAL_SECTION m_section;
};

} // namespace win32
} // namespace vemo
