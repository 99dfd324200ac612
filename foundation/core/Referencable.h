// The reference count shared by every counted object.
#pragma once

#include <atomic>
#include <cstdint>

namespace vemo {

class CReferencable
{
public:
    // The count an object carries while it is being destroyed: references
    // that its destructor takes and drops move the count around this value
    // and never bring it back to zero.
    static constexpr std::int32_t kDestroyingCount = -1000000;

    CReferencable() : m_referenceCount(1) {}
    // A copy is a new object with a count of its own.
    CReferencable(const CReferencable&) : m_referenceCount(1) {}
    CReferencable& operator=(const CReferencable&) { return *this; }
    virtual ~CReferencable() {}

    // Atomic increment of the count.
    virtual void AddRef();
    // Atomic decrement; the last reference destroys the object through DeleteThis.
    virtual void Release();
    // Deletes the object through its virtual destructor.
    virtual void DeleteThis();

protected:
    std::atomic<std::int32_t> m_referenceCount;
};

} // namespace vemo
