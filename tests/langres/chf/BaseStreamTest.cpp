// Space insertion and removal of the generic byte stream, across several
// blocks of its move buffer.
#include "langres/chf/ChunkErrors.h"
#include "tests/support/chf/ChunkBytes.h"
#include "tests/support/chf/ChunkTestStreams.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

// For inserting, size is the stream's length before the insert; for removing, the stream starts
// with size + count bytes and ends at size; position is at most size.
struct SpaceCase {
    const char* name;
    size_t size;
    uint64_t position;
    uint64_t count;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SpaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class BaseStreamSpace : public testing::TestWithParam<SpaceCase> {};

TEST_P(BaseStreamSpace, InsertMovesTheTailUpIntact)
{
    const SpaceCase& c = GetParam();
    const std::string original = PatternBytes(c.size);
    auto stream = CMemoryChunkStream::Create(original);
    stream->SetPosition(c.position);
    stream->InsertSpace(c.count);
    const std::string& bytes = stream->Bytes();
    ASSERT_EQ(bytes.size(), c.size + c.count);
    EXPECT_EQ(bytes.substr(0, c.position), original.substr(0, c.position));
    // Compared inside EXPECT_TRUE so that a mismatch reports only the message, not the long
    // strings.
    EXPECT_TRUE(bytes.substr(c.position + c.count) == original.substr(c.position)) << "tail moved intact";
    // Only growth at the very end is checked to be zeros; the content of space inserted before a
    // tail is not asserted.
    if (c.position == c.size) {
        EXPECT_EQ(bytes.substr(c.size), std::string(c.count, '\0')) << "growth at the end is zeros";
    }
}

TEST_P(BaseStreamSpace, RemoveMovesTheTailDownIntact)
{
    const SpaceCase& c = GetParam();
    // The expected result is built by erasing the same range from a plain string, so any shift
    // error in the tail shows as a mismatch.
    const std::string original = PatternBytes(c.size + c.count);
    auto stream = CMemoryChunkStream::Create(original);
    stream->SetPosition(c.position);
    stream->RemoveSpace(c.count);
    std::string wanted = original;
    wanted.erase(c.position, c.count);
    EXPECT_TRUE(stream->Bytes() == wanted);
}

// The tail of TailExactlyOneBlock is 0x10000 bytes (0x10000 + 10 - 10), and CountLargerThanABlock
// shifts 70000 - 5 bytes by 140000.
INSTANTIATE_TEST_SUITE_P(Spaces, BaseStreamSpace,
                         testing::Values(SpaceCase{"SmallInMiddle", 100, 40, 7},
                                         SpaceCase{"AtStart", 1000, 0, 13},
                                         SpaceCase{"AtEnd", 1000, 1000, 9},
                                         SpaceCase{"TailOfSeveralBlocks", 200000, 1000, 3},
                                         SpaceCase{"CountLargerThanABlock", 70000, 5, 140000},
                                         SpaceCase{"TailExactlyOneBlock", 0x10000 + 10, 10, 1}),
                         [](const testing::TestParamInfo<SpaceCase>& info) { return std::string(info.param.name); });

TEST(BaseStreamSpace, RemovingBeyondTheEndIsRefusedAndChangesNothing)
{
    auto stream = CMemoryChunkStream::Create("0123456789");
    stream->SetPosition(8);
    // 8 + 3 = 11 passes the 10-byte end, so the removal throws CFormatError and the bytes must
    // stay as they were.
    EXPECT_THROW(stream->RemoveSpace(3), chf::CFormatError);
    EXPECT_EQ(stream->Bytes(), "0123456789");
}

TEST(BaseStreamSpace, AReadOnlyStreamRefusesToGrow)
{
    const unsigned char bytes[] = {1, 2, 3};
    // A view over a fixed 3-byte array cannot grow, so InsertSpace throws CFormatError.
    auto stream = CByteViewChunkStream::Create(bytes, sizeof bytes);
    stream->SetPosition(1);
    EXPECT_THROW(stream->InsertSpace(1), chf::CFormatError);
}

} // namespace
