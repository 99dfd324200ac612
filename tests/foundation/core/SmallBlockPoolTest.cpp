// The small-block pool under counted objects: every block is aligned and
// apart from every other block in use, large requests bypass the size
// classes, and blocks taken and freed by many threads at once stay whole.
#include "foundation/core/SmallBlockPool.h"

#include "foundation/core/Object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vemo_test {

using namespace vemo;

namespace {

bool IsAligned(const void* block, std::size_t alignment)
{
    // True when the address is a multiple of the alignment.
    return reinterpret_cast<std::uintptr_t>(block) % alignment == 0;
}

// The byte a block of the given stamp holds at an offset.
unsigned char StampByte(std::uint32_t stamp, std::size_t offset)
{
    // Mixes stamp and offset into one byte; stamp 1 at offset 2 gives 31 + 14 = 45, so
    // neighbouring blocks and offsets mostly differ and an overlap shows up as a mismatch.
    return static_cast<unsigned char>(stamp * 31u + offset * 7u);
}

void Stamp(void* block, std::size_t size, std::uint32_t stamp)
{
    unsigned char* bytes = static_cast<unsigned char*>(block);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = StampByte(stamp, i);
}

bool HasStamp(const void* block, std::size_t size, std::uint32_t stamp)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != StampByte(stamp, i))
            return false;
    }
    return true;
}

// One block in use, with the size and stamp it was written with, so it can be checked and freed
// with the same size.
struct LiveBlock
{
    void* block;
    std::size_t size;
    std::uint32_t stamp;
};

} // namespace

TEST(SmallBlockPoolTest, BlocksOfEverySizeAreAlignedAndApart)
{
    std::vector<LiveBlock> live;
    // Every size from 0 to 64 past the largest pooled one, three blocks each, so each size class
    // and its edges have several live blocks at once.
    for (std::size_t size = 0; size <= CSmallBlockPool::kLargestBlock + 64; ++size) {
        for (int copy = 0; copy < 3; ++copy) {
            void* block = CSmallBlockPool::Allocate(size);
            ASSERT_NE(block, nullptr);
            EXPECT_TRUE(IsAligned(block, CSmallBlockPool::kGranularity)) << size;
            // The stamp is the block's index in live, so no two blocks share one.
            const std::uint32_t stamp = static_cast<std::uint32_t>(live.size());
            Stamp(block, size, stamp);
            live.push_back({ block, size, stamp });
        }
    }
    // Every block still holds its own bytes once all of them were written.
    for (const LiveBlock& entry : live)
        EXPECT_TRUE(HasStamp(entry.block, entry.size, entry.stamp)) << entry.size;
    // Each block is freed with the same size it was taken with.
    for (const LiveBlock& entry : live)
        CSmallBlockPool::Free(entry.block, entry.size);
}

TEST(SmallBlockPoolTest, AFreedBlockServesTheNextRequestOfItsSizeClass)
{
    void* first = CSmallBlockPool::Allocate(200);
    CSmallBlockPool::Free(first, 200);
    // 193 to 208 bytes share one class.
    void* second = CSmallBlockPool::Allocate(193);
    // The block just freed is handed out again for the next request of its class.
    EXPECT_EQ(second, first);
    CSmallBlockPool::Free(second, 193);
    CSmallBlockPool::Free(nullptr, 200);
}

TEST(SmallBlockPoolTest, LargeRequestsBypassTheSizeClasses)
{
    // Three sizes above the largest pooled block: just past it, 4096 and one mebibyte.
    for (std::size_t size : { CSmallBlockPool::kLargestBlock + 1, std::size_t{ 4096 }, std::size_t{ 1 } << 20 }) {
        unsigned char* large = static_cast<unsigned char*>(CSmallBlockPool::Allocate(size));
        ASSERT_NE(large, nullptr);
        Stamp(large, size, 7);
        EXPECT_TRUE(HasStamp(large, size, 7));

        // While a large block is held, no size class hands out any part of
        // it. (Once freed, the heap may rightly give its memory to a new run.)
        std::vector<LiveBlock> small;
        // Sixteen-byte steps up to the largest pooled size, eight blocks each, all taken while the
        // large block is held.
        for (std::size_t smallSize = 16; smallSize <= CSmallBlockPool::kLargestBlock; smallSize += 16) {
            for (int copy = 0; copy < 8; ++copy) {
                void* block = CSmallBlockPool::Allocate(smallSize);
                // Compares addresses against the large block's range.
                const bool inside = block >= large && block < large + size;
                EXPECT_FALSE(inside) << size << " " << smallSize;
                small.push_back({ block, smallSize, 0 });
            }
        }
        for (const LiveBlock& entry : small)
            CSmallBlockPool::Free(entry.block, entry.size);
        // The large block's bytes survive all the small traffic.
        EXPECT_TRUE(HasStamp(large, size, 7));
        CSmallBlockPool::Free(large, size);
    }
}

