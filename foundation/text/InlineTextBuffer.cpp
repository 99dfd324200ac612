#include "foundation/text/InlineTextBuffer.h"

#include <cstring>

namespace vemo {

void CInlineTextBuffer::Append(const char* bytes, std::size_t count)
{
    if (count == 0)
        return;
    if (count > m_capacity - m_length)
        Reserve(m_length + count);
    std::memcpy(m_data + m_length, bytes, count);
    m_length += count;
}

void CInlineTextBuffer::AppendRepeated(char byte, std::size_t count)
{
    if (count == 0)
        return;
    if (count > m_capacity - m_length)
        Reserve(m_length + count);
    std::memset(m_data + m_length, byte, count);
    m_length += count;
}

void CInlineTextBuffer::Reserve(std::size_t capacity)
{
    if (capacity <= m_capacity)
        return;
    std::size_t grown = m_capacity * 2;
    if (grown < capacity)
        grown = capacity;
    std::vector<char> larger(grown);
    std::memcpy(larger.data(), m_data, m_length);
    m_heap.swap(larger);
    m_data = m_heap.data();
    m_capacity = grown;
}

} // namespace vemo
