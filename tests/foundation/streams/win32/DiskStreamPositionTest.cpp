// Positions of disk streams: reads at the end, skips, markers, seeks beyond
// four gigabytes, and what a closed stream still answers.
#include "foundation/streams/win32/DiskIOStream.h"

#include "foundation/streams/StreamErrors.h"
#include "foundation/streams/win32/DiskInStream.h"
#include "foundation/streams/win32/DiskOutStream.h"
#include "foundation/text/ObjectError.h"
#include "tests/foundation/streams/win32/DiskStreamTestSupport.h"
#include "tests/support/NarrowString.h"

#include <functional>
#include <string>

namespace vemo_test {

using namespace vemo;
using namespace vemo::win32;
using testing_support::WriteFileBytes;

namespace {

// 5 << 30 is 5,368,709,120 bytes, beyond what 32 bits can hold, so the large-file test below
// exercises 64-bit positions and sizes.
constexpr std::uint64_t kFiveGigabytes = 5ull << 30;

// A marker of no disk stream.
class CForeignMarker : public CObject, public virtual IStreamMarker
{
public:
    // Only Reserved needs a body, and no disk stream ever creates this marker, so ResetToMarker on
    // a disk stream is expected to refuse it with a cast error.
    void Reserved() override {}
};

class DiskStreamPositionTest : public DiskStreamTest
{
protected:
    // An in stream on a file of the given bytes.
    P<CDiskInStream> OpenBytes(const std::string& bytes, const wchar_t* name = L"data.bin")
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value; a failed write is recorded and Create still runs.
        EXPECT_TRUE(WriteFileBytes(PathOf(name), bytes));
        return CDiskInStream::Create(URIOf(name), 1);
    }
};

} // namespace

TEST_F(DiskStreamPositionTest, ReadAtTheEndGivesNothing)
{
    P<CDiskInStream> stream = OpenBytes("abcd");
    char buffer[8] = {};
    // The first Read returns only the four bytes there are, though eight were asked for; the
    // second Read and ReadSome at the end return 0 instead of raising, and the position stays at
    // the size.
    EXPECT_EQ(4, stream->Read(buffer, 8));
    EXPECT_EQ(0, stream->Read(buffer, 8));
    EXPECT_EQ(0, stream->ReadSome(buffer, 8));
    EXPECT_EQ(4u, stream->GetPosition());
}

TEST_F(DiskStreamPositionTest, ShortReadFullyRaisesAndKeepsWhatCame)
{
    P<CDiskInStream> stream = OpenBytes("0123456789");
    stream->SeekTo(6);
    char buffer[10] = {};
    try {
        // Seeking to 6 leaves four bytes, so asking for 10 must raise CEndOfStreamError; even so,
        // the four bytes are in the buffer and the position has reached the size of 10.
        stream->ReadFully(buffer, 10);
        ADD_FAILURE() << "no error";
    } catch (const CEndOfStreamError& error) {
        EXPECT_EQ("Unexpected end of data stream.", Narrow(error.GetDescription()));
        EXPECT_EQ(nullptr, error.GetURI().Get());
    }
    EXPECT_EQ("6789", std::string(buffer, 4));
    EXPECT_EQ(10u, stream->GetPosition());
}

TEST_F(DiskStreamPositionTest, ReadFullyOfExactlyWhatIsLeftSucceeds)
{
    P<CDiskInStream> stream = OpenBytes("0123456789");
    char buffer[10] = {};
    // Asking for exactly the 10 remaining bytes is not a short read: there is no error, and the
    // stream ends at its size.
    stream->ReadFully(buffer, 10);
    EXPECT_EQ("0123456789", std::string(buffer, 10));
    EXPECT_TRUE(stream->IsAtEnd());
}

TEST_F(DiskStreamPositionTest, NegativeCountsAreRefused)
{
    P<CDiskIOStream> stream = CDiskIOStream::Create(URIOf(L"io.bin"), 0, 2, false);
    char buffer[4] = {};
    EXPECT_THROW(stream->Read(buffer, -1), CInvalidArgError);
    EXPECT_THROW(stream->Write(buffer, -1), CInvalidArgError);
    // The file starts empty, so a size of 0 after both refusals shows that the negative Write
    // stored nothing.
    EXPECT_EQ(0u, stream->GetSize());
}

