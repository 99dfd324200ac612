/*
 * Exercises CFile against a ten-byte file of the digits 0 to 9, written fresh into a temporary
 * folder before each test. The tests cover reading and seeking, a failed Open, the sharing flags,
 * and moving and closing the handle. Every expected number follows from that content; for example,
 * a seek of -2 from the end lands at 8.
 */
#include "framework/AfxFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace testing_support;

namespace {

class FileTest : public ::testing::Test
{
protected:
    // An assertion failing in SetUp ends the test before its body, so no test runs against a
    // missing or partial file.
    void SetUp() override { ASSERT_TRUE(WriteFileBytes(m_path, "0123456789")); }

    TempFolder m_folder;
    std::wstring m_path = m_folder / L"digits.bin";
};

TEST_F(FileTest, ReadsSeeksAndReportsLengthAndPosition)
{
    CFile file;
    ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeRead));
    EXPECT_EQ(file.GetLength(), 10);
    EXPECT_EQ(file.GetPosition(), 0);

    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(file.GetPosition(), 4);

    // The position was 4 after the read, so 4 + 3 = 7, leaving the three bytes "789" for the next
    // read.
    EXPECT_EQ(file.Seek(3, CFile::current), 7);
    EXPECT_EQ(file.Read(buffer, 8), 3u) << "a read at the end gives what is left";
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(file.Read(buffer, 8), 0u);

    EXPECT_EQ(file.Seek(-2, CFile::end), 8);
    EXPECT_EQ(file.Seek(1, CFile::begin), 1);
    // A seek before the start answers -1 and leaves the position where the previous seek put it,
    // 1.
    EXPECT_EQ(file.Seek(-5, CFile::begin), -1) << "before the start";
    EXPECT_EQ(file.GetPosition(), 1);
}

TEST_F(FileTest, MissingFileLeavesTheOwnerClosed)
{
    CFile file;
    ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeRead));
    // Open fails on a missing file even though the object already held an open one, and afterwards
    // the object is closed.
    EXPECT_FALSE(file.Open((m_folder / L"missing.bin").c_str(), CFile::modeRead));
    EXPECT_FALSE(file.IsOpen());
    char buffer[4];
    // On a closed object a read gives 0 bytes and the length, position and seek queries give -1.
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    EXPECT_EQ(file.GetLength(), -1);
    EXPECT_EQ(file.GetPosition(), -1);
    EXPECT_EQ(file.Seek(0, CFile::begin), -1);
}

TEST_F(FileTest, SharingModeDecidesWhetherOthersMayWrite)
{
    const struct
    {
        UINT flags;
        bool othersMayWrite;
    } cases[] = {
        { CFile::modeRead, false },
        { CFile::modeRead | CFile::shareDenyWrite, false },
        { CFile::modeRead | CFile::shareDenyNone, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        CFile file;
        ASSERT_TRUE(file.Open(m_path.c_str(), c.flags));
        // This second handle asks for write access while sharing everything itself, so it opens
        // only when the share mode of the CFile allows writers; modeRead with no share flag denies
        // them, as the first case expects.
        HANDLE writer = CreateFileW(m_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_EQ(writer != INVALID_HANDLE_VALUE, c.othersMayWrite);
        if (writer != INVALID_HANDLE_VALUE)
            CloseHandle(writer);
    }
}

TEST_F(FileTest, ClosingAndMovingReleaseOrHandOverTheHandle)
{
    const UINT flags = CFile::modeRead | CFile::shareDenyWrite;
    CFile first;
    ASSERT_TRUE(first.Open(m_path.c_str(), flags));
    // Moving hands the handle over: the source reports closed and the target still reads the
    // length 10.
    CFile second(std::move(first));
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(second.IsOpen());
    EXPECT_EQ(second.GetLength(), 10);

    {
        // The scoped object closes its handle when it leaves the block, without a call to Close.
        CFile scoped;
        ASSERT_TRUE(scoped.Open(m_path.c_str(), flags));
    }
    second.Close();
    EXPECT_FALSE(second.IsOpen());
    // With every handle gone the file can be deleted at once.
    EXPECT_TRUE(DeleteFileW(m_path.c_str()));
}

} // namespace
