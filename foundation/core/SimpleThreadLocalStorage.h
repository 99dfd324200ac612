// One operating-system thread-local slot, and the factory that hands them out.
#pragma once

#include "foundation/core/Base.h"
#include "foundation/core/SmartPointer.h"

namespace vemo {

// Holds one untyped pointer per thread; it does not own what the pointers
// point to.
class ISimpleThreadLocalStorage : public virtual IBase
{
public:
    // Stores the pointer in the calling thread's copy; false when the system
    // refused (also when the slot could not be had).
    virtual bool SetValue(void* value) = 0;
    // The calling thread's copy; null in a thread that has not set it.
    virtual void* GetValue() = 0;
};

class ISimpleThreadLocalStorageFactory : public virtual IBase
{
public:
    // A fresh operating-system slot per call.
    virtual P<ISimpleThreadLocalStorage> CreateStorage() = 0;
};

// The process-wide storage factory, created on first use, kept to the end of the process.
P<ISimpleThreadLocalStorageFactory>& GetSimpleThreadLocalStorageFactory();

} // namespace vemo
