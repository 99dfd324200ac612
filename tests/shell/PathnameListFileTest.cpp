/*
 * Tests CPathnameListFile, which reads a UTF-16 text file holding one path per line and appends
 * the non-blank, trimmed lines to its list. Helpers build little- and big-endian bytes. A table of
 * cases covers line ends, blanks, an odd trailing byte, a missing byte-order mark, an embedded NUL
 * and files of zero to two bytes. Further tests check that a failed Load keeps earlier entries,
 * that two loads append, and that GetAt outside the list throws CInvalidArgException.
 */
#include "shell/PathnameListFile.h"

#include "foundation/win32/WinApi.h"
#include "framework/AfxException.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testing_support;

namespace {

// Low byte first, e.g. L'C' (0x43) becomes "\x43\x00".
std::string Utf16Le(const std::wstring& text)
{
    std::string bytes;
    for (wchar_t ch : text) {
        bytes += static_cast<char>(ch & 0xFF);
        bytes += static_cast<char>((ch >> 8) & 0xFF);
    }
    return bytes;
}

// High byte first, e.g. L'C' becomes "\x00\x43".
std::string Utf16Be(const std::wstring& text)
{
    std::string bytes;
    for (wchar_t ch : text) {
        bytes += static_cast<char>((ch >> 8) & 0xFF);
        bytes += static_cast<char>(ch & 0xFF);
    }
    return bytes;
}

// The explicit length 2 keeps both mark bytes in the string.
const std::string kLittleEndianMark("\xFF\xFE", 2);
const std::string kBigEndianMark("\xFE\xFF", 2);

// One file case: its raw bytes, the paths expected in order, and whether HasByteOrderMark must
// report a mark.
struct ListCase
{
    const char* name;
    std::string bytes;
    std::vector<std::wstring> paths;
    bool byteOrderMark;
};

// Copies the list out through GetAt, so tests compare whole vectors.
std::vector<std::wstring> Paths(const CPathnameListFile& list)
{
    std::vector<std::wstring> paths;
    for (int i = 0; i < list.GetCount(); ++i)
        paths.push_back(list.GetAt(i).Str());
    return paths;
}

TEST(PathnameListFileTest, ReadsOnePathPerLine)
{
    // Without a mark the first two bytes are still skipped, so "C:\a" loses its "C". The NUL case
    // uses an explicit length of 15, so the NUL and "C:\c\n" really reach the file.
    const ListCase cases[] = {
        { "UTF-16LE, LF", kLittleEndianMark + Utf16Le(L"C:\\a.txt\nD:\\b c\\\n"), { L"C:\\a.txt", L"D:\\b c\\" }, true },
        { "UTF-16LE, CR LF", kLittleEndianMark + Utf16Le(L"C:\\a.txt\r\nD:\\b c\\\r\n"),
          { L"C:\\a.txt", L"D:\\b c\\" }, true },
        { "UTF-16BE", kBigEndianMark + Utf16Be(L"C:\\\x00e4.txt\r\nE:\\\x4e2d\n"), { L"C:\\\x00e4.txt", L"E:\\\x4e2d" },
          true },
        { "blank lines, blanks and tabs around paths", kLittleEndianMark + Utf16Le(L"\n\n  C:\\a \t\r\n \t\n\nC:\\b"),
          { L"C:\\a", L"C:\\b" }, true },
        { "last line without a line end", kLittleEndianMark + Utf16Le(L"C:\\a\nC:\\b"), { L"C:\\a", L"C:\\b" }, true },
        { "odd length ignores the last byte", kLittleEndianMark + Utf16Le(L"C:\\a\nC:\\b") + "x",
          { L"C:\\a", L"C:\\b" }, true },
        { "without a byte-order mark the first character is lost", Utf16Le(L"C:\\a\nC:\\b"), { L":\\a", L"C:\\b" },
          false },
        { "the text ends at a NUL", kLittleEndianMark + Utf16Le(std::wstring(L"C:\\a\nC:\\b\0C:\\c\n", 15)),
          { L"C:\\a", L"C:\\b" }, true },
        { "only the mark", kLittleEndianMark, {}, true },
        { "one byte", "\xFF", {}, false },
        { "zero bytes", "", {}, false },
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::wstring path = folder / L"list.txt";
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        CPathnameListFile list;
        EXPECT_TRUE(list.Load(path.c_str()));
        EXPECT_EQ(Paths(list), c.paths);
        EXPECT_EQ(list.HasByteOrderMark(), c.byteOrderMark);
        // Reading never deletes the file it read.
        EXPECT_TRUE(FileExists(path)) << "reading never deletes the file";
    }
}

// One good load first. A missing file, a folder and a file held open elsewhere must each fail
// without removing the entry already read.
TEST(PathnameListFileTest, MissingOrLockedFileFailsAndLeavesTheListAlone)
{
    TempFolder folder;
    const std::wstring path = folder / L"list.txt";
    ASSERT_TRUE(WriteFileBytes(path, kLittleEndianMark + Utf16Le(L"C:\\a\n")));
    CPathnameListFile list;
    ASSERT_TRUE(list.Load(path.c_str()));

    EXPECT_FALSE(list.Load((folder / L"missing.txt").c_str()));
    EXPECT_FALSE(list.Load(folder.Path().c_str())) << "a folder is no list file";

    // This handle allows others only to read. Load opens the file without sharing, so its open is
    // refused.
    HANDLE other = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(list.Load(path.c_str())) << "the file is opened without sharing";
    CloseHandle(other);

    // Only the entry from the first load remains.
    EXPECT_EQ(Paths(list), std::vector<std::wstring>{ L"C:\\a" });
}

// A little-endian file then a big-endian one: both loads append, in order.
TEST(PathnameListFileTest, LoadAppendsToTheList)
{
    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder / L"1.txt", kLittleEndianMark + Utf16Le(L"C:\\a\n")));
    ASSERT_TRUE(WriteFileBytes(folder / L"2.txt", kBigEndianMark + Utf16Be(L"C:\\b\n")));
    CPathnameListFile list;
    ASSERT_TRUE(list.Load((folder / L"1.txt").c_str()));
    ASSERT_TRUE(list.Load((folder / L"2.txt").c_str()));
    EXPECT_EQ(Paths(list), (std::vector<std::wstring>{ L"C:\\a", L"C:\\b" }));
}

// Both an empty list and indexes -1 and 1 on a one-entry list throw CInvalidArgException.
TEST(PathnameListFileTest, IndexOutsideTheListRaisesInvalidArgument)
{
    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder / L"list.txt", kLittleEndianMark + Utf16Le(L"C:\\a\n")));
    CPathnameListFile list;
    EXPECT_THROW(list.GetAt(0), CInvalidArgException);
    ASSERT_TRUE(list.Load((folder / L"list.txt").c_str()));
    EXPECT_EQ(list.GetAt(0), L"C:\\a");
    EXPECT_THROW(list.GetAt(1), CInvalidArgException);
    EXPECT_THROW(list.GetAt(-1), CInvalidArgException);
}

} // namespace
