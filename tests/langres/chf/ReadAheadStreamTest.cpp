// Reads served from a block read ahead deliver what the stream below holds,
// with far fewer reads of it.
#include "langres/chf/ReadAheadStream.h"

#include "langres/chf/ChunkErrors.h"
#include "tests/support/chf/ChunkBytes.h"
#include "tests/support/chf/ChunkTestStreams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

// A memory stream that counts the reads made of it.
class CCountingStream final : public chf::CBaseStream
{
public:
    // Wraps a memory stream. Every call passes straight through, and only Read is counted.
    explicit CCountingStream(std::string bytes) : m_memory(CMemoryChunkStream::Create(std::move(bytes))) {}

    uint64_t GetPosition() override { return m_memory->GetPosition(); }
    uint64_t GetSize() override { return m_memory->GetSize(); }
    void SetPosition(uint64_t position) override { m_memory->SetPosition(position); }
    void Write(const void* data, int32_t count) override { m_memory->Write(data, count); }
    void Read(void* buffer, int32_t count) override
    {
        ++reads;
        m_memory->Read(buffer, count);
    }
    void Truncate(uint64_t newSize) override { m_memory->Truncate(newSize); }

    const std::string& Bytes() const { return m_memory->Bytes(); }
    // Number of Read calls that reached the memory stream.
    int reads = 0;

private:
    chf::TRef<CMemoryChunkStream> m_memory;
};

struct ReadCase {
    uint64_t position;
    int32_t count;
};

TEST(ReadAheadStream, DeliversTheBytesOfTheStreamBelowWhereverAReadFalls)
{
    // Three whole blocks and a partial fourth, so reads can start, end or straddle block edges and
    // reach into the short last block.
    const size_t size = 3 * chf::CReadAheadStream::kBlockSize + 100;
    const std::string bytes = PatternBytes(size);
    // The cases start at 0, straddle offset 4096 (4090 + 12, 100 + 4096) and span thousands of
    // bytes (10 + 9000). Others touch the last byte, and one reads zero bytes at 8000, which must
    // leave the position there.
    const ReadCase cases[] = {
        { 0, 1 },     { 0, 12 },    { 4090, 12 }, { 4095, 1 }, { 4096, 4095 }, { 100, 4096 },
        { 10, 9000 }, { size - 12, 12 }, { size - 1, 1 }, { 8000, 0 }, { 4000, 200 }, { 3000, 1200 },
    };
    auto base = chf::TRef<CCountingStream>::Adopt(new CCountingStream(bytes));
    auto stream = chf::CReadAheadStream::Create(base.Get());
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " " << c.count);
        std::string read(static_cast<size_t>(c.count), '\0');
        stream->SetPosition(c.position);
        stream->Read(&read[0], c.count);
        EXPECT_EQ(read, bytes.substr(static_cast<size_t>(c.position), static_cast<size_t>(c.count)));
        // Each read moves the position forward by exactly its count.
        EXPECT_EQ(stream->GetPosition(), c.position + static_cast<uint64_t>(c.count));
    }
    EXPECT_EQ(stream->GetSize(), size);
}

TEST(ReadAheadStream, SmallReadsInOneBlockReadTheStreamBelowOnce)
{
    auto base = chf::TRef<CCountingStream>::Adopt(new CCountingStream(PatternBytes(10000)));
    auto stream = chf::CReadAheadStream::Create(base.Get());
    unsigned char field[12];
    // About a hundred 12-byte reads, 40 bytes apart, all inside the first 4000 bytes.
    for (uint64_t at = 16; at + 12 <= 4000; at += 40) {
        stream->SetPosition(at);
        stream->Read(field, 12);
    }
    // The first read fills a block, and that block serves all the others.
    EXPECT_EQ(base->reads, 1);
}

TEST(ReadAheadStream, ReadsPastTheEndFailAsTheStreamBelowFails)
{
    auto base = chf::TRef<CCountingStream>::Adopt(new CCountingStream(PatternBytes(100)));
    auto stream = chf::CReadAheadStream::Create(base.Get());
    unsigned char bytes[200];
    stream->SetPosition(90);
    // 90 + 11 runs one byte past the 100-byte end.
    EXPECT_THROW(stream->Read(bytes, 11), chf::CFormatError);
    stream->SetPosition(0);
    EXPECT_THROW(stream->Read(bytes, 101), chf::CFormatError);
    stream->SetPosition(500);
    // A position beyond the end fails even for a single byte.
    EXPECT_THROW(stream->Read(bytes, 1), chf::CFormatError);
    stream->SetPosition(90);
    // After those failures, a read ending exactly at 100 still succeeds and delivers the last
    // byte.
    stream->Read(bytes, 10);
    EXPECT_EQ(bytes[9], static_cast<unsigned char>(PatternBytes(100)[99]));
}

TEST(ReadAheadStream, WritesAndSpaceChangesAreSeenByLaterReads)
{
    auto base = chf::TRef<CCountingStream>::Adopt(new CCountingStream(PatternBytes(64)));
    auto stream = chf::CReadAheadStream::Create(base.Get());
    char bytes[8];
    // Loads a block first, so later reads would see stale bytes if writes and space changes did
    // not reach them.
    stream->Read(bytes, 8);
    stream->SetPosition(2);
    stream->Write("AB", 2);
    EXPECT_EQ(stream->GetPosition(), 4u);
    stream->SetPosition(0);
    stream->InsertSpace(3);
    stream->SetPosition(0);
    stream->Write("xyz", 3);
    stream->SetPosition(4);
    stream->RemoveSpace(1);
    // The model replays the same steps on a plain string: "AB" at 2, "xyz" inserted at 0, then one
    // byte removed at 4.
    std::string expected = PatternBytes(64);
    expected.replace(2, 2, "AB");
    expected.insert(0, "xyz");
    expected.erase(4, 1);
    EXPECT_EQ(base->Bytes(), expected);
    stream->SetPosition(0);
    std::string read(expected.size(), '\0');
    stream->Read(&read[0], static_cast<int32_t>(read.size()));
    EXPECT_EQ(read, expected);
}

} // namespace
