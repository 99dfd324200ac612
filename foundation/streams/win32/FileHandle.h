// The owner of one open file handle.
#pragma once

#include <atomic>

namespace vemo {
namespace win32 {

class CFileHandle
{
public:
    // Takes over a handle from CreateFileW; INVALID_HANDLE_VALUE holds nothing.
    explicit CFileHandle(void* handle);
    // Closes the handle when it is still open.
    ~CFileHandle();
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;

    // The handle, INVALID_HANDLE_VALUE once closed. Safe to ask from any
    // thread while another closes it.
    void* Get() const { return m_handle.load(std::memory_order_acquire); }
    bool IsOpen() const;
    // Closes the handle; nothing when it is closed already.
    void Close();

private:
    std::atomic<void*> m_handle;
};

} // namespace win32
} // namespace vemo