TEST_F(DiskStreamPositionTest, SkipStopsAtTheEndAndSkipByDoesNot)
{
    P<CDiskInStream> stream = OpenBytes(PatternBytes(50, 1));
    stream->SeekTo(20);
    // Skip stops at the end: from 20 in a 50-byte file, asking for 100 moves only 30 and returns
    // 30.
    EXPECT_EQ(30, stream->Skip(100));
    EXPECT_EQ(50u, stream->GetPosition());
    EXPECT_TRUE(stream->IsAtEnd());

    stream->SeekTo(20);
    EXPECT_EQ(10, stream->SkipSome(10));
    EXPECT_EQ(30u, stream->GetPosition());
    // A negative Skip moves back and returns the negative count: 30 - 5 = 25.
    EXPECT_EQ(-5, stream->Skip(-5));
    EXPECT_EQ(25u, stream->GetPosition());
    EXPECT_FALSE(stream->IsAtEnd());

    // SkipBy does not stop at the end: 25 + 100 = 125, past the 50-byte size, and IsAtEnd counts
    // any position past the size as the end.
    stream->SkipBy(100);
    EXPECT_EQ(125u, stream->GetPosition());
    EXPECT_TRUE(stream->IsAtEnd());
}

TEST_F(DiskStreamPositionTest, SkipPastTheEndNeverMovesBackwards)
{
    P<CDiskInStream> stream = OpenBytes(PatternBytes(50, 1));
    // Seeking to 80 in a 50-byte file is allowed; Skip and SkipSome then return 0 instead of a
    // negative count that would pull the position back to 50.
    stream->SeekTo(80);
    EXPECT_EQ(0, stream->Skip(10));
    EXPECT_EQ(80u, stream->GetPosition());
    EXPECT_EQ(0, stream->SkipSome(1));
    EXPECT_EQ(80u, stream->GetPosition());
}

TEST_F(DiskStreamPositionTest, IsAtEndExactlyAtTheSize)
{
    P<CDiskInStream> stream = OpenBytes("abc");
    stream->SeekTo(2);
    EXPECT_FALSE(stream->IsAtEnd());
    // Position 2 of 3 is not the end and 3 is; an empty file is already at its end at position 0.
    stream->SeekTo(3);
    EXPECT_TRUE(stream->IsAtEnd());
    EXPECT_TRUE(OpenBytes("", L"empty.bin")->IsAtEnd());
}

TEST_F(DiskStreamPositionTest, SeeksFromEachOrigin)
{
    P<CDiskInStream> stream = OpenBytes(PatternBytes(100, 2));
    stream->SeekTo(40);
    EXPECT_EQ(40u, stream->GetPosition());
    // SeekBy is relative, so 40 - 15 = 25; SeekFromEnd adds its offset to the size of 100, so -10
    // gives 90 and +5 gives 105, past the end.
    stream->SeekBy(-15);
    EXPECT_EQ(25u, stream->GetPosition());
    stream->SeekFromEnd(-10);
    EXPECT_EQ(90u, stream->GetPosition());
    stream->SeekFromEnd(5);
    EXPECT_EQ(105u, stream->GetPosition());
    // 105 - 200 = -95 lies before the start, so SeekBy raises.
    EXPECT_THROW(stream->SeekBy(-200), CError);
}

TEST_F(DiskStreamPositionTest, MarkersReturnToTheirPosition)
{
    const std::string bytes = PatternBytes(64, 5);
    P<CDiskInStream> stream = OpenBytes(bytes);
    stream->SeekTo(10);
    // The marker holds position 10; reading 20 and skipping 7 moves to 37, and ResetToMarker
    // returns to 10 so that the same 20 bytes are read again.
    P<IStreamMarker> marker = stream->CreateMarker();
    char first[20] = {};
    stream->ReadFully(first, 20);
    stream->SkipBy(7);
    stream->ResetToMarker(marker);
    EXPECT_EQ(10u, stream->GetPosition());
    char again[20] = {};
    stream->ReadFully(again, 20);
    EXPECT_EQ(std::string(first, 20), std::string(again, 20));
    // The reread bytes are also checked against offset 10 of the file itself, not only against the
    // first read.
    EXPECT_EQ(bytes.substr(10, 20), std::string(again, 20));
}

