/*
 * Owns one Win32 handle and closes it at most once, across Close calls and the destructor.
 */
#include "foundation/streams/win32/FileHandle.h"

#include "foundation/win32/WinApi.h"

namespace vemo {
namespace win32 {

CFileHandle::CFileHandle(void* handle) : m_handle(handle)
{
}

CFileHandle::~CFileHandle()
{
    Close();
}

bool CFileHandle::IsOpen() const
{
    return Get() != INVALID_HANDLE_VALUE;
}

void CFileHandle::Close()
{
    // The atomic swap hands the open handle to exactly one caller, so a second Close finds
    // INVALID_HANDLE_VALUE.
    void* handle = m_handle.exchange(INVALID_HANDLE_VALUE, std::memory_order_acq_rel);
    if (handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(handle);
}

} // namespace win32
} // namespace vemo
