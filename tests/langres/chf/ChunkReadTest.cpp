// Reading chunk files: walking sequences, nested chunks, odd and broken sizes.
#include "langres/chf/ChunkErrors.h"
#include "langres/chf/ChunkFile.h"
#include "tests/langres/chf/ChunkTree.h"
#include "tests/support/chf/ChunkTestStreams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

// One chunk as Walk saw it: its id, the size the iterator reports, and the payload read through a
// stream.
struct WalkedChunk {
    uint32_t id;
    uint64_t size;
    std::string payload;
};

// Steps the iterator to its end and reads each chunk's whole payload through a fresh chunk stream.
// Read is skipped for an empty payload, so a zero-size chunk is never read.
std::vector<WalkedChunk> Walk(chf::CChunkIterator& iterator)
{
    std::vector<WalkedChunk> chunks;
    while (iterator.Next()) {
        chf::TRef<chf::CChunkStream> stream = iterator.OpenChunkStream();
        std::string payload(static_cast<size_t>(stream->GetSize()), '\0');
        if (!payload.empty())
            stream->Read(&payload[0], static_cast<int32_t>(payload.size()));
        // The size is taken from the iterator, apart from the stream size that was used to read
        // the payload.
        chunks.push_back({iterator.GetId(), iterator.GetCurrentSize(), payload});
    }
    return chunks;
}

} // namespace

TEST(ChunkIds, AreTheFourLettersReadLittleEndian)
{
    // The first letter is the lowest byte: 'c' (0x63) is the low byte of 0x746E6D63 and 't' (0x74)
    // the high one.
    EXPECT_EQ(chf::MakeChunkId("cmnt"), 0x746E6D63u);
    EXPECT_EQ(chf::MakeChunkId("STMP"), 0x504D5453u);
}

TEST(ChunkFileOpen, ReadsSignatureAndWalksTheTopLevel)
{
    const std::string bytes = ChunkFileBytes("URESFILE", ChunkBytes("lang", "abc") + ChunkBytes("cmnt", "") +
                                                              ChunkBytes("data", "0123456789"));
    auto stream = CMemoryChunkStream::Create(bytes);
    auto root = chf::CChunkFile::Open(stream.Get());
    EXPECT_STREQ(root->GetSignature(), "URESFILE");
    // The top-level sequence starts after the 8-byte signature and the 8-byte size field.
    EXPECT_EQ(root->GetStart(), 16u);
    EXPECT_EQ(root->GetSize(), bytes.size() - 16);

    const std::vector<WalkedChunk> chunks = Walk(*root);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].id, chf::MakeChunkId("lang"));
    EXPECT_EQ(chunks[0].payload, "abc");
    EXPECT_EQ(chunks[1].id, chf::MakeChunkId("cmnt"));
    EXPECT_EQ(chunks[1].size, 0u);
    EXPECT_EQ(chunks[2].payload, "0123456789");
    EXPECT_FALSE(root->Next()) << "after the end Next keeps answering false";
    EXPECT_FALSE(root->IsCut());

    // Reset goes back to before the first chunk, so the next call to Next lands on "lang" again.
    root->Reset();
    ASSERT_TRUE(root->Next());
    EXPECT_EQ(root->GetId(), chf::MakeChunkId("lang"));
}

