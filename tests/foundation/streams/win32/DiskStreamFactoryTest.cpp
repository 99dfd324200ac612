// The disk stream factory: which URIs it takes and which stream class each
// kind gives.
#include "foundation/streams/win32/DiskStreamFactory.h"

#include "foundation/core/Cast.h"
#include "foundation/streams/win32/DiskIOStream.h"
#include "foundation/streams/win32/DiskInStream.h"
#include "foundation/streams/win32/DiskOutStream.h"
#include "foundation/uri/URIObject.h"
#include "tests/foundation/streams/StreamKinds.h"
#include "tests/foundation/streams/win32/DiskStreamTestSupport.h"
#include "tests/support/NarrowString.h"

#include <string>

namespace vemo_test {

using namespace vemo;
using namespace vemo::win32;
using testing_support::FileExists;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

namespace {

// The output kinds open with share mode 0, creation mode 3 (open always) and
// delete on close.
std::vector<StreamKind> AllKinds()
{
    return StreamKinds(0, 3, true);
}

// Builds a fresh disk factory per test on top of DiskStreamTest's PathOf and URIOf helpers.
class DiskStreamFactoryTest : public DiskStreamTest
{
protected:
    P<CDiskStreamFactory> m_factory = CDiskStreamFactory::Create();
};

} // namespace

// For every kind and both forms: the stream sees the file's 4 bytes, can read and write exactly as
// its face says, and can be cast to ISeekableStream.
TEST_F(DiskStreamFactoryTest, EachKindGivesAStreamOfItsFace)
{
    for (const StreamKind& kind : AllKinds()) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(WriteFileBytes(PathOf(L"kind.bin"), "kind"));
        for (const auto& opener : { kind.tryOpen, kind.open }) {
            P<IStreamBase> stream = opener(*m_factory, URIOf(L"kind.bin"));
            ASSERT_NE(nullptr, stream.Get());
            EXPECT_EQ(4u, stream->GetSize());
            const bool reads = Cast<IInStream>(stream) != nullptr;
            // An IIOStream counts as writing even where it is not also an IOutStream.
            const bool writes = Cast<IOutStream>(stream) != nullptr || Cast<IIOStream>(stream) != nullptr;
            EXPECT_EQ(kind.face != StreamFace::Out, reads);
            EXPECT_EQ(kind.face != StreamFace::In, writes);
            EXPECT_NE(nullptr, Cast<ISeekableStream>(stream));
            // Dropping the only reference closes the stream, so delete-on-close has already acted
            // before the check below.
            stream = nullptr;
            // The output kinds were opened with delete on close.
            EXPECT_EQ(kind.face == StreamFace::In, FileExists(PathOf(L"kind.bin")));
            // The output kinds deleted the file, so it is rewritten before the next opener runs.
            if (kind.face != StreamFace::In) {
                ASSERT_TRUE(WriteFileBytes(PathOf(L"kind.bin"), "kind"));
            }
        }
    }
}

TEST_F(DiskStreamFactoryTest, OtherSchemesAreDeclinedOrNotFound)
{
    P<IURI> ftp = CURI::Create(String("ftp"), String("/kind.bin"), String("example.org"));
    for (const StreamKind& kind : AllKinds()) {
        SCOPED_TRACE(kind.name);
        // A scheme other than file is declined by the try form rather than failing.
        EXPECT_EQ(nullptr, kind.tryOpen(*m_factory, ftp).Get());
        try {
            kind.open(*m_factory, ftp);
            ADD_FAILURE() << "no error";
        } catch (const CFileNotFoundError& error) {
            ASSERT_NE(nullptr, error.GetURI().Get());
            EXPECT_EQ(Narrow(ftp->ToString()), Narrow(error.GetURI()->ToString()));
        }
    }
}

TEST_F(DiskStreamFactoryTest, TheFileSchemeIsMatchedWithoutRegardToCase)
{
    ASSERT_TRUE(WriteFileBytes(PathOf(L"case.bin"), "case"));
    P<IURI> file = URIOf(L"case.bin");
    P<IURI> upper = CURI::Create(String("FILE"), file->GetPath(), file->GetHost());
    // The URI differs only in the scheme's case, yet the factory still opens the file.
    EXPECT_NE(nullptr, m_factory->TryOpenInStream(upper, 1).Get());
}

TEST_F(DiskStreamFactoryTest, AURIWithoutSchemeIsAFile)
{
    ASSERT_TRUE(WriteFileBytes(PathOf(L"plain.bin"), "plain"));
    // The path alone, with no scheme, is taken as a disk file and read back byte for byte.
    P<IURI> plain = CURI::Create(String(null), URIOf(L"plain.bin")->GetPath());
    ASSERT_FALSE(plain->HasScheme());
    P<IInStream> stream = m_factory->OpenInStream(plain, 1);
    char bytes[5] = {};
    stream->ReadFully(bytes, 5);
    EXPECT_EQ("plain", std::string(bytes, 5));
}

// For a file URI, a missing file makes even the try form throw, unlike a foreign scheme. A null
// URI also counts as not found.
TEST_F(DiskStreamFactoryTest, AMissingFileIsNotFoundFromBothForms)
{
    EXPECT_THROW(m_factory->TryOpenSeekableInStream(URIOf(L"missing.bin"), 1), CFileNotFoundError);
    EXPECT_THROW(m_factory->OpenSeekableInStream(URIOf(L"missing.bin"), 1), CFileNotFoundError);
    EXPECT_THROW(m_factory->OpenInStream(nullptr, 1), CFileNotFoundError);
}

// Creation mode 2 (create always) makes a new file that keeps the written bytes. Mode 1 (open
// existing) on an absent file throws CFileNotFoundError.
TEST_F(DiskStreamFactoryTest, OutputKindsCreateTheFileByTheirMode)
{
    P<IOutStream> out = m_factory->OpenOutStream(URIOf(L"made.bin"), 0, 2, false);
    out->Write("made", 4);
    out = nullptr;
    EXPECT_EQ("made", ReadFileBytes(PathOf(L"made.bin")));
    EXPECT_THROW(m_factory->OpenIOStream(URIOf(L"absent.bin"), 0, 1, false), CFileNotFoundError);
}

} // namespace vemo_test
