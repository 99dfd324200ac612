// Positions and stepping through a string's code points.
#include "foundation/text/ObjectError.h"
#include "foundation/text/StringClasses.h"
#include "foundation/text/UTF32CharEncoding.h"
#include "tests/foundation/text/StringTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace vemo_test {

using namespace vemo;

namespace {

// "a", U+00E9, U+20AC, U+1F600
const unsigned char kMixedUtf8[] = { 0x61, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, 0 };
// The same four code points as the UTF-8 bytes above. U+1F600 needs a surrogate pair here.
const wchar_t kMixedUtf16[] = L"a\u00e9\u20ac\U0001F600";
const CodePoints kMixedChars = { 0x61, 0xE9, 0x20AC, 0x1F600 };

// positions holds a StringPos of code point index and byte offset for each index from 0 to the end
// (length 4), so it has five entries.
struct MixedCase
{
    const char* name;
    String string;
    std::vector<StringPos> positions;
};

std::vector<MixedCase> MixedStrings()
{
    // In UTF-8 the offsets grow by 1, 2, 3 and 4 bytes (0, 1, 3, 6, 10). In UTF-16 they grow by 2,
    // 2, 2 and 4 (0, 2, 4, 6, 10) because the last code point is a surrogate pair.
    return {
        { "UTF-8", String(NewObject<CUTF8String>(kMixedUtf8, -1, -1, kStringBorrow)),
          { { 0, 0 }, { 1, 1 }, { 2, 3 }, { 3, 6 }, { 4, 10 } } },
        { "UTF-16", String(kMixedUtf16), { { 0, 0 }, { 1, 2 }, { 2, 4 }, { 3, 6 }, { 4, 10 } } },
    };
}

} // namespace

TEST(StringPositionTest, PositionsCarryTheByteOffsetOfEachCodePoint)
{
    for (const MixedCase& c : MixedStrings()) {
        SCOPED_TRACE(c.name);
        const IString& string = *c.string;
        ASSERT_EQ(string.GetLength(), 4);
        for (int index = 0; index <= 4; ++index)
            EXPECT_EQ(string.GetPosition(index), c.positions[index]) << index;

        // GetNext returns the code point at the position and moves the position past it. After
        // four steps the position is the end entry, which the backward loop then starts from.
        StringPos position = kStartPosition;
        for (int index = 0; index < 4; ++index) {
            EXPECT_EQ(string.GetChar(position), kMixedChars[index]);
            EXPECT_EQ(string.GetCharAt(index), kMixedChars[index]);
            EXPECT_EQ(string.GetNext(position), kMixedChars[index]);
            EXPECT_EQ(position, c.positions[index + 1]);
        }
        for (int index = 3; index >= 0; --index) {
            EXPECT_EQ(string.GetPrevious(position), kMixedChars[index]);
            EXPECT_EQ(position, c.positions[index]);
        }
        // Advance moves by a count of code points from any position and returns the new one, so it
        // is the same in both directions.
        EXPECT_EQ(string.Advance(c.positions[1], 2), c.positions[3]);
        EXPECT_EQ(string.Advance(c.positions[3], -2), c.positions[1]);
        EXPECT_EQ(CharsOf(string), kMixedChars);
        EXPECT_EQ(CharsBackwardOf(string), CodePoints(kMixedChars.rbegin(), kMixedChars.rend()));
    }
}

TEST(StringPositionTest, EndsAndTheNonePosition)
{
    for (const MixedCase& c : MixedStrings()) {
        SCOPED_TRACE(c.name);
        const IString& string = *c.string;
        const StringPos end = c.positions[4];
        // An index below 0 or above the length gives kNonePosition. The length itself, 4, is the
        // end position and not none.
        EXPECT_EQ(string.GetPosition(-1), kNonePosition);
        EXPECT_EQ(string.GetPosition(0), kStartPosition);
        EXPECT_EQ(string.GetPosition(5), kNonePosition);
        // From index 2, moving 3 in either direction goes outside 0 to 4, so the result is none
        // instead of being clamped.
        EXPECT_EQ(string.Advance(c.positions[2], -3), kNonePosition);
        EXPECT_EQ(string.Advance(c.positions[2], 3), kNonePosition);
        EXPECT_EQ(string.Advance(c.positions[2], 0), c.positions[2]);
        // kNonePosition counts as the end here too, so moving back one lands on index 3.
        EXPECT_EQ(string.Advance(kNonePosition, -1), c.positions[3]);

        StringPos position = end;
        // At the end, GetNext returns 0 and leaves the position unchanged, which is what ends the
        // forward read loops in these tests.
        EXPECT_EQ(string.GetNext(position), 0u);
        EXPECT_EQ(position, end);
        position = kNonePosition;
        EXPECT_EQ(string.GetNext(position), 0u);
        EXPECT_EQ(position, kNonePosition);
        position = kStartPosition;
        EXPECT_EQ(string.GetPrevious(position), 0u);
        EXPECT_EQ(position, kStartPosition);
        // The none position is the end: stepping back from it reads the last code point.
        position = kNonePosition;
        EXPECT_EQ(string.GetPrevious(position), 0x1F600u);
        EXPECT_EQ(position, c.positions[3]);

        // GetChar by index and by position both give 0 outside the code points, including at index
        // 4, the length.
        EXPECT_EQ(string.GetChar(4), 0u);
        EXPECT_EQ(string.GetChar(-1), 0u);
        EXPECT_EQ(string.GetChar(kNonePosition), 0u);
        EXPECT_EQ(string.GetCharAt(kNonePosition), 0u);
    }
}

