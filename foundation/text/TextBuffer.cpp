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

unsigned char* CTextBuffer::Release()
{
    unsigned char* bytes = m_bytes;
    m_bytes = nullptr;
    return bytes;
}

} // namespace vemo
