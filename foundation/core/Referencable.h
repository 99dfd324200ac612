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
    // The count of a pinned object (Pin); no count of a live shared object
    // comes near it.
    static constexpr std::int32_t kPinnedCount = 0x40000000;

    CReferencable() : m_referenceCount(1) {}
    // A copy is a new object with a count of its own.
    CReferencable(const CReferencable&) : m_referenceCount(1) {}
    CReferencable& operator=(const CReferencable&) { return *this; }
    virtual ~CReferencable() {}

    // Atomic increment of the count; nothing for a pinned object. Inline,
    // like Release, because every smart-pointer copy of every object comes
    // here.
    virtual void AddRef()
    {
        if (m_referenceCount.load(std::memory_order_relaxed) < kPinnedCount)
            m_referenceCount.fetch_add(1, std::memory_order_relaxed);
    }
    // Atomic decrement; the last reference destroys the object through
    // DeleteThis; nothing for a pinned object. A count of 1 is the caller's
    // own reference: no other holder can take or drop one meanwhile, so the
    // last reference of an object that was never shared goes without an
    // atomic operation, which costs more than the rest of releasing a
    // short-lived object.
    virtual void Release()
    {
        const std::int32_t count = m_referenceCount.load(std::memory_order_acquire);
        if (count >= kPinnedCount)
            return;
        if (count == 1 || m_referenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            DestroyLastReference();
    }
    // Deletes the object through its virtual destructor.
    virtual void DeleteThis();

    // Keeps the object until the process ends: references no longer count,
    // so taking and dropping them costs no atomic operation, and the object
    // is never destroyed. For singletons that short-lived objects refer to
    // by the million (the built-in character encodings). Called by the
    // object's creator before anyone else sees it.
    void Pin() { m_referenceCount.store(kPinnedCount, std::memory_order_relaxed); }

    // Counted objects live in the small-block pool (CSmallBlockPool): making
    // and dropping short-lived objects such as strings then costs no trip
    // through the heap. Over-aligned classes go to the global operators.
    static void* operator new(std::size_t size);
    static void operator delete(void* object, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* object, std::size_t size, std::align_val_t alignment) noexcept;

protected:
    std::atomic<std::int32_t> m_referenceCount;

private:
    // Marks the object as being destroyed and deletes it through DeleteThis.
    void DestroyLastReference();
};

} // namespace vemo
