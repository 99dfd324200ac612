#include "foundation/core/SmallBlockPool.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <thread>

namespace vemo {

namespace {

constexpr std::size_t kClassCount = CSmallBlockPool::kLargestBlock / CSmallBlockPool::kGranularity;
// Fresh memory is taken from the heap in runs of about this size, so that
// the heap is visited rarely.
constexpr std::size_t kRunBytes = 16 * 1024;
// Spins before a waiting thread lets others run: the lock is held for a
// few instructions, but its holder may have been preempted.
constexpr int kSpinsBeforeYield = 64;

struct FreeBlock
{
    FreeBlock* next;
};

// One size class. Constant-initialised, so objects made by static
// initialisers of any order find it ready; never destroyed, so objects
// released at exit still find it.
struct alignas(64) SizeClass
{
    std::atomic<bool> locked{ false };
    FreeBlock* freeList = nullptr;
    // The untouched rest of the latest run.
    unsigned char* runNext = nullptr;
    unsigned char* runEnd = nullptr;
};

SizeClass g_classes[kClassCount];

class CSizeClassLock
{
public:
    explicit CSizeClassLock(SizeClass& sizeClass) : m_class(sizeClass)
    {
        for (int spins = 0; m_class.locked.exchange(true, std::memory_order_acquire); ++spins) {
            if (spins >= kSpinsBeforeYield) {
                std::this_thread::yield();
                spins = 0;
            }
        }
    }
    ~CSizeClassLock() { m_class.locked.store(false, std::memory_order_release); }
    CSizeClassLock(const CSizeClassLock&) = delete;
    CSizeClassLock& operator=(const CSizeClassLock&) = delete;

private:
    SizeClass& m_class;
};

std::size_t ClassIndexOf(std::size_t size)
{
    return size == 0 ? 0 : (size - 1) / CSmallBlockPool::kGranularity;
}

void* TakeFromRun(SizeClass& sizeClass, std::size_t blockSize)
{
    if (static_cast<std::size_t>(sizeClass.runEnd - sizeClass.runNext) < blockSize) {
        const std::size_t runBytes = kRunBytes - kRunBytes % blockSize;
        // The heap's own alignment may be smaller than a block's (8 bytes on
        // 32-bit Windows): the run starts at the next multiple.
        const std::size_t granularity = CSmallBlockPool::kGranularity;
        const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(::operator new(runBytes + granularity - 1));
        unsigned char* run = reinterpret_cast<unsigned char*>((start + granularity - 1) / granularity * granularity);
        sizeClass.runNext = run;
        sizeClass.runEnd = run + runBytes;
    }
    void* block = sizeClass.runNext;
    sizeClass.runNext += blockSize;
    return block;
}

} // namespace

void* CSmallBlockPool::Allocate(std::size_t size)
{
    if (size > kLargestBlock)
        return ::operator new(size);
    const std::size_t index = ClassIndexOf(size);
    SizeClass& sizeClass = g_classes[index];
    CSizeClassLock lock(sizeClass);
    if (FreeBlock* block = sizeClass.freeList) {
        sizeClass.freeList = block->next;
        return block;
    }
    return TakeFromRun(sizeClass, (index + 1) * kGranularity);
}

void CSmallBlockPool::Free(void* block, std::size_t size) noexcept
{
    if (block == nullptr)
        return;
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    SizeClass& sizeClass = g_classes[ClassIndexOf(size)];
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    CSizeClassLock lock(sizeClass);
    freed->next = sizeClass.freeList;
    sizeClass.freeList = freed;
}

} // namespace vemo
