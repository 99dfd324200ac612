/*
 * Allocates a read-write block in a process opened by id and frees it on destruction; Write and
 * Read copy through the system calls.
 */
#include "tests/support/RemoteMemory.h"

namespace testing_support {

RemoteMemory::RemoteMemory(DWORD processId, size_t size)
    : m_process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId))
{
    // With no process handle no block is allocated, so Valid stays false and Write and Read return
    // false.
    if (m_process)
        m_address = static_cast<char*>(VirtualAllocEx(m_process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

RemoteMemory::~RemoteMemory()
{
    if (m_address)
        VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
    if (m_process)
        CloseHandle(m_process);
}

bool RemoteMemory::Write(size_t offset, const void* data, size_t size) const
{
    return m_address && WriteProcessMemory(m_process, m_address + offset, data, size, nullptr);
}

bool RemoteMemory::Read(size_t offset, void* data, size_t size) const
{
    return m_address && ReadProcessMemory(m_process, m_address + offset, data, size, nullptr);
}

} // namespace testing_support
