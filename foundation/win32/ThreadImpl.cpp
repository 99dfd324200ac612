#include "foundation/win32/ThreadImpl.h"

#include "foundation/core/GlobalMutex.h"
#include "foundation/core/ThreadLocalStorage.h"
#include "foundation/text/Exception.h"
#include "foundation/win32/SystemError.h"
#include "foundation/win32/WinApi.h"

#include <process.h>

namespace vemo {
namespace win32 {

P<CThreadImpl> CThreadImpl::Create(const ThreadCall& call)
{
    return NewObject<CThreadImpl>(call);
}

CThreadImpl::CThreadImpl(const ThreadCall& call) : m_handle(nullptr), m_threadId(0), m_call(call)
{
    // The singletons' mutex must exist before a second thread could race to make it.
    GetGlobalMutex();
    if (m_call.holdsReference && m_call.object != nullptr)
        m_call.object->AddRef();

    AddRef(); // the running thread's reference
    SetLastError(0);
    m_handle = reinterpret_cast<void*>(_beginthreadex(nullptr, 0, &CThreadImpl::ThreadProcedure, this, 0, &m_threadId));
    if (m_handle != nullptr)
        return;

    const DWORD code = GetLastError();
    // The constructor does not complete, so neither reference may stay.
    ReleaseCallObject();
    CReferencable::Release();
    if (code == 0)
        throw CError(String("Error creating thread."));
    RaiseSystemError(code, String("Error creating thread (%ERRORDESC%)."));
}

CThreadImpl::~CThreadImpl()
{
    if (m_handle != nullptr)
        CloseHandle(m_handle);
    ReleaseCallObject();
}

std::uint32_t CThreadImpl::Wait()
{
    return WaitForSingleObject(m_handle, INFINITE);
}

unsigned __stdcall CThreadImpl::ThreadProcedure(void* thread)
{
    CThreadImpl* self = static_cast<CThreadImpl*>(thread);
    self->RunCall();
    CThreadLocalStorageManager::ReleaseEndingThread();
    self->Release(); // the running thread's reference; may destroy the object
    return 0;
}

void CThreadImpl::RunCall() noexcept
{
    try {
        if (m_call.function != nullptr)
            m_call.function(m_call.receiver);
    } catch (...) {
        // Nothing above this frame could handle it: the error ends this
        // thread only, and the thread's records are still released.
    }
}

void CThreadImpl::ReleaseCallObject()
{
    if (m_call.holdsReference && m_call.object != nullptr) {
        IBase* object = m_call.object;
        m_call.object = nullptr;
        object->Release();
    }
}

} // namespace win32
} // namespace vemo
