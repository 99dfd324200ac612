// The chunk-file library's stream over real files, opened through the
// process's stream manager.
#include "langres/VemoFileStream.h"

#include "foundation/streams/StreamErrors.h"
#include "foundation/uri/URIError.h"
#include "foundation/win32/WinApi.h"
#include "langres/UResFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/chf/ChunkBytes.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

using namespace testing_support;

namespace {

class VemoFileStreamTest : public ::testing::Test
{
protected:
    // EXPECT rather than ASSERT, so a failed write is reported and the test still goes on with the
    // returned path.
    std::wstring Write(const std::string& bytes)
    {
        const std::wstring path = m_folder / L"file.bin";
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }

    TempFolder m_folder;
};

TEST_F(VemoFileStreamTest, ReadsSeeksAndTellsTheSize)
{
    auto stream = chf::CVemoFileStream::Open(Write("0123456789").c_str(), 1);
    EXPECT_EQ(stream->GetSize(), 10u);
    char bytes[4] = {};
    // Four bytes from position 6 end exactly at size 10; that read succeeds and leaves the
    // position equal to the size.
    stream->SetPosition(6);
    stream->Read(bytes, 4);
    EXPECT_EQ(std::string(bytes, 4), "6789");
    EXPECT_EQ(stream->GetPosition(), 10u);
    // Beyond the end the position is taken as it is; reading there fails.
    stream->SetPosition(25);
    EXPECT_EQ(stream->GetPosition(), 25u);
    EXPECT_THROW(stream->Read(bytes, 1), vemo::CEndOfStreamError);
}

TEST_F(VemoFileStreamTest, ReadingMoreThanTheFileHoldsRaisesTheEndOfStreamError)
{
    auto stream = chf::CVemoFileStream::Open(Write("0123456789").c_str(), 1);
    char bytes[16];
    // Reading 16 bytes from a 10-byte file throws rather than returning a shorter count.
    EXPECT_THROW(stream->Read(bytes, 16), vemo::CEndOfStreamError);
}

TEST_F(VemoFileStreamTest, MissingFileRaisesFileNotFound)
{
    EXPECT_THROW(chf::CVemoFileStream::Open((m_folder / L"missing.bin").c_str(), 1), vemo::CFileNotFoundError);
    // A missing parent folder must give the same not-found error as a missing file in an existing
    // folder.
    EXPECT_THROW(chf::CVemoFileStream::Open((m_folder / L"no folder\\missing.bin").c_str(), 1), vemo::CFileNotFoundError);
}

TEST_F(VemoFileStreamTest, ChangingTheFileFailsWithAPlainExceptionAndLeavesItAsItWas)
{
    const std::wstring path = Write("0123456789");
    auto stream = chf::CVemoFileStream::Open(path.c_str(), 1);
    const char data[] = "xy";
    // Every changing call must throw; the size and content checks afterwards show that none of
    // them altered the file partly before failing.
    EXPECT_THROW(stream->Write(data, 2), std::exception);
    EXPECT_THROW(stream->Truncate(4), std::exception);
    EXPECT_THROW(stream->Extend(20), std::exception);
    // Position 2 puts the insert inside the file, so the refusal is not tied to growing at the
    // end.
    stream->SetPosition(2);
    EXPECT_THROW(stream->InsertSpace(3), std::exception);
    EXPECT_EQ(stream->GetSize(), 10u);
    stream->SetPosition(0);
    char bytes[10];
    stream->Read(bytes, 10);
    EXPECT_EQ(std::string(bytes, 10), "0123456789");
}

TEST_F(VemoFileStreamTest, OthersMayReadTheFileWhileItIsOpen)
{
    const std::wstring path = Write("0123456789");
    auto first = chf::CVemoFileStream::Open(path.c_str(), 1);
    // The first stream is still open, so this second opening shows the file is not held
    // exclusively; its reading starts at position 0.
    auto second = chf::CVemoFileStream::Open(path.c_str(), 1);
    char bytes[3];
    second->Read(bytes, 3);
    EXPECT_EQ(std::string(bytes, 3), "012");
}

TEST_F(VemoFileStreamTest, ResourceFilesLoadByPath)
{
    const std::wstring path = Write(ResourceFileBytes(L"de-at", L"Deutsch", { { L"k", L"v" }, { L"l", L"w" } }));
    CUResFile header;
    header.LoadHeader(path.c_str());
    EXPECT_STREQ(header.GetLanguageTag().GetText(), L"de-at");
    EXPECT_EQ(header.GetStringTable().GetEntryCount(), 0u);

    CUResFile file;
    file.Load(path.c_str());
    EXPECT_STREQ(file.GetNativeName(), L"Deutsch");
    EXPECT_EQ(file.GetStringTable().GetEntryCount(), 2u);

    // Replaces the file at the same path with "LANGPACK" followed by 40 zero bytes; Load rejects
    // it with some std::exception, while a missing path gives CFileNotFoundError specifically.
    Write("LANGPACK" + std::string(40, '\0'));
    EXPECT_THROW(file.Load(path.c_str()), std::exception);
    EXPECT_THROW(file.Load((m_folder / L"missing.kvlLang").c_str()), vemo::CFileNotFoundError);
}

// The readers open a file by its native path, which becomes a file URI of
// escaped segments: a name that spells "%00" or "%5C" names that very file,
// never the one that the decoded escape would point to.
TEST_F(VemoFileStreamTest, ANameThatSpellsAnEscapeNamesItself)
{
    // keep.kvlLang is the file that a decoded name would reach; its bytes are compared after each
    // round to show it was never touched.
    const std::string keep = ResourceFileBytes(L"de", L"Keep", { { L"k", L"keep" } });
    ASSERT_TRUE(WriteFileBytes(m_folder / L"keep.kvlLang", keep));
    // The sub folder exists so that a decoded "sub\..\keep.kvlLang" would be a real path to
    // keep.kvlLang.
    ASSERT_TRUE(::CreateDirectoryW((m_folder / L"sub").c_str(), nullptr));
    for (const wchar_t* name : { L"keep.kvlLang%00.tmp", L"sub%5C..%5Ckeep.kvlLang", L"sub%5c..%5ckeep.kvlLang" }) {
        const std::wstring path = m_folder / name;
        CUResFile file;
        // Before the literal file exists, loading must report not found, which shows the name was
        // not resolved to keep.kvlLang.
        EXPECT_THROW(file.Load(path.c_str()), vemo::CFileNotFoundError) << name;
        ASSERT_TRUE(WriteFileBytes(path, ResourceFileBytes(L"fr", name, { { L"k", L"literal" } })));
        file.Load(path.c_str());
        // Each file stores its own name as the native name, so a match proves the literal file was
        // the one read.
        EXPECT_STREQ(file.GetNativeName(), name);
        EXPECT_EQ(ReadFileBytes(m_folder / L"keep.kvlLang"), keep) << name;
        // Names differ from each other only in case, which the file system ignores.
        ASSERT_TRUE(::DeleteFileW(path.c_str())) << name;
    }
}

} // namespace
