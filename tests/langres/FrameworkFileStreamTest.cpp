// The chunk-file library's stream over a file the framework's file class
// already holds open.
#include "langres/FrameworkFileStream.h"

#include "langres/chf/ChunkErrors.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

class FrameworkFileStreamTest : public ::testing::Test
{
protected:
    // Writes the bytes, then opens the file read-only so that others may not write, moves it to
    // position and hands it to the stream.
    chf::TRef<chf::CFrameworkFileStream> OpenAt(const std::string& bytes, LONGLONG position)
    {
        EXPECT_TRUE(WriteFileBytes(m_path, bytes));
        CFile file;
        EXPECT_TRUE(file.Open(m_path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
        EXPECT_EQ(file.Seek(position, CFile::begin), position);
        return chf::CFrameworkFileStream::Create(std::move(file));
    }

    TempFolder m_folder;
    // Declared after m_folder, because members are built in order and the path is derived from the
    // folder.
    std::wstring m_path = m_folder / L"file.bin";
};

TEST_F(FrameworkFileStreamTest, ReadsTheWholeFileFromItsStartWhereverTheFileStood)
{
    auto stream = OpenAt("0123456789", 7);
    // The file was moved to 7, yet the stream starts at 0 and reports the whole size of 10.
    EXPECT_EQ(stream->GetPosition(), 0u);
    EXPECT_EQ(stream->GetSize(), 10u);
    char bytes[10] = {};
    stream->Read(bytes, 4);
    EXPECT_EQ(std::string(bytes, 4), "0123");
    stream->SetPosition(8);
    stream->Read(bytes, 2);
    EXPECT_EQ(std::string(bytes, 2), "89");
    EXPECT_EQ(stream->GetPosition(), 10u);
    stream->SetPosition(1);
    // A zero-byte read succeeds and leaves the position at 1 for the next read.
    stream->Read(bytes, 0);
    stream->Read(bytes, 9);
    EXPECT_EQ(std::string(bytes, 9), "123456789");
}

TEST_F(FrameworkFileStreamTest, ReadsBeyondTheEndFailWithAFormatError)
{
    auto stream = OpenAt("0123456789", 0);
    char bytes[16];
    const struct
    {
        uint64_t position;
        int32_t count;
    } cases[] = { { 0, 11 }, { 6, 5 }, { 10, 1 }, { 25, 1 }, { UINT64_MAX, 1 }, { uint64_t(INT64_MAX) + 1, 1 }, { 0, -1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " + " << c.count);
        stream->SetPosition(c.position);
        EXPECT_EQ(stream->GetPosition(), c.position) << "any position may be set";
        EXPECT_THROW(stream->Read(bytes, c.count), chf::CFormatError);
    }
    // Failed reads leave the stream usable for a valid read.
    stream->SetPosition(6);
    stream->Read(bytes, 4);
    EXPECT_EQ(std::string(bytes, 4), "6789");
}

TEST_F(FrameworkFileStreamTest, ChangingTheFileFailsAndLeavesItAsItWas)
{
    auto stream = OpenAt("0123456789", 0);
    const char data[] = "xy";
    EXPECT_THROW(stream->Write(data, 2), chf::CFormatError);
    EXPECT_THROW(stream->Truncate(4), chf::CFormatError);
    EXPECT_THROW(stream->Extend(20), chf::CFormatError);
    stream->SetPosition(2);
    EXPECT_THROW(stream->InsertSpace(3), chf::CFormatError);
    EXPECT_THROW(stream->RemoveSpace(3), chf::CFormatError);
    EXPECT_EQ(stream->GetSize(), 10u);
    // Releasing the stream closes the file, so it can be read back and compared.
    stream.Reset();
    EXPECT_EQ(ReadFileBytes(m_path), "0123456789");
}

TEST_F(FrameworkFileStreamTest, TheLastReferenceClosesTheFile)
{
    auto stream = OpenAt("0123456789", 0);
    auto second = stream;
    // The file stays held while any reference to the stream lives.
    EXPECT_FALSE(IsFileFree(m_path)) << "others may only read while the stream holds the file";
    stream.Reset();
    EXPECT_FALSE(IsFileFree(m_path));
    second.Reset();
    EXPECT_TRUE(IsFileFree(m_path));
}

} // namespace
