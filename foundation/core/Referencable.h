// The reference count shared by every counted object.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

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

    // Counted objects live in the small-block pool (CSmallBlockPool): making
    // and dropping short-lived objects such as strings then costs no trip
    // through the heap. Over-aligned classes go to the global operators.
    static void* operator new(std::size_t size);
    static void operator delete(void* object, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* object, std::size_t size, std::align_val_t alignment) noexcept;

protected:
    std::atomic<std::int32_t> m_referenceCount;
};

} // namespace vemo
