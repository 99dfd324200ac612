// Code-page text never reaches past the buffer it is written into, also for
// characters the code page lacks. Every buffer here ends right at an
// inaccessible page, so a write of one byte too many crashes the test.
#include "foundation/text/CPCharEncoding.h"
#include "foundation/text/String.h"
#include "foundation/text/StringClasses.h"
#include "foundation/text/UTF8CharEncoding.h"
#include "tests/foundation/text/EncodingTestSupport.h"
#include "tests/support/GuardedHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vemo_test {

using namespace vemo;
using testing_support::GuardedHeapScope;

namespace {

// Characters the run-time library's default code page does not hold.
constexpr unsigned int kUnencodable[] = { 0x0100, 0x4E00, 0xFFFD };

// The letters of a text: "abc..." of the given length.
CodePoints Letters(int length)
{
    CodePoints letters;
    for (int i = 0; i < length; ++i)
        letters.push_back('a' + i % 26);
    return letters;
}

std::string NarrowOf(const CodePoints& codePoints)
{
    return std::string(codePoints.begin(), codePoints.end());
}

String Utf16Of(const CodePoints& codePoints)
{
    const std::wstring text(codePoints.begin(), codePoints.end());
    return MakeWString(text.c_str(), static_cast<int>(text.size()));
}

String Utf32Of(const CodePoints& codePoints)
{
    return MakeUTF32String(codePoints.data(), static_cast<int>(codePoints.size()));
}

String Utf8Of(const CodePoints& codePoints)
{
    const Bytes bytes = EncodeAll(*GetUTF8Encoding(), codePoints);
    return String(NewObject<CUTF8String>(bytes.data(), static_cast<int>(bytes.size()), -1, kStringCopy));
}

const struct
{
    const char* name;
    String (*make)(const CodePoints&);
} kSources[] = { { "UTF-16", &Utf16Of }, { "UTF-32", &Utf32Of }, { "UTF-8", &Utf8Of } };

} // namespace

TEST(CodePageBoundsTest, EncodeWritesNothingPastItsSize)
{
    ICharEncoding& codePage = *CCPCharEncoding::GetInstance();
    ASSERT_EQ(codePage.EncodedSize(0x41), 1);
    for (unsigned int codePoint : kUnencodable)
        ASSERT_EQ(codePage.EncodedSize(codePoint), 0) << codePoint;

    GuardedHeapScope guard;
    for (int size = 1; size <= 8; ++size) {
        std::vector<unsigned char> buffer(static_cast<size_t>(size));
        for (int index = 0; index <= size; ++index) {
            SCOPED_TRACE("size " + std::to_string(size) + ", index " + std::to_string(index));
            std::fill(buffer.begin(), buffer.end(), 0xCC);
            for (unsigned int codePoint : kUnencodable)
                EXPECT_EQ(codePage.Encode(codePoint, buffer.data(), size, index), index);
            EXPECT_EQ(buffer, Bytes(static_cast<size_t>(size), 0xCC));
            EXPECT_EQ(codePage.Encode(0x41, buffer.data(), size, index), index < size ? index + 1 : index);
            if (index < size) {
                EXPECT_EQ(buffer[static_cast<size_t>(index)], 0x41);
            }
        }
    }
    EXPECT_GE(guard.GuardedBlocks(), 8);
}

TEST(CodePageBoundsTest, ToCPStringLeavesOutWhatTheCodePageLacksAtEveryOffset)
{
    // Texts of every length up to a few times the widest code-page character,
    // and the long one of a first report; the missing character stands at
    // every offset, up to and past the last letter, alone and in a run.
    const int lengths[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 244 };
    for (const auto& source : kSources) {
        for (int length : lengths) {
            for (int offset = 0; offset <= length; ++offset) {
                for (int run = 1; run <= 2; ++run) {
                    SCOPED_TRACE(std::string(source.name) + ", length " + std::to_string(length) + ", offset " +
                                 std::to_string(offset) + ", run " + std::to_string(run));
                    const CodePoints letters = Letters(length);
                    CodePoints text = letters;
                    text.insert(text.begin() + offset, kUnencodable, kUnencodable + run);
                    const String wide = source.make(text);

                    GuardedHeapScope guard;
                    String narrow = ToCPString(wide);
                    EXPECT_GE(guard.GuardedBlocks(), 1);
                    EXPECT_EQ(narrow->GetEncodingId(), kCodePageEncodingId);
                    ASSERT_EQ(narrow->GetByteLength(), length);
                    EXPECT_EQ(narrow->GetLength(), length);
                    EXPECT_TRUE(narrow->IsNullTerminated());
                    EXPECT_EQ(std::string(reinterpret_cast<const char*>(narrow->GetData())), NarrowOf(letters));
                }
            }
        }
    }
}

TEST(CodePageBoundsTest, CodePageStringsBuiltFurtherStayInTheirBuffers)
{
    // A code-page string takes text it cannot hold by moving to UTF-8; back in
    // the code page it stays within its buffer, and so does its upper case,
    // which keeps U+00B5 because the code page lacks its upper case U+039C.
    const CodePoints tail{ 'x', 0x0100, 0xB5, 0x4E00 };
    for (int length = 0; length <= 6; ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        const CodePoints letters = Letters(length);
        const String start = ToCPString(Utf16Of(letters));
        GuardedHeapScope guard;
        const String narrow = ToCPString(start + Utf16Of(tail));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(narrow->GetData())), NarrowOf(letters) + "x\xB5");
        const String upper(narrow->ToUpper());
        std::string expected = NarrowOf(letters) + "X\xB5";
        for (char& letter : expected)
            letter = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(upper->GetData())), expected);
        EXPECT_GE(guard.GuardedBlocks(), 2);
    }
}

} // namespace vemo_test
