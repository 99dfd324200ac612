/*
 * Wraps one critical section: the constructor initializes it, the destructor deletes it, and Lock
 * and Unlock enter and leave it.
 */
#include "foundation/win32/MutexImpl.h"

namespace vemo {
namespace win32 {

P<CMutexImpl> CMutexImpl::Create()
{
    return NewObject<CMutexImpl>();
}

CMutexImpl::CMutexImpl()
{
    InitializeCriticalSection(&m_section);
}

CMutexImpl::~CMutexImpl()
{
    DeleteCriticalSection(&m_section);
}

void CMutexImpl::Lock()
{
    EnterCriticalSection(&m_section);
}

void CMutexImpl::Unlock()
{
    LeaveCriticalSection(&m_section);
}

} // namespace win32
} // namespace vemo
