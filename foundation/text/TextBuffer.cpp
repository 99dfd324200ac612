/*
 * Owns one malloc'd block: the constructor allocates it, Resize reallocates it, and the destructor
 * frees it unless Release has already taken the pointer and left null.
 */
#include "foundation/text/TextBuffer.h"

#include <cstdlib>
#include <new>

namespace vemo {

CTextBuffer::CTextBuffer(int size)
    : m_bytes(static_cast<unsigned char*>(std::malloc(size > 0 ? static_cast<std::size_t>(size) : 1)))
{
    if (m_bytes == nullptr)
        throw std::bad_alloc();
}

CTextBuffer::~CTextBuffer()
{
    std::free(m_bytes);
}

void CTextBuffer::Resize(int size)
{
    // Sizes of zero or less request one byte, so a null result always means failure.
    void* bytes = std::realloc(m_bytes, size > 0 ? static_cast<std::size_t>(size) : 1);
    if (bytes == nullptr)
        throw std::bad_alloc();
    m_bytes = static_cast<unsigned char*>(bytes);
}

unsigned char* CTextBuffer::Release()
{
    unsigned char* bytes = m_bytes;
    m_bytes = nullptr;
    return bytes;
}

} // namespace vemo
