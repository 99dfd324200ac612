// Every operator new of the fuzz program comes here: each block carries its
// size in front, so the bytes in use are known at every moment.
#include "fuzz/AllocationCap.h"

#include <cstdlib>
#include <new>

namespace {

constexpr size_t kHeader = 16;

size_t g_inUse = 0;
size_t g_base = 0;
size_t g_limit = 0; // 0: no cap
size_t g_peak = 0;
bool g_hit = false;

void* Allocate(size_t size, bool throwing)
{
    // Written as g_inUse > g_limit - size so the sum can't wrap. With a limit of 100 and 90 in
    // use, 20 more fails because 90 > 80.
    if (g_limit != 0 && (size > g_limit || g_inUse > g_limit - size)) {
        g_hit = true;
        if (throwing)
            throw std::bad_alloc();
        return nullptr;
    }
    void* block = std::malloc(size + kHeader);
    if (!block) {
        if (throwing)
            throw std::bad_alloc();
        return nullptr;
    }
    *static_cast<size_t*>(block) = size;
    g_inUse += size;
    // The peak counts only bytes above g_base. In use can fall below g_base when blocks from
    // before the last Set are freed, and the first test keeps the subtraction from wrapping.
    if (g_inUse > g_base && g_inUse - g_base > g_peak)
        g_peak = g_inUse - g_base;
    return static_cast<unsigned char*>(block) + kHeader;
}

void Free(void* memory) noexcept
{
    if (!memory)
        return;
    unsigned char* block = static_cast<unsigned char*>(memory) - kHeader;
    // Subtracts the size stored at allocation, so each free undoes exactly what its allocation
    // added.
    g_inUse -= *reinterpret_cast<size_t*>(block);
    std::free(block);
}

} // namespace

void SetAllocationCap(size_t allowance)
{
    g_base = g_inUse;
    // The limit is absolute. With 1000 bytes in use and an allowance of 500, allocations fail once
    // they would pass 1500.
    g_limit = allowance ? g_inUse + allowance : 0;
    g_peak = 0;
    g_hit = false;
}

bool AllocationCapWasHit()
{
    return g_hit;
}

size_t PeakAllocationAboveCap()
{
    return g_peak;
}

void* operator new(std::size_t size)
{
    return Allocate(size, true);
}

void* operator new[](std::size_t size)
{
    return Allocate(size, true);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, false);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, false);
}

void operator delete(void* memory) noexcept
{
    Free(memory);
}

void operator delete[](void* memory) noexcept
{
    Free(memory);
}

// The size passed in is ignored; the block's own header supplies it.
void operator delete(void* memory, std::size_t) noexcept
{
    Free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    Free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    Free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    Free(memory);
}
