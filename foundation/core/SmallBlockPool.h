// The memory under counted objects: blocks of up to kLargestBlock bytes are
// kept on one free list per size class and reused, because a round trip
// through the C run-time heap costs more than many small operations on the
// object itself. Larger requests go to the global operator new.
#pragma once

#include <cstddef>

namespace vemo {

// Safe to call from any thread, and before and after main: the lists need no
// construction. A block may be freed on another thread than the one that
// took it. Memory of the size classes is kept for reuse and not handed back
// to the heap.
class CSmallBlockPool
{
public:
    // Sizes are rounded up to a multiple of the granularity, which is also
    // the alignment of every block.
    static constexpr std::size_t kGranularity = 16;
    static constexpr std::size_t kLargestBlock = 512;

    // At least size bytes aligned to kGranularity; raises std::bad_alloc when
    // the memory cannot be had.
    static void* Allocate(std::size_t size);
    // Gives back a block that Allocate returned for the same size; null is
    // ignored.
    static void Free(void* block, std::size_t size) noexcept;
};

} // namespace vemo
