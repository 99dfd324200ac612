// The bytes of a text being assembled: a short text stays inside the object,
// a longer one moves to the heap. Lives on the stack or inside a local
// object of one operation, so that building a short text costs no heap trip.
#pragma once

#include <cstddef>
#include <vector>

namespace vemo {

class CInlineTextBuffer
{
public:
    static constexpr std::size_t kInlineCapacity = 128;

    CInlineTextBuffer() : m_data(m_inline), m_length(0), m_capacity(kInlineCapacity) {}
    CInlineTextBuffer(const CInlineTextBuffer&) = delete;
    CInlineTextBuffer& operator=(const CInlineTextBuffer&) = delete;

    void Append(char byte)
    {
        if (m_length == m_capacity)
            Reserve(m_length + 1);
        m_data[m_length++] = byte;
    }
    void Append(const char* bytes, std::size_t count);
    // count copies of the byte.
    void AppendRepeated(char byte, std::size_t count);

    // The bytes appended so far; not terminated.
    const char* Data() const { return m_data; }
    std::size_t Length() const { return m_length; }

private:
    // Room for at least capacity bytes; raises std::bad_alloc, the text
    // unchanged, when the memory cannot be had.
    void Reserve(std::size_t capacity);
    // Makes room for count more bytes, counts them as appended and returns
    // where they go; raises as Reserve does, the text unchanged.
    char* Extend(std::size_t count);

    char m_inline[kInlineCapacity];
    std::vector<char> m_heap;
    char* m_data;
    std::size_t m_length;
    std::size_t m_capacity;
};

} // namespace vemo