struct SequenceCase {
    const char* name;
    std::string sequence;
    size_t chunks;
    bool cut;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SequenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChunkSequenceEnds : public testing::TestWithParam<SequenceCase> {};

TEST_P(ChunkSequenceEnds, WhereTheBytesSay)
{
    const SequenceCase& c = GetParam();
    auto stream = CMemoryChunkStream::Create(ChunkFileBytes("TESTFILE", c.sequence));
    auto root = chf::CChunkFile::Open(stream.Get());
    EXPECT_EQ(Walk(*root).size(), c.chunks);
    EXPECT_EQ(root->IsCut(), c.cut);
}

// A sequence ends cleanly when less than a 12-byte header remains, as with the 11 stray bytes. It
// is cut when a declared size runs past the sequence, as when "efgh" claims 4 bytes with only 3
// present. Sizes near and at the largest 64-bit value would wrap an offset; they also end the walk
// as cut, with no chunk counted.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ChunkSequenceEnds,
    testing::Values(SequenceCase{"Empty", "", 0, false},
                    SequenceCase{"StrayBytesShorterThanAHeader", ChunkBytes("abcd", "xy") + std::string(11, 'z'), 1, false},
                    SequenceCase{"EmptyPayloads", ChunkBytes("abcd", "") + ChunkBytes("efgh", ""), 2, false},
                    SequenceCase{"ChunkFillsTheSequence", ChunkBytes("abcd", std::string(100, 'q')), 1, false},
                    SequenceCase{"ChunkOneByteTooLarge", ChunkBytes("abcd", "x") + ChunkBytesSized("efgh", 4, "abc"), 1,
                                 true},
                    SequenceCase{"ChunkSizeNearTheLargest", ChunkBytesSized("abcd", ~0ull - 5, "abcdefgh"), 0, true},
                    SequenceCase{"ChunkSizeTheLargest", ChunkBytesSized("abcd", ~0ull, ""), 0, true}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST(ChunkFileOpen, RefusesASequenceSizeBeyondTheStream)
{
    std::string bytes = ChunkFileBytes("TESTFILE", ChunkBytes("abcd", "x"));
    // Byte 8 is the low byte of the little-endian sequence size. The payload is a 12-byte header
    // plus one byte, 13 in all.
    bytes[8] = 14; // one more than the 13 bytes that follow
    auto stream = CMemoryChunkStream::Create(bytes);
    EXPECT_THROW(chf::CChunkFile::Open(stream.Get()), chf::CFormatError);
    // An all-ones size must be refused as well, not wrapped.
    bytes.replace(8, 8, U64Bytes(~0ull));
    stream = CMemoryChunkStream::Create(bytes);
    EXPECT_THROW(chf::CChunkFile::Open(stream.Get()), chf::CFormatError);
}

TEST(ChunkFileOpen, FailsWithTheStreamsErrorOnFewerThanSixteenBytes)
{
    // Nine bytes, fewer than the 16-byte file header.
    auto stream = CMemoryChunkStream::Create("URESFILE\x01");
    EXPECT_THROW(chf::CChunkFile::Open(stream.Get()), chf::CFormatError);
}

TEST(ChunkFileOpen, KeepsTheStreamAliveAfterTheCallerReleasesIt)
{
    auto stream = CMemoryChunkStream::Create(ChunkFileBytes("TESTFILE", ChunkBytes("abcd", "payload")));
    auto root = chf::CChunkFile::Open(stream.Get());
    // Releasing the caller's reference leaves the root's own reference to the stream.
    stream.Reset();
    ASSERT_TRUE(root->Next());
    auto chunk = root->OpenChunkStream();
    root.Reset(); // the chunk stream keeps its holder alive
    char text[7];
    chunk->Read(text, 7);
    EXPECT_EQ(std::string(text, 7), "payload");
}

TEST(ChunkIterator, WalksNestedSequences)
{
    const std::vector<ChunkNode> tree = {
        ChunkNode::Leaf("head", "h"),
        ChunkNode::Nest("STMP", {ChunkNode::Leaf("lang", "de"), ChunkNode::Nest("deep", {ChunkNode::Leaf("data", "1234")})}),
        ChunkNode::Leaf("tail", "tt")};
    auto stream = CMemoryChunkStream::Create(ChunkFileBytes("TESTFILE", SerializeSequence(tree)));
    auto root = chf::CChunkFile::Open(stream.Get());
    ASSERT_TRUE(root->Next());
    ASSERT_TRUE(root->Next());
    auto stmp = root->OpenSubIterator();
    ASSERT_TRUE(stmp->Next());
    EXPECT_EQ(stmp->GetId(), chf::MakeChunkId("lang"));
    ASSERT_TRUE(stmp->Next());
    auto deep = stmp->OpenSubIterator();
    const std::vector<WalkedChunk> inner = Walk(*deep);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0].payload, "1234");
    EXPECT_FALSE(stmp->Next());
    ASSERT_TRUE(root->Next());
    EXPECT_EQ(root->GetId(), chf::MakeChunkId("tail"));
}

