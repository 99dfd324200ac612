// The batch-decoding cursor behind every scan of a string.
#include "foundation/text/CharCursor.h"
#include "foundation/text/StringClasses.h"
#include "foundation/text/UTF8CharEncoding.h"
#include "tests/foundation/text/StringTestSupport.h"

#include <gtest/gtest.h>

namespace vemo_test {

using namespace vemo;

namespace {

// 40 code points of one to four bytes each, so batches end inside the text.
CodePoints LongText()
{
    // One code point for each UTF-8 length, from one to four bytes.
    const unsigned int pool[] = { 0x61, 0xE9, 0x20AC, 0x1F600 };
    CodePoints codePoints;
    for (int i = 0; i < 40; ++i)
        codePoints.push_back(pool[i % 4] + static_cast<unsigned int>(i / 4));
    return codePoints;
}

String Utf8Of(const CodePoints& codePoints)
{
    // The appended 0 ends the UTF-32 text that is read from the bare pointer. The result is then
    // re-encoded as a UTF-8 string.
    std::vector<unsigned int> terminated(codePoints);
    terminated.push_back(0);
    String utf32(terminated.data());
    return String(NewObject<CString>(*utf32, GetUTF8Encoding()));
}

} // namespace

TEST(CharCursorTest, ReadsEveryCodePointWithItsPositionBothWays)
{
    const CodePoints expected = LongText();
    String text = Utf8Of(expected);
    const int length = text->GetLength();
    // The length counts code points, not bytes, so it matches the 40 built above.
    ASSERT_EQ(length, 40);

    CCharCursor forward(EncodedText::FromString(*text), CCharCursor::kForward);
    // No code point has been read yet, so there is no position.
    EXPECT_EQ(forward.Position(), kNonePosition);
    unsigned int codePoint = 0;
    for (int index = 0; index < length; ++index) {
        ASSERT_TRUE(forward.Next(codePoint));
        EXPECT_EQ(codePoint, expected[static_cast<std::size_t>(index)]);
        // After each Next, Position is that of the code point just read, so it must match the
        // string's own index-to-position mapping.
        EXPECT_EQ(forward.Position(), text->GetPosition(index));
    }
    EXPECT_FALSE(forward.Next(codePoint));
    // Reading past the end resets the position to none.
    EXPECT_EQ(forward.Position(), kNonePosition);

    // A backward cursor that starts at kNonePosition begins at the end of the text, so its first
    // Next returns index 39.
    CCharCursor backward(EncodedText::FromString(*text), CCharCursor::kBackward, kNonePosition);
    for (int index = length - 1; index >= 0; --index) {
        ASSERT_TRUE(backward.Next(codePoint));
        EXPECT_EQ(codePoint, expected[static_cast<std::size_t>(index)]);
        EXPECT_EQ(backward.Position(), text->GetPosition(index));
    }
    EXPECT_FALSE(backward.Next(codePoint));
}

TEST(CharCursorTest, LearnsTheCountOfATextWhenItReachesTheEnd)
{
    // The emoji takes two UTF-16 units, so this is three code points in four units.
    CCharCursor cursor(EncodedText::FromWide(L"a\U0001F600b"), CCharCursor::kForward);
    unsigned int codePoint = 0;
    int read = 0;
    while (cursor.Next(codePoint))
        ++read;
    EXPECT_EQ(read, 3);
    EXPECT_EQ(cursor.TotalCount(), 3);
    // RemainingLength counts from the starting position, not from where the cursor now is, so it
    // stays at 3 after everything has been read.
    EXPECT_EQ(cursor.RemainingLength(), 3);
}

TEST(CharCursorTest, MovingWithinAndOutsideTheBatch)
{
    const CodePoints expected = LongText();
    String text = Utf8Of(expected);
    // Index 30 lies well past the batch that was decoded around index 20.
    const int ahead = 30;

    for (CCharCursor::Direction direction : { CCharCursor::kForward, CCharCursor::kBackward }) {
        SCOPED_TRACE(direction == CCharCursor::kForward ? "forward" : "backward");
        // The cursor starts at index 20: forward it reads index 20 first, backward it reads index
        // 19.
        CCharCursor cursor(EncodedText::FromString(*text), direction, text->GetPosition(20));
        unsigned int codePoint = 0;
        ASSERT_TRUE(cursor.Next(codePoint));
        ASSERT_TRUE(cursor.Next(codePoint));
        // Back to a position of the batch already decoded, then far away.
        for (int target : { 20, 21, ahead, 5 }) {
            cursor.MoveTo(text->GetPosition(target));
            ASSERT_TRUE(cursor.Next(codePoint));
            // Forward reads the code point at the target; backward reads the one just before it.
            // Target 5 backward gives index 4.
            const int index = direction == CCharCursor::kForward ? target : target - 1;
            EXPECT_EQ(codePoint, expected[static_cast<std::size_t>(index)]) << target;
            EXPECT_EQ(cursor.Position(), text->GetPosition(index));
        }
        cursor.MoveTo(kNonePosition);
        // kNonePosition stands for the end of the text: backward there is still a code point to
        // read, forward there is none.
        EXPECT_EQ(cursor.Next(codePoint), direction == CCharCursor::kBackward);
    }
}

TEST(CharCursorTest, RemainingLengthCountsFromTheStartInItsDirection)
{
    String text(L"abcdef");
    CCharCursor forward(EncodedText::FromString(*text), CCharCursor::kForward, text->GetPosition(2));
    EXPECT_EQ(forward.RemainingLength(), 4);
    CCharCursor backward(EncodedText::FromString(*text), CCharCursor::kBackward, text->GetPosition(2));
    // From index 2 of "abcdef", forward has c to f (4 left) and backward has a and b (2 left).
    EXPECT_EQ(backward.RemainingLength(), 2);
    unsigned int codePoint = 0;
    EXPECT_TRUE(backward.Next(codePoint));
    EXPECT_EQ(codePoint, static_cast<unsigned int>('b'));
    EXPECT_TRUE(backward.Next(codePoint));
    // Backward reads 'b', then 'a', and then stops at the start.
    EXPECT_FALSE(backward.Next(codePoint));
}

TEST(CharCursorTest, CodePageTextIsReadForward)
{
    const unsigned char bytes[] = "code page";
    P<IString> text = NewObject<CCPString>(bytes, -1, -1, kStringBorrow);
    CCharCursor cursor(EncodedText::FromString(*text), CCharCursor::kForward);
    std::string read;
    unsigned int codePoint = 0;
    while (cursor.Next(codePoint))
        read += static_cast<char>(codePoint);
    // Every byte here is ASCII, so each code point read equals its byte.
    EXPECT_EQ(read, "code page");
}

} // namespace vemo_test