TEST(SmallBlockPoolTest, ManyThreadsTakeAndFreeBlocksWithoutSharingThem)
{
    constexpr int kThreads = 8;
    constexpr int kRoundsPerThread = 20000;
    // Each thread keeps its latest 64 blocks alive before releasing any, so blocks stay in use
    // across many other allocations.
    constexpr std::size_t kKeptPerThread = 64;

    // Blocks handed from one thread to be freed by another.
    std::mutex handOverLock;
    std::deque<LiveBlock> handedOver;
    std::atomic<int> damaged{ 0 };

    auto work = [&](int thread) {
        // A fixed seed per thread gives every run the same size sequence.
        std::mt19937 random(static_cast<unsigned>(thread) * 7919u + 1u);
        // Sizes reach 32 past the largest pooled one, so some requests take the large path.
        std::uniform_int_distribution<std::size_t> sizes(1, CSmallBlockPool::kLargestBlock + 32);
        std::vector<LiveBlock> kept;
        // Checks the stamp before freeing; a mismatch means another block wrote over this one.
        auto release = [&](const LiveBlock& entry) {
            if (!HasStamp(entry.block, entry.size, entry.stamp))
                ++damaged;
            CSmallBlockPool::Free(entry.block, entry.size);
        };
        for (int round = 0; round < kRoundsPerThread; ++round) {
            const std::size_t size = sizes(random);
            // The thread number in the top byte and the round below it give each block a stamp no
            // other block shares, as rounds stay under 2^24; thread 3, round 5 gives 0x03000005.
            const std::uint32_t stamp = static_cast<std::uint32_t>(thread) << 24 | static_cast<std::uint32_t>(round);
            void* block = CSmallBlockPool::Allocate(size);
            Stamp(block, size, stamp);
            kept.push_back({ block, size, stamp });
            if (kept.size() < kKeptPerThread)
                continue;
            const LiveBlock oldest = kept.front();
            kept.erase(kept.begin());
            // Even rounds hand the oldest block to the shared queue; odd rounds free their own
            // oldest, then one block from the queue that another thread may have taken.
            if (round % 2 == 0) {
                std::lock_guard<std::mutex> lock(handOverLock);
                handedOver.push_back(oldest);
                continue;
            }
            release(oldest);
            LiveBlock other{};
            {
                std::lock_guard<std::mutex> lock(handOverLock);
                // Leaving through continue still unlocks, as the guard goes out of scope.
                if (handedOver.empty())
                    continue;
                other = handedOver.front();
                handedOver.pop_front();
            }
            release(other);
        }
        for (const LiveBlock& entry : kept)
            release(entry);
    };

    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
        threads.emplace_back(work, thread);
    for (std::thread& thread : threads)
        thread.join();
    // Blocks still queued once every thread has ended are checked and freed here.
    for (const LiveBlock& entry : handedOver) {
        EXPECT_TRUE(HasStamp(entry.block, entry.size, entry.stamp));
        CSmallBlockPool::Free(entry.block, entry.size);
    }
    EXPECT_EQ(damaged.load(), 0);
}

namespace {

// The 64-byte alignment must hold for pooled objects as well.
class alignas(64) CAlignedObject : public CObject
{
public:
    unsigned char m_bytes[64] = {};
};

template <std::size_t Size>
class CSizedObject : public CObject
{
public:
    unsigned char m_bytes[Size] = {};
};

// Records where it was built, then raises from its constructor.
class CFailingObject : public CObject
{
public:
    explicit CFailingObject(void** place)
    {
        *place = this;
        throw std::runtime_error("refused");
    }
    unsigned char m_bytes[300] = {};
};

class CLikeFailingObject : public CObject
{
public:
    unsigned char m_bytes[300] = {};
};

} // namespace

TEST(SmallBlockPoolTest, CountedObjectsOfAnySizeAndAlignmentLiveInTheirOwnMemory)
{
    std::vector<P<CAlignedObject>> aligned;
    for (int i = 0; i < 16; ++i) {
        aligned.push_back(NewObject<CAlignedObject>());
        EXPECT_TRUE(IsAligned(aligned.back().Get(), 64));
    }

    P<CSizedObject<8>> tiny = NewObject<CSizedObject<8>>();
    P<CSizedObject<480>> largest = NewObject<CSizedObject<480>>();
    P<CSizedObject<4000>> large = NewObject<CSizedObject<4000>>();
    std::memset(tiny->m_bytes, 1, sizeof(tiny->m_bytes));
    std::memset(largest->m_bytes, 2, sizeof(largest->m_bytes));
    std::memset(large->m_bytes, 3, sizeof(large->m_bytes));
    EXPECT_EQ(tiny->m_bytes[7], 1);
    EXPECT_EQ(largest->m_bytes[479], 2);
    EXPECT_EQ(large->m_bytes[3999], 3);
    // Writing the other objects left the aligned ones' last bytes zero, so none of them overlap.
    for (const auto& object : aligned)
        EXPECT_EQ(object->m_bytes[63], 0);
}

TEST(SmallBlockPoolTest, AnObjectWhoseConstructorRaisesGivesItsBlockBack)
{
    // Both classes have one size, so they share a size class and the failed object's block is the
    // one the next object should get.
    static_assert(sizeof(CFailingObject) == sizeof(CLikeFailingObject), "one size class");
    void* place = nullptr;
    EXPECT_THROW(NewObject<CFailingObject>(&place), std::runtime_error);
    ASSERT_NE(place, nullptr);
    P<CLikeFailingObject> next = NewObject<CLikeFailingObject>();
    // The block the failed object sat in is reused, so it went back to the pool.
    EXPECT_EQ(static_cast<void*>(next.Get()), place);
}

} // namespace vemo_test
