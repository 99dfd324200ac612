/*
 * Each append goes through Extend, which reserves room and advances the length before the caller
 * writes. Reserve moves the bytes to a heap vector, at least doubling capacity.
 */
#include "foundation/text/InlineTextBuffer.h"

#include <cstring>

namespace vemo {

void CInlineTextBuffer::Append(const char* bytes, std::size_t count)
{
    if (count == 0)
        return;
    std::memcpy(Extend(count), bytes, count);
}

void CInlineTextBuffer::AppendRepeated(char byte, std::size_t count)
{
    if (count == 0)
        return;
    std::memset(Extend(count), byte, count);
}

char* CInlineTextBuffer::Extend(std::size_t count)
{
    // Comparing free room instead of m_length + count cannot overflow, since the length never
    // exceeds the capacity.
    if (count > m_capacity - m_length)
        Reserve(m_length + count);
    char* end = m_data + m_length;
    m_length += count;
    return end;
}

void CInlineTextBuffer::Reserve(std::size_t capacity)
{
    if (capacity <= m_capacity)
        return;
    std::size_t grown = m_capacity * 2;
    if (grown < capacity)
        grown = capacity;
    // Allocating before anything changes means a failed allocation leaves the text as it was.
    std::vector<char> larger(grown);
    std::memcpy(larger.data(), m_data, m_length);
    m_heap.swap(larger);
    m_data = m_heap.data();
    m_capacity = grown;
}

} // namespace vemo
