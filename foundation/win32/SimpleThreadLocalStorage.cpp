/*
 * Each object owns one Windows thread-local slot from construction to destruction, and the factory
 * makes a new object, and so a new slot, on every call. Every access checks first for
 * TLS_OUT_OF_INDEXES, so an object whose slot could not be allocated still works but stores
 * nothing.
 */
#include "foundation/win32/SimpleThreadLocalStorage.h"

#include "foundation/core/ServiceCreators.h"

namespace vemo {
namespace win32 {

P<CSimpleThreadLocalStorage> CSimpleThreadLocalStorage::Create()
{
    return NewObject<CSimpleThreadLocalStorage>();
}

CSimpleThreadLocalStorage::CSimpleThreadLocalStorage() : m_index(TlsAlloc())
{
}

CSimpleThreadLocalStorage::~CSimpleThreadLocalStorage()
{
    if (m_index != TLS_OUT_OF_INDEXES)
        TlsFree(m_index);
}

bool CSimpleThreadLocalStorage::SetValue(void* value)
{
    return m_index != TLS_OUT_OF_INDEXES && TlsSetValue(m_index, value) != FALSE;
}

void* CSimpleThreadLocalStorage::GetValue()
{
    // A thread that never stored a value also reads null, since every thread's copy of a slot
    // starts at null.
    return m_index != TLS_OUT_OF_INDEXES ? TlsGetValue(m_index) : nullptr;
}

P<CSimpleThreadLocalStorageFactory> CSimpleThreadLocalStorageFactory::Create()
{
    return NewObject<CSimpleThreadLocalStorageFactory>();
}

// Storages made here never share values, as each has its own slot.
P<ISimpleThreadLocalStorage> CSimpleThreadLocalStorageFactory::CreateStorage()
{
    return CSimpleThreadLocalStorage::Create();
}

P<ISimpleThreadLocalStorageFactory> CreateSimpleThreadLocalStorageFactory()
{
    return CSimpleThreadLocalStorageFactory::Create();
}

} // namespace win32
} // namespace vemo
