// A block of memory in another process (or this one), for records and texts
// that window messages and remote threads take by address.
#pragma once

#include "foundation/win32/WinApi.h"

#include <cstddef>

namespace testing_support {

class RemoteMemory
{
public:
    RemoteMemory(DWORD processId, size_t size);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    bool Valid() const { return m_address != nullptr; }
    // The address of a byte of the block, as the other process sees it.
    LPARAM At(size_t offset) const { return reinterpret_cast<LPARAM>(m_address + offset); }
    bool Write(size_t offset, const void* data, size_t size) const;
    bool Read(size_t offset, void* data, size_t size) const;

private:
    HANDLE m_process;
    char* m_address = nullptr;
};

} // namespace testing_support
