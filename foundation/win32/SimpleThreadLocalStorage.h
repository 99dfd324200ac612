// One Windows thread-local slot, owned for the object's whole life.
#pragma once

#include "foundation/core/Object.h"
#include "foundation/core/SimpleThreadLocalStorage.h"
#include "foundation/win32/WinApi.h"

namespace vemo {
namespace win32 {

class CSimpleThreadLocalStorage : public CObject, public virtual ISimpleThreadLocalStorage
{
public:
    static P<CSimpleThreadLocalStorage> Create();

    // When the system has no free slot the object keeps the failure index:
    // SetValue then answers false and GetValue null.
    CSimpleThreadLocalStorage();
    // Gives the slot back; what the threads stored in it is not released.
    ~CSimpleThreadLocalStorage() override;
    CSimpleThreadLocalStorage(const CSimpleThreadLocalStorage&) = delete;
    CSimpleThreadLocalStorage& operator=(const CSimpleThreadLocalStorage&) = delete;

    bool SetValue(void* value) override;
    void* GetValue() override;

private:
    DWORD m_index;
};

class CSimpleThreadLocalStorageFactory : public CObject, public virtual ISimpleThreadLocalStorageFactory
{
public:
    static P<CSimpleThreadLocalStorageFactory> Create();

    P<ISimpleThreadLocalStorage> CreateStorage() override;
};

} // namespace win32
} // namespace vemo
