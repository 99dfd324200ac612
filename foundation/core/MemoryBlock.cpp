/*
 * Implements the growable byte block. The constructor, Assign and SetSize all grow through
 * EnsureCapacity, which reallocates to exactly the requested size through SetCapacity.
 */
#include "foundation/core/MemoryBlock.h"

#include <algorithm>
#include <cstring>

namespace vemo {

P<CMemoryBlock> CMemoryBlock::Create(int size)
{
    return NewObject<CMemoryBlock>(size);
}

CMemoryBlock::CMemoryBlock(int size, const void* bytes) : m_capacity(0), m_size(0)
{
    // A zero size leaves the data null, with capacity and size 0.
    if (size == 0)
        return;
    if (bytes != nullptr) {
        Assign(bytes, size);
    } else {
        EnsureCapacity(size);
        m_size = size;
    }
}

void CMemoryBlock::SetCapacity(int capacity)
{
    std::unique_ptr<unsigned char[]> data;
    if (capacity > 0)
        data = std::make_unique<unsigned char[]>(static_cast<size_t>(capacity));
    // Copies the smaller of size and capacity into the new buffer; e.g. size 10 cut to capacity 4
    // keeps 4 bytes and a size of 4.
    const int kept = std::min(m_size, capacity);
    if (kept > 0)
        std::memcpy(data.get(), m_data.get(), static_cast<size_t>(kept));
    m_data = std::move(data);
    // A negative capacity ends as 0 with null data, because kept is then negative too.
    m_capacity = capacity > 0 ? capacity : 0;
    m_size = kept > 0 ? kept : 0;
}

void CMemoryBlock::EnsureCapacity(int needed)
{
    if (m_capacity < needed)
        SetCapacity(needed);
}

int CMemoryBlock::GetCapacity() const
{
    return m_capacity;
}

void CMemoryBlock::SetSize(int size)
{
    EnsureCapacity(size);
    m_size = size;
}

int CMemoryBlock::GetSize() const
{
    return m_size;
}

const unsigned char* CMemoryBlock::GetData() const
{
    return m_data.get();
}

unsigned char* CMemoryBlock::GetData()
{
    return m_data.get();
}

void CMemoryBlock::Assign(const void* bytes, int count)
{
    // SetSize grows the buffer first, so it has room for count bytes before the copy.
    SetSize(count);
    if (count > 0)
        std::memcpy(m_data.get(), bytes, static_cast<size_t>(count));
}

} // namespace vemo