TEST_F(DiskStreamPositionTest, AMarkerOfAnotherDiskStreamGivesOnlyItsPosition)
{
    ASSERT_TRUE(WriteFileBytes(PathOf(L"other.bin"), PatternBytes(10, 9)));
    P<CDiskInStream> other = CDiskInStream::Create(URIOf(L"other.bin"), 1);
    other->SeekTo(7);
    // A marker from another disk stream is accepted; only its position of 7 is applied, and the
    // other stream's own position stays as it was.
    P<IStreamMarker> marker = other->CreateMarker();

    P<CDiskInStream> stream = OpenBytes(PatternBytes(100, 3));
    stream->SeekTo(50);
    stream->ResetToMarker(marker);
    EXPECT_EQ(7u, stream->GetPosition());
    EXPECT_EQ(7u, other->GetPosition());
}

TEST_F(DiskStreamPositionTest, ForeignAndNullMarkersAreRefused)
{
    P<CDiskInStream> stream = OpenBytes("abc");
    stream->SeekTo(2);
    P<IStreamMarker> foreign = NewObject<CForeignMarker>();
    // A foreign marker raises CCastError and a null one raises CInvalidArgError; in both cases the
    // position stays at 2.
    EXPECT_THROW(stream->ResetToMarker(foreign), CCastError);
    EXPECT_THROW(stream->ResetToMarker(nullptr), CInvalidArgError);
    EXPECT_EQ(2u, stream->GetPosition());
}

TEST_F(DiskStreamPositionTest, MarkersOfOutStreamsReturnToOverwrite)
{
    P<CDiskOutStream> stream = CDiskOutStream::Create(URIOf(L"marked.bin"), 0, 2, false);
    stream->Write("head", 4);
    P<IStreamMarker> marker = stream->CreateMarker();
    // After the reset to 4, "tail" overwrites "xxxx" in place, so the file is the 8 bytes
    // "headtail", not 12.
    stream->Write("xxxx", 4);
    stream->ResetToMarker(marker);
    stream->Write("tail", 4);
    stream->Close();
    EXPECT_EQ("headtail", testing_support::ReadFileBytes(PathOf(L"marked.bin")));
}

TEST_F(DiskStreamPositionTest, WriteSomeWritesAllAndAnswersTheCount)
{
    P<CDiskIOStream> stream = CDiskIOStream::Create(URIOf(L"some.bin"), 0, 2, false);
    // WriteSome writes all 5 bytes in one call and returns that count.
    EXPECT_EQ(5, stream->WriteSome("12345", 5));
    EXPECT_EQ(5u, stream->GetSize());
}

TEST_F(DiskStreamPositionTest, ClosedStreamsRaiseButStillNameTheirURI)
{
    P<CDiskIOStream> stream = CDiskIOStream::Create(URIOf(L"closed.bin"), 0, 2, false);
    // The marker and the URI text are taken while the stream is open, so they can be used after
    // Close.
    P<IStreamMarker> marker = stream->CreateMarker();
    const std::string uriText = Narrow(stream->GetURI()->ToString());
    stream->Close();
    // A second Close raises no error.
    stream->Close();
    EXPECT_TRUE(stream->IsClosed());
    EXPECT_EQ(uriText, Narrow(stream->GetURI()->ToString()));

    char buffer[4] = {};
    // Each operation is named so that SCOPED_TRACE reports which one failed to raise.
    const struct
    {
        const char* name;
        std::function<void()> operation;
    } cases[] = {
        { "GetPosition", [&] { stream->GetPosition(); } },
        { "GetSize", [&] { stream->GetSize(); } },
        { "Read", [&] { stream->Read(buffer, 4); } },
        { "ReadFully", [&] { stream->ReadFully(buffer, 4); } },
        { "Skip", [&] { stream->Skip(1); } },
        { "SkipBy", [&] { stream->SkipBy(1); } },
        { "IsAtEnd", [&] { stream->IsAtEnd(); } },
        { "Write", [&] { stream->Write(buffer, 4); } },
        { "Flush", [&] { stream->Flush(); } },
        { "CreateMarker", [&] { stream->CreateMarker(); } },
        { "ResetToMarker", [&] { stream->ResetToMarker(marker); } },
        { "SeekTo", [&] { stream->SeekTo(0); } },
        { "SeekFromEnd", [&] { stream->SeekFromEnd(0); } },
        { "SeekBy", [&] { stream->SeekBy(0); } },
    };
    // Every listed operation, the queries GetPosition, GetSize and IsAtEnd included, must raise
    // CStreamClosedError, while GetURI and IsClosed, which are not in the list, still answer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.operation();
            ADD_FAILURE() << "no error";
        } catch (const CStreamClosedError& error) {
            EXPECT_EQ("The stream has been closed.", Narrow(error.GetDescription()));
        }
    }
}

