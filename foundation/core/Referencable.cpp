/*
 * Implements destruction and allocation of counted objects. The last Release sets the destroying
 * count before DeleteThis, and ordinary sizes come from the small-block pool.
 */
#include "foundation/core/Referencable.h"

#include "foundation/core/SmallBlockPool.h"

namespace vemo {

void CReferencable::DestroyLastReference()
{
    // Storing first means an AddRef and Release pair inside a destructor cannot start a second
    // destruction.
    m_referenceCount.store(kDestroyingCount, std::memory_order_relaxed);
    DeleteThis();
}

void CReferencable::DeleteThis()
{
    delete this;
}

void* CReferencable::operator new(std::size_t size)
{
    return CSmallBlockPool::Allocate(size);
}

void CReferencable::operator delete(void* object, std::size_t size) noexcept
{
    CSmallBlockPool::Free(object, size);
}

void* CReferencable::operator new(std::size_t size, std::align_val_t alignment)
{
    return ::operator new(size, alignment);
}

void CReferencable::operator delete(void* object, std::size_t size, std::align_val_t alignment) noexcept
{
    ::operator delete(object, size, alignment);
}

} // namespace vemo
