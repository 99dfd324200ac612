// A heap buffer for the bytes of a string being built; freed unless handed
// over to the string that adopts it.
#pragma once

namespace vemo {

class CTextBuffer
{
public:
    // No bytes yet.
    CTextBuffer() : m_bytes(nullptr) {}
    // Raises std::bad_alloc when the memory cannot be had.
    explicit CTextBuffer(int size);
    ~CTextBuffer();
    CTextBuffer(const CTextBuffer&) = delete;
    CTextBuffer& operator=(const CTextBuffer&) = delete;

    unsigned char* Get() const { return m_bytes; }
    // Grows or shrinks the buffer, keeping the bytes that fit; raises
    // std::bad_alloc, the buffer unchanged, when the memory cannot be had.
    void Resize(int size);
    // Hands the buffer to the caller, who frees it with free().
    unsigned char* Release();

private:
    unsigned char* m_bytes;
};

} // namespace vemo