TEST_F(DiskStreamPositionTest, TheURIIsTheStreamsOwnCopy)
{
    P<IURI> uri = URIOf(L"copy.bin");
    P<CDiskOutStream> stream = CDiskOutStream::Create(uri, 0, 2, false);
    // The pointers differ but the text is the same: the stream holds its own IURI object, not the
    // caller's.
    EXPECT_NE(uri.Get(), stream->GetURI().Get());
    EXPECT_EQ(Narrow(uri->ToString()), Narrow(stream->GetURI()->ToString()));
}

// Positions and sizes past four gigabytes: the file is sparse where the
// file system allows, so only the written bytes take room.
TEST_F(DiskStreamPositionTest, PositionsAndSizesBeyondFourGigabytes)
{
    P<CDiskIOStream> stream = CDiskIOStream::Create(URIOf(L"large.bin"), 0, 2, true);
    stream->SeekTo(kFiveGigabytes);
    EXPECT_EQ(kFiveGigabytes, stream->GetPosition());
    // Writing 4 bytes at 5 GiB makes the size 5 GiB + 4; the gap before them is never written.
    stream->Write("tail", 4);
    EXPECT_EQ(kFiveGigabytes + 4, stream->GetSize());
    EXPECT_EQ(kFiveGigabytes + 4, stream->GetPosition());
    EXPECT_TRUE(stream->IsAtEnd());

    stream->SeekFromEnd(-4);
    EXPECT_EQ(kFiveGigabytes, stream->GetPosition());
    char tail[4] = {};
    stream->ReadFully(tail, 4);
    EXPECT_EQ("tail", std::string(tail, 4));

    P<IStreamMarker> marker = stream->CreateMarker();
    // Moving back 5 GiB from 5 GiB + 4 gives 4, and Skip(-4) then reaches 0.
    stream->SeekBy(-static_cast<std::int64_t>(kFiveGigabytes));
    EXPECT_EQ(4u, stream->GetPosition());
    EXPECT_EQ(-4, stream->Skip(-4));
    EXPECT_EQ(0u, stream->GetPosition());
    // 4 GiB + 1 lies in the unwritten gap, which reads back as a zero byte and leaves the position
    // at 4 GiB + 2.
    stream->SeekTo((4ull << 30) + 1);
    char zero = 'x';
    stream->ReadFully(&zero, 1);
    EXPECT_EQ('\0', zero);
    // Skip takes an int, and 0x7FFFFFFF is more than the 1 GiB + 2 that is left, so the skip stops
    // at the end and returns 1,073,741,826, which fits in an int.
    EXPECT_EQ(static_cast<int>(kFiveGigabytes + 4 - ((4ull << 30) + 2)), stream->Skip(0x7FFFFFFF));
    EXPECT_EQ(kFiveGigabytes + 4, stream->GetPosition());
    stream->SeekTo(0);
    // The marker was made at 5 GiB + 4, after the tail was read; ResetToMarker restores that
    // 64-bit position from 0.
    stream->ResetToMarker(marker);
    EXPECT_EQ(kFiveGigabytes + 4, stream->GetPosition());
}

} // namespace vemo_test
