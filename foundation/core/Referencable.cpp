#include "foundation/core/Referencable.h"

namespace vemo {

void CReferencable::AddRef()
{
    m_referenceCount.fetch_add(1, std::memory_order_relaxed);
}

void CReferencable::Release()
{
    if (m_referenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        m_referenceCount.store(kDestroyingCount, std::memory_order_relaxed);
        DeleteThis();
    }
}

void CReferencable::DeleteThis()
{
    delete this;
}

} // namespace vemo
