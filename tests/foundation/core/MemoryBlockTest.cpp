// The growable byte block.
#include "foundation/core/MemoryBlock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vemo_test {

using namespace vemo;

TEST(MemoryBlockTest, CapacityAndSizeFollowEachStep)
{
    const char bytes[] = "abcde";
    // Building from a size and bytes copies them in, leaving capacity equal to size.
    P<CMemoryBlock> block = NewObject<CMemoryBlock>(5, bytes);
    EXPECT_EQ(block->GetCapacity(), 5);
    EXPECT_EQ(block->GetSize(), 5);
    EXPECT_EQ(std::memcmp(block->GetData(), "abcde", 5), 0);

    block->SetSize(3);
    EXPECT_EQ(block->GetCapacity(), 5);
    EXPECT_EQ(block->GetSize(), 3);

    // A capacity below the size cuts the size down to it and keeps the leading bytes.
    block->SetCapacity(2);
    EXPECT_EQ(block->GetCapacity(), 2);
    EXPECT_EQ(block->GetSize(), 2);
    EXPECT_EQ(std::memcmp(block->GetData(), "ab", 2), 0);

    block->SetCapacity(0);
    EXPECT_EQ(block->GetCapacity(), 0);
    EXPECT_EQ(block->GetSize(), 0);
    // At zero capacity the block holds no storage at all.
    EXPECT_EQ(block->GetData(), nullptr);
}

TEST(MemoryBlockTest, EnsureCapacityGrowsToExactlyTheNeed)
{
    P<CMemoryBlock> block = CMemoryBlock::Create(10);
    EXPECT_EQ(block->GetSize(), 10);
    // Growth is to the exact request with no rounding up, and a smaller request never shrinks the
    // block.
    block->EnsureCapacity(100);
    EXPECT_EQ(block->GetCapacity(), 100);
    block->EnsureCapacity(50);
    EXPECT_EQ(block->GetCapacity(), 100);
}

TEST(MemoryBlockTest, GrowingKeepsTheBytesInUse)
{
    P<CMemoryBlock> block = CMemoryBlock::Create();
    EXPECT_EQ(block->GetData(), nullptr);
    block->Assign("xyz", 3);
    // Setting a size past capacity grows capacity to that size and keeps the bytes already held.
    block->SetSize(1000);
    EXPECT_EQ(block->GetCapacity(), 1000);
    EXPECT_EQ(std::memcmp(block->GetData(), "xyz", 3), 0);
}

} // namespace vemo_test
