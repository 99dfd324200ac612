// Disk streams against the files they leave: bytes written and read through
// streams match what the system sees; creation, share and delete-on-close
// modes behave as documented.
#include "foundation/streams/win32/DiskIOStream.h"

#include "foundation/streams/win32/DiskInStream.h"
#include "foundation/streams/win32/DiskOutStream.h"
#include "foundation/text/ObjectError.h"
#include "foundation/uri/URIError.h"
#include "foundation/win32/WinApi.h"
#include "tests/foundation/streams/win32/DiskStreamTestSupport.h"
#include "tests/support/NarrowString.h"

#include <functional>
#include <string>

namespace vemo_test {

using namespace vemo;
using namespace vemo::win32;
using testing_support::FileExists;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

namespace {

// Mode numbers as the disk streams take them. Share mode 3 or -1 and creation mode 0 or 4 are
// refused further down.
constexpr int kShareNone = 0;
constexpr int kShareRead = 1;
constexpr int kShareReadWrite = 2;
constexpr int kOpenExisting = 1;
constexpr int kCreateAlways = 2;
constexpr int kOpenAlways = 3;

// Writes the bytes in blocks of the given size.
void WriteInBlocks(IOutStream& stream, const std::string& bytes, std::size_t block)
{
    // The last block may be short. For example, 300001 bytes in blocks of 4093 are 73 full blocks
    // (298789 bytes) plus one block of 1212.
    for (std::size_t at = 0; at < bytes.size(); at += block) {
        const std::size_t count = std::min(block, bytes.size() - at);
        stream.Write(bytes.data() + at, static_cast<int>(count));
    }
}

// Reads until Read returns 0, which the loop takes as the end. Only the count actually read is
// appended, since a short read leaves the buffer's tail holding older bytes.
std::string ReadInBlocks(IInStream& stream, std::size_t block)
{
    std::string bytes;
    std::string buffer(block, '\0');
    for (;;) {
        const int read = stream.Read(&buffer[0], static_cast<int>(block));
        if (read == 0)
            return bytes;
        bytes.append(buffer, 0, static_cast<std::size_t>(read));
    }
}

} // namespace

// After purely sequential writes, position and size both equal the byte count. The stream is
// flushed and released before the file is read back through the system.
TEST_F(DiskStreamTest, BytesWrittenThroughAnOutStreamAreTheFilesBytes)
{
    const std::string bytes = PatternBytes(300001, 7);
    {
        P<CDiskOutStream> stream = CDiskOutStream::Create(URIOf(L"out.bin"), kShareNone, kCreateAlways, false);
        WriteInBlocks(*stream, bytes, 4093);
        EXPECT_EQ(bytes.size(), stream->GetSize());
        EXPECT_EQ(bytes.size(), stream->GetPosition());
        stream->Flush();
    }
    EXPECT_EQ(bytes, ReadFileBytes(PathOf(L"out.bin")));
}

TEST_F(DiskStreamTest, AnInStreamReadsTheFilesBytes)
{
    const std::string bytes = PatternBytes(70000, 11);
    ASSERT_TRUE(WriteFileBytes(PathOf(L"in.bin"), bytes));
    P<CDiskInStream> stream = CDiskInStream::Create(URIOf(L"in.bin"), kShareRead);
    EXPECT_EQ(bytes.size(), stream->GetSize());
    EXPECT_EQ(bytes, ReadInBlocks(*stream, 999));
    EXPECT_TRUE(stream->IsAtEnd());
}

// 10000 bytes are written, then a 500-byte patch at 1234. The position ends at 1734, and the size
// stays 10000 because the patch lies inside the data.
TEST_F(DiskStreamTest, AnIOStreamOverwritesInPlaceAndReadsBack)
{
    std::string expected = PatternBytes(10000, 3);
    const std::string patch = PatternBytes(500, 4);
    P<CDiskIOStream> stream = CDiskIOStream::Create(URIOf(L"io.bin"), kShareNone, kCreateAlways, false);
    stream->Write(expected.data(), static_cast<int>(expected.size()));
    stream->SeekTo(1234);
    stream->Write(patch.data(), static_cast<int>(patch.size()));
    expected.replace(1234, patch.size(), patch);
    EXPECT_EQ(1734u, stream->GetPosition());
    EXPECT_EQ(expected.size(), stream->GetSize());

    stream->SeekTo(0);
    EXPECT_EQ(expected, ReadInBlocks(*stream, 4096));
    // The stream shares nothing, so the file is read from outside only after Close.
    stream->Close();
    EXPECT_EQ(expected, ReadFileBytes(PathOf(L"io.bin")));
}

TEST_F(DiskStreamTest, CreationModes)
{
    const struct
    {
        const char* name;
        bool existing;
        int creationMode;
        bool opens;
        std::uint64_t sizeAfterOpen;
    } cases[] = {
        { "open existing, present", true, kOpenExisting, true, 5 },
        { "open existing, missing", false, kOpenExisting, false, 0 },
        { "create always, present: emptied", true, kCreateAlways, true, 0 },
        { "create always, missing: created", false, kCreateAlways, true, 0 },
        { "open always, present: kept", true, kOpenAlways, true, 5 },
        { "open always, missing: created", false, kOpenAlways, true, 0 },
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh name per case keeps one case's file out of the next.
        const std::wstring name = L"mode" + std::to_wstring(round++) + L".bin";
        if (c.existing) {
            ASSERT_TRUE(WriteFileBytes(PathOf(name.c_str()), "12345"));
        }
        // Both output classes must behave the same for each case.
        const std::function<P<IStreamBase>()> opens[] = {
            [&] { return P<IStreamBase>(CDiskOutStream::Create(URIOf(name.c_str()), kShareNone, c.creationMode, false)); },
            [&] { return P<IStreamBase>(CDiskIOStream::Create(URIOf(name.c_str()), kShareNone, c.creationMode, false)); },
        };
        for (const auto& open : opens) {
            if (!c.opens) {
                // Open-existing on a missing file must fail without creating it.
                EXPECT_THROW(open(), CFileNotFoundError);
                EXPECT_FALSE(FileExists(PathOf(name.c_str())));
                continue;
            }
            P<IStreamBase> stream = open();
            EXPECT_EQ(c.sizeAfterOpen, stream->GetSize());
            EXPECT_EQ(0u, stream->GetPosition());
            stream->Close();
            EXPECT_TRUE(FileExists(PathOf(name.c_str())));
            // Restores the case's starting state for the second opener: the five bytes again, or
            // no file.
            if (c.existing) {
                ASSERT_TRUE(WriteFileBytes(PathOf(name.c_str()), "12345"));
            } else {
                ::DeleteFileW(PathOf(name.c_str()).c_str());
            }
        }
    }
}

TEST_F(DiskStreamTest, AnInStreamOnAMissingFileNamesTheFile)
{
    try {
        CDiskInStream::Create(URIOf(L"missing.bin"), kShareRead);
        ADD_FAILURE() << "no error";
    } catch (const CFileNotFoundError& error) {
        EXPECT_NE(std::string::npos, Narrow(error.GetDescription()).find("missing.bin"));
        EXPECT_FALSE(FileExists(PathOf(L"missing.bin")));
    }
    // A missing folder is reported as not found too.
    EXPECT_THROW(CDiskInStream::Create(URIOf(L"no-folder/missing.bin"), kShareRead), CFileNotFoundError);
}

// Share modes 3 and -1 and creation modes 0 and 4 must throw CInvalidArgError, and never.bin must
// not appear afterwards.
TEST_F(DiskStreamTest, InvalidShareOrCreationModesAreRefusedBeforeTheFileIsTouched)
{
    const struct
    {
        int shareMode;
        int creationMode;
    } cases[] = { { 3, kCreateAlways }, { -1, kCreateAlways }, { kShareRead, 0 }, { kShareRead, 4 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "share " << c.shareMode << ", creation " << c.creationMode);
        EXPECT_THROW(CDiskOutStream::Create(URIOf(L"never.bin"), c.shareMode, c.creationMode, false), CInvalidArgError);
        EXPECT_THROW(CDiskIOStream::Create(URIOf(L"never.bin"), c.shareMode, c.creationMode, false), CInvalidArgError);
        EXPECT_FALSE(FileExists(PathOf(L"never.bin")));
    }
    ASSERT_TRUE(WriteFileBytes(PathOf(L"present.bin"), "x"));
    // The file exists here, so a bad share mode on an in stream cannot be mistaken for a missing
    // file.
    EXPECT_THROW(CDiskInStream::Create(URIOf(L"present.bin"), 3), CInvalidArgError);
}

// A second opener while the first stream is open. The second opener shares
// everything, so only the first one's share mode decides.
TEST_F(DiskStreamTest, ShareModesDecideWhetherASecondStreamOpens)
{
    enum Opener { Reader, Writer, ReaderWriter };
    const auto open = [this](Opener opener, int shareMode) -> P<IStreamBase> {
        switch (opener) {
        case Reader:
            return CDiskInStream::Create(URIOf(L"shared.bin"), shareMode);
        case Writer:
            return CDiskOutStream::Create(URIOf(L"shared.bin"), shareMode, kOpenExisting, false);
        default:
            return CDiskIOStream::Create(URIOf(L"shared.bin"), shareMode, kOpenExisting, false);
        }
    };
    const struct
    {
        const char* name;
        Opener first;
        int firstShare;
        Opener second;
        bool opens;
    } cases[] = {
        { "no sharing refuses a reader", Reader, kShareNone, Reader, false },
        { "no sharing refuses a writer", Writer, kShareNone, Writer, false },
        { "read sharing admits a reader", Reader, kShareRead, Reader, true },
        { "read sharing admits a reader of a writer", Writer, kShareRead, Reader, true },
        { "read sharing refuses a writer", Reader, kShareRead, Writer, false },
        { "read sharing refuses a second writer", Writer, kShareRead, Writer, false },
        { "read sharing refuses a reader-writer", ReaderWriter, kShareRead, ReaderWriter, false },
        { "read-write sharing admits a second writer", Writer, kShareReadWrite, Writer, true },
        { "read-write sharing admits a reader-writer", ReaderWriter, kShareReadWrite, ReaderWriter, true },
    };
    ASSERT_TRUE(WriteFileBytes(PathOf(L"shared.bin"), "shared"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // first is held until the end of this pass and released there, so each case starts with
        // the file free.
        P<IStreamBase> first = open(c.first, c.firstShare);
        if (c.opens) {
            // The second stream is a temporary, released at once.
            EXPECT_NO_THROW(open(c.second, kShareReadWrite));
            continue;
        }
        try {
            open(c.second, kShareReadWrite);
            ADD_FAILURE() << "the second stream opened";
        } catch (const CFileNotFoundError&) {
            ADD_FAILURE() << "a refused share reads as a missing file";
        } catch (const CError&) {
        }
    }
}

TEST_F(DiskStreamTest, ReadWriteSharingAlsoLetsOthersDeleteTheFile)
{
    ASSERT_TRUE(WriteFileBytes(PathOf(L"deletable.bin"), "x"));
    P<CDiskInStream> stream = CDiskInStream::Create(URIOf(L"deletable.bin"), kShareReadWrite);
    // With read-write sharing on the open stream, the system still lets another caller delete the
    // file.
    EXPECT_TRUE(::DeleteFileW(PathOf(L"deletable.bin").c_str()));
}

// Whether the stream is closed explicitly or only its last reference is dropped, the file is gone
// afterwards.
TEST_F(DiskStreamTest, DeleteOnCloseRemovesTheFileWhenTheStreamGoes)
{
    const struct
    {
        const char* name;
        bool closeFirst;
        bool inputOutput;
    } cases[] = {
        { "out stream, closed", true, false },
        { "out stream, released", false, false },
        { "io stream, closed", true, true },
        { "io stream, released", false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        P<IOutStream> out;
        P<IIOStream> io;
        if (c.inputOutput)
            io = CDiskIOStream::Create(URIOf(L"scratch.bin"), kShareReadWrite, kCreateAlways, true);
        else
            out = CDiskOutStream::Create(URIOf(L"scratch.bin"), kShareReadWrite, kCreateAlways, true);
        const char bytes[] = "temporary";
        // Nine bytes are written: "temporary" without its terminating NUL.
        if (io)
            io->Write(bytes, 9);
        else
            out->Write(bytes, 9);
        EXPECT_TRUE(FileExists(PathOf(L"scratch.bin")));
        if (c.closeFirst) {
            if (io)
                io->Close();
            else
                out->Close();
        }
        // Both are cleared, and the one that was never set is already null.
        io = nullptr;
        out = nullptr;
        EXPECT_FALSE(FileExists(PathOf(L"scratch.bin")));
    }
}

TEST_F(DiskStreamTest, WithoutDeleteOnCloseTheFileStays)
{
    // A stream made without delete-on-close leaves its file on disk after Close.
    CDiskOutStream::Create(URIOf(L"kept.bin"), kShareNone, kCreateAlways, false)->Close();
    EXPECT_TRUE(FileExists(PathOf(L"kept.bin")));
}

} // namespace vemo_test