// Strings whose every code point is one unit step unit by unit; a position
// whose byte offset disagrees with its index is still read at its offset.
TEST(StringPositionTest, GetNextReadsPlainStringsAtThePositionsOffset)
{
    const CodePoints text = { 'a', 0xE9, 'z', 0xFF };
    for (const EncodedString& c : InEveryEncoding(text)) {
        SCOPED_TRACE(c.encodingName);
        const IString& string = *c.string;
        // Bytes per code point where they are all alike.
        const int units = string.GetByteLength() / 4;
        StringPos position = kStartPosition;
        CodePoints read;
        for (unsigned int codePoint; (codePoint = string.GetNext(position)) != 0;)
            read.push_back(codePoint);
        EXPECT_EQ(read, text);
        EXPECT_EQ(position, (StringPos{ 4, string.GetByteLength() }));

        // Skips encodings where the widths differ. In UTF-8, 4 * 1 is not 6, so the handmade
        // offsets below would not land on code points.
        if (string.GetByteLength() != 4 * units)
            continue;
        // Index 0 with the offset of index 2: the third code point, and the
        // index moves by one.
        position = StringPos{ 0, 2 * units };
        EXPECT_EQ(string.GetNext(position), static_cast<unsigned int>('z'));
        EXPECT_EQ(position, (StringPos{ 1, 3 * units }));
        // An offset at the end of the bytes reads nothing.
        position = StringPos{ 1, 4 * units };
        EXPECT_EQ(string.GetNext(position), 0u);
        EXPECT_EQ(position, (StringPos{ 1, 4 * units }));
    }

    // Lone surrogates are skipped: the position moves past them with the
    // code point that follows.
    const wchar_t lone[] = { L'a', 0xD800, L'b', 0xDC00, 0xD83D, 0xDE00, 0xDBFF, 0 };
    String wide(lone);
    ASSERT_EQ(wide->GetLength(), 3);
    StringPos position = kStartPosition;
    EXPECT_EQ(wide->GetNext(position), static_cast<unsigned int>('a'));
    EXPECT_EQ(wide->GetNext(position), static_cast<unsigned int>('b'));
    // Index 2 at byte 6: 'a', the lone 0xD800 and 'b' take two bytes each.
    EXPECT_EQ(position, (StringPos{ 2, 6 }));
    EXPECT_EQ(wide->GetNext(position), 0x1F600u);
    // Index 3 at byte 12: the lone 0xDC00 adds 2 bytes and the surrogate pair adds 4.
    EXPECT_EQ(position, (StringPos{ 3, 12 }));
    EXPECT_EQ(wide->GetNext(position), 0u);

    // A trailing partial UTF-32 unit is no code point.
    const unsigned char bytes[] = { 'a', 0, 0, 0, 'b', 0, 0, 0, 'c', 0, 0 };
    // 11 bytes hold two whole 4-byte units plus three bytes left over, which count as no code
    // point.
    String utf32(NewObject<CString>(bytes, 11, -1, false, GetUTF32Encoding(), kStringCopy));
    ASSERT_EQ(utf32->GetLength(), 2);
    EXPECT_EQ(CharsOf(*utf32), (CodePoints{ 'a', 'b' }));
}

TEST(StringPositionTest, CodePageStringCannotStepBackward)
{
    const unsigned char bytes[] = "abc";
    P<CCPString> string = NewObject<CCPString>(bytes, -1, -1, kStringBorrow);
    // At the start position, GetPrevious returns 0 without throwing. Anywhere else it throws, and
    // the position stays where it was.
    EXPECT_FALSE(string->CanStepBackward());
    StringPos start = kStartPosition;
    EXPECT_EQ(string->GetPrevious(start), 0u);
    StringPos position = string->GetPosition(1);
    EXPECT_THROW(string->GetPrevious(position), CMethodNotImplementedError);
    EXPECT_EQ(position, (StringPos{ 1, 1 }));
    EXPECT_EQ(CharsOf(*string), (CodePoints{ 'a', 'b', 'c' }));
}

TEST(StringPositionTest, SteppingBackwardMirrorsSteppingForwardOnInvalidBytes)
{
    const unsigned char pool[] = { 0x41, 0x80, 0xBF, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0xFF, 0xED };
    // The fixed seed repeats the same 500 byte strings, each 0 to 19 bytes long and drawn from the
    // pool.
    std::mt19937 random(4711);
    for (int round = 0; round < 500; ++round) {
        Bytes bytes(random() % 20);
        for (unsigned char& byte : bytes)
            byte = pool[random() % sizeof(pool)];
        P<CUTF8String> string =
            NewObject<CUTF8String>(bytes.data(), static_cast<int>(bytes.size()), -1, kStringCopy);
        const CodePoints forward = CharsOf(*string);
        // For any byte string, the forward read, GetLength, the backward read and GetChar by index
        // must agree on the same code points.
        ASSERT_EQ(static_cast<int>(forward.size()), string->GetLength()) << "round " << round;
        ASSERT_EQ(CharsBackwardOf(*string), CodePoints(forward.rbegin(), forward.rend())) << "round " << round;
        for (int index = 0; index < string->GetLength(); ++index)
            ASSERT_EQ(string->GetChar(index), forward[static_cast<std::size_t>(index)]) << "round " << round;
    }
}

} // namespace vemo_test