TEST(ChunkIterator, NestedChunkLargerThanItsParentEndsTheNestedSequence)
{
    // "okay" takes 13 bytes. "huge" declares 40 bytes with only one present, which runs past the
    // 26-byte nest payload.
    const std::string inner = ChunkBytes("okay", "1") + ChunkBytesSized("huge", 40, "2");
    const std::string bytes =
        ChunkFileBytes("TESTFILE", ChunkBytes("nest", inner) + ChunkBytes("next", std::string(60, 'n')));
    auto stream = CMemoryChunkStream::Create(bytes);
    auto root = chf::CChunkFile::Open(stream.Get());
    ASSERT_TRUE(root->Next());
    auto nested = root->OpenSubIterator();
    // Only "okay" is walked and the nested iterator reports the cut. The root still steps by the
    // nest's own size and reaches "next".
    EXPECT_EQ(Walk(*nested).size(), 1u);
    EXPECT_TRUE(nested->IsCut());
    ASSERT_TRUE(root->Next());
    EXPECT_EQ(root->GetId(), chf::MakeChunkId("next"));
}

TEST(ChunkIterator, OpeningWithoutACurrentChunkThrows)
{
    // An empty top-level sequence: there is no current chunk to open, before or after Next.
    auto stream = CMemoryChunkStream::Create(ChunkFileBytes("TESTFILE", ""));
    auto root = chf::CChunkFile::Open(stream.Get());
    EXPECT_THROW(root->OpenChunkStream(), chf::CFormatError);
    EXPECT_FALSE(root->Next());
    EXPECT_THROW(root->OpenSubIterator(), chf::CFormatError);
}

TEST(ChunkStreamRead, CrossesTheChunkEndIntoTheBaseAndStopsThePositionThere)
{
    auto stream = CMemoryChunkStream::Create(ChunkFileBytes("TESTFILE", ChunkBytes("abcd", "1234") + ChunkBytes("efgh", "")));
    auto root = chf::CChunkFile::Open(stream.Get());
    ASSERT_TRUE(root->Next());
    auto chunk = root->OpenChunkStream();
    char bytes[10];
    chunk->Read(bytes, 10);
    // The read runs past the 4-byte payload into the next chunk's header: the id "efgh", then the
    // first two bytes of its zero size.
    EXPECT_EQ(std::string(bytes, 10), std::string("1234efgh") + '\0' + '\0');
    // The position stops at the chunk's end, 4, although 10 bytes were read.
    EXPECT_EQ(chunk->GetPosition(), 4u);
    EXPECT_EQ(chunk->GetRemaining(), 0u);
}

TEST(ChunkStreamRead, PastTheBaseEndFailsWithTheBaseError)
{
    auto stream = CMemoryChunkStream::Create(ChunkFileBytes("TESTFILE", ChunkBytes("abcd", "1234")));
    auto root = chf::CChunkFile::Open(stream.Get());
    ASSERT_TRUE(root->Next());
    auto chunk = root->OpenChunkStream();
    // Starting from 2, three bytes need one byte beyond the last byte of the base.
    chunk->SetPosition(2);
    char bytes[3];
    EXPECT_THROW(chunk->Read(bytes, 3), chf::CFormatError);
    // This offset would wrap when added to the chunk's start; the read must fail as a read past
    // the base fails.
    chunk->SetPosition(~0ull - 1);
    EXPECT_THROW(chunk->Read(bytes, 1), chf::CFormatError) << "an offset that would wrap is refused";
}
