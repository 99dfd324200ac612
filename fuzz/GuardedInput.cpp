/*
 * Keeps each fuzz input in one allocation of whole read-write pages followed by a single no-access
 * page, and copies the input so its last byte sits right before that page.
 */
#include "fuzz/GuardedInput.h"

#include "foundation/win32/WinApi.h"

#include <cstring>
#include <stdexcept>

CGuardedInput::CGuardedInput(size_t capacity)
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const size_t page = info.dwPageSize;
    m_capacity = (capacity + page - 1) / page * page;
    m_base = static_cast<unsigned char*>(VirtualAlloc(nullptr, m_capacity + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old = 0;
    if (!m_base || !VirtualProtect(m_base + m_capacity, page, PAGE_NOACCESS, &old))
        throw std::runtime_error("cannot make the guarded input buffer");
}

CGuardedInput::~CGuardedInput()
{
    VirtualFree(m_base, 0, MEM_RELEASE);
}

const unsigned char* CGuardedInput::Place(const std::string& bytes)
{
    if (bytes.size() > m_capacity)
        throw std::length_error("fuzz input larger than the guarded buffer");
    // An n-byte input starts n bytes before the no-access page, so an empty input points at that
    // page itself and has nothing readable.
    unsigned char* place = m_base + m_capacity - bytes.size();
    if (!bytes.empty())
        memcpy(place, bytes.data(), bytes.size());
    return place;
}
