// UTF-8: encoding, Markus Kuhn's decoder cases, backward decoding.
#include "foundation/text/UTF8CharEncoding.h"
#include "foundation/text/Utf8Codec.h"
#include "tests/foundation/text/EncodingTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace vemo_test {

using namespace vemo;

class Utf8EncodingTest : public ::testing::Test
{
protected:
    // The encoding returned by GetUTF8Encoding, which every test here uses.
    ICharEncoding& m_utf8 = *GetUTF8Encoding();
};

TEST_F(Utf8EncodingTest, EncodesEachLengthAtItsBounds)
{
    // Each length class at its lowest and highest value; D800 shows that this encoder writes
    // surrogate values, unlike the UTF-16 one.
    const struct
    {
        unsigned int codePoint;
        const char* bytes;
    } cases[] = {
        { 0x41, "41" },          { 0x7F, "7F" },          { 0x80, "C2 80" },       { 0x7FF, "DF BF" },
        { 0x800, "E0 A0 80" },   { 0xD800, "ED A0 80" },  { 0xFFFF, "EF BF BF" },  { 0x10000, "F0 90 80 80" },
        { 0x10FFFF, "F4 8F BF BF" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const Bytes expected = HexBytes(c.bytes);
        // Filler bytes on both sides show that the write starts at index 2; Encode and Decode
        // return the index after the sequence, e.g. 2 + 3 = 5 for U+0800.
        Bytes buffer(8, 0xEE);
        EXPECT_EQ(m_utf8.Encode(c.codePoint, buffer.data(), 8, 2), 2 + static_cast<int>(expected.size()));
        EXPECT_EQ(Bytes(buffer.begin() + 2, buffer.begin() + 2 + expected.size()), expected);
        EXPECT_EQ(m_utf8.EncodedSize(c.codePoint), static_cast<int>(expected.size()));

        unsigned int decoded = 0;
        EXPECT_EQ(m_utf8.Decode(decoded, buffer.data(), 8, 2), 2 + static_cast<int>(expected.size()));
        EXPECT_EQ(decoded, c.codePoint);
        EXPECT_EQ(m_utf8.CharSizeAt(buffer.data(), 8, 2), static_cast<int>(expected.size()));
    }
}

TEST_F(Utf8EncodingTest, WritesNothingAboveTheRangeOrWithoutRoom)
{
    Bytes buffer(4, 0);
    // Values above U+10FFFF are refused and have an encoded size of 0.
    EXPECT_EQ(m_utf8.Encode(0x110000, buffer.data(), 4, 0), 0);
    EXPECT_EQ(m_utf8.EncodedSize(0x110000), 0);
    // U+20AC needs 3 bytes, but only 2 remain after index 2, so the returned index stays 2 and the
    // buffer stays zero.
    EXPECT_EQ(m_utf8.Encode(0x20AC, buffer.data(), 4, 2), 2);
    EXPECT_EQ(buffer, Bytes(4, 0));
    // The codec's Utf8Encode writes the same character when it fits, returning 3.
    EXPECT_EQ(Utf8Encode(0x20AC, buffer.data(), 3, 0), 3);
}

TEST_F(Utf8EncodingTest, SequenceLengthOfEachLeadByte)
{
    // The length comes from the lead byte alone: C0 and C1 count as 2 and F5 to F7 as 4, though
    // the decoder refuses the sequences they start, as the overlong and past-range cases below
    // show; continuation bytes and F8 to FF give -1.
    const struct
    {
        unsigned char first;
        unsigned char last;
        int length;
    } ranges[] = { { 0x00, 0x7F, 1 }, { 0x80, 0xBF, -1 }, { 0xC0, 0xDF, 2 },
                   { 0xE0, 0xEF, 3 }, { 0xF0, 0xF7, 4 },  { 0xF8, 0xFF, -1 } };
    for (const auto& range : ranges) {
        for (int byte = range.first; byte <= range.last; ++byte)
            EXPECT_EQ(Utf8SequenceLength(static_cast<unsigned char>(byte)), range.length) << byte;
    }
}

// Markus Kuhn's UTF-8 decoder capability and stress test. Invalid bytes are
// skipped one at a time; surrogate and noncharacter values are accepted as
// they are.
TEST_F(Utf8EncodingTest, KuhnDecoderCases)
{
    std::string lonelyStarts;
    CodePoints lonelySpaces;
    // Each lead byte from C0 to FD is followed by a space; each lead must be dropped alone and its
    // space kept, which gives 62 spaces.
    for (int lead = 0xC0; lead <= 0xFD; ++lead) {
        char pair[8];
        std::snprintf(pair, sizeof(pair), "%02X 20 ", lead);
        lonelyStarts += pair;
        lonelySpaces.push_back(0x20);
    }
    std::string continuations;
    // All 64 continuation bytes in a row, each to be dropped.
    for (int byte = 0x80; byte <= 0xBF; ++byte) {
        char hex[8];
        std::snprintf(hex, sizeof(hex), "%02X ", byte);
        continuations += hex;
    }

    // Values past U+10FFFF, five- and six-byte forms, overlong forms, cut-off sequences and lone
    // continuation bytes all decode to nothing, while surrogates and noncharacters come through as
    // values.
    const struct
    {
        const char* name;
        std::string bytes;
        CodePoints expected;
    } cases[] = {
        { "1 kosme", "CE BA E1 BD B9 CF 83 CE BC CE B5", { 0x3BA, 0x1F79, 0x3C3, 0x3BC, 0x3B5 } },
        { "2.1.1 first of 1 byte", "00", { 0x0 } },
        { "2.1.2 first of 2 bytes", "C2 80", { 0x80 } },
        { "2.1.3 first of 3 bytes", "E0 A0 80", { 0x800 } },
        { "2.1.4 first of 4 bytes", "F0 90 80 80", { 0x10000 } },
        { "2.1.5 first of 5 bytes", "F8 88 80 80 80", {} },
        { "2.1.6 first of 6 bytes", "FC 84 80 80 80 80", {} },
        { "2.2.1 last of 1 byte", "7F", { 0x7F } },
        { "2.2.2 last of 2 bytes", "DF BF", { 0x7FF } },
        { "2.2.3 last of 3 bytes", "EF BF BF", { 0xFFFF } },
        { "2.2.4 last of 4 bytes", "F7 BF BF BF", {} },
        { "2.2.5 last of 5 bytes", "FB BF BF BF BF", {} },
        { "2.2.6 last of 6 bytes", "FD BF BF BF BF BF", {} },
        { "2.3.1 U+D7FF", "ED 9F BF", { 0xD7FF } },
        { "2.3.2 U+E000", "EE 80 80", { 0xE000 } },
        { "2.3.3 U+FFFD", "EF BF BD", { 0xFFFD } },
        { "2.3.4 U+10FFFF", "F4 8F BF BF", { 0x10FFFF } },
        { "2.3.5 U+110000", "F4 90 80 80", {} },
        { "3.1.1 first continuation byte", "80", {} },
        { "3.1.2 last continuation byte", "BF", {} },
        { "3.1.3-8 runs of continuation bytes", "80 BF 80 BF 80 BF 80", {} },
        { "3.1.9 all 64 continuation bytes", continuations, {} },
        { "3.2 lonely start bytes followed by spaces", lonelyStarts, lonelySpaces },
        { "3.3.1 2-byte sequence without its last byte", "C0", {} },
        { "3.3.2 3-byte sequence without its last byte", "E0 80", {} },
        { "3.3.3 4-byte sequence without its last byte", "F0 80 80", {} },
        { "3.3.4 5-byte sequence without its last byte", "F8 80 80 80", {} },
        { "3.3.5 6-byte sequence without its last byte", "FC 80 80 80 80", {} },
        { "3.3.6 U+07FF without its last byte", "DF", {} },
        { "3.3.7 U+FFFF without its last byte", "EF BF", {} },
        { "3.3.8 U+1FFFFF without its last byte", "F7 BF BF", {} },
        { "3.3.9 U+3FFFFFF without its last byte", "FB BF BF BF", {} },
        { "3.3.10 U+7FFFFFFF without its last byte", "FD BF BF BF BF", {} },
        { "3.4 the incomplete sequences concatenated",
          "C0 E0 80 F0 80 80 F8 80 80 80 FC 80 80 80 80 DF EF BF F7 BF BF FB BF BF BF FD BF BF BF BF", {} },
        { "3.5 impossible bytes", "FE FF FE FE FF FF", {} },
        { "4.1 overlong slash", "C0 AF E0 80 AF F0 80 80 AF F8 80 80 80 AF FC 80 80 80 80 AF", {} },
        { "4.2 maximum overlong sequences", "C1 BF E0 9F BF F0 8F BF BF F8 87 BF BF BF FC 83 BF BF BF BF", {} },
        { "4.3 overlong NUL", "C0 80 E0 80 80 F0 80 80 80 F8 80 80 80 80 FC 80 80 80 80 80", {} },
        { "5.1 single surrogates", "ED A0 80 ED AD BF ED AE 80 ED AF BF ED B0 80 ED BE 80 ED BF BF",
          { 0xD800, 0xDB7F, 0xDB80, 0xDBFF, 0xDC00, 0xDF80, 0xDFFF } },
        { "5.2 paired surrogates stay two values", "ED A0 80 ED B0 80", { 0xD800, 0xDC00 } },
        { "5.3 noncharacters", "EF BF BE EF BF BF", { 0xFFFE, 0xFFFF } },
        { "broken sequence before ASCII", "E2 82 41 C2 42", { 0x41, 0x42 } },
        { "truncated sequence at the end", "41 E2 82", { 0x41 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = HexBytes(c.bytes);
        // Forward, backward and CountChars must agree on every case, so backward skipping of
        // invalid bytes matches forward skipping byte for byte.
        EXPECT_EQ(DecodeAllForward(m_utf8, bytes), c.expected);
        EXPECT_EQ(DecodeAllBackward(m_utf8, bytes), CodePoints(c.expected.rbegin(), c.expected.rend()));
        EXPECT_EQ(m_utf8.CountChars(bytes.data(), static_cast<int>(bytes.size()), 0),
                  static_cast<int>(c.expected.size()));
    }
}

TEST_F(Utf8EncodingTest, RefusesEachMalformedSequenceAtItsStart)
{
    // Each input is malformed at index 0: overlong, past U+10FFFF, a lead byte with no length, a
    // lone continuation, cut short, or with a non-continuation byte inside.
    for (const char* hex : { "C0 80", "C1 BF", "E0 80 80", "F0 80 80 80", "F4 90 80 80", "F8", "FF", "80",
                             "E2 82", "E2 41 AC" }) {
        SCOPED_TRACE(hex);
        const Bytes bytes = HexBytes(hex);
        unsigned int codePoint = 0;
        // Both the codec's Utf8Decode and CharSizeAt report -1, not a partial length.
        EXPECT_EQ(Utf8Decode(codePoint, bytes.data(), static_cast<int>(bytes.size()), 0), -1);
        EXPECT_EQ(m_utf8.CharSizeAt(bytes.data(), static_cast<int>(bytes.size()), 0), -1);
    }
}

TEST_F(Utf8EncodingTest, PreviousCharacterMustEndExactlyAtTheIndex)
{
    // DecodePrevious does not skip: from the end it accepts only a whole valid sequence ending
    // exactly there, so a stray continuation after A gives -1 rather than A's start 0, and so does
    // an extra continuation after a four-byte sequence.
    const struct
    {
        const char* name;
        const char* bytes;
        int expectedStart;
        unsigned int expectedCodePoint;
    } cases[] = {
        { "ASCII", "61 62", 1, 0x62 },
        { "two bytes", "61 C3 A9", 1, 0xE9 },
        { "four bytes", "F0 9F 98 80", 0, 0x1F600 },
        { "ends in the middle of a sequence", "61 E2 82", -1, 0 },
        { "ASCII before a stray continuation byte", "41 80", -1, 0 },
        { "ASCII before two stray continuation bytes", "41 80 80", -1, 0 },
        { "too many continuation bytes", "F0 9F 98 80 80", -1, 0 },
        { "overlong", "C0 AF", -1, 0 },
        { "only continuation bytes", "80 80", -1, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = HexBytes(c.bytes);
        const int size = static_cast<int>(bytes.size());
        unsigned int codePoint = 0;
        // Started from the end; codePoint is checked only on success, because -1 leaves no value
        // to compare.
        const int start = m_utf8.DecodePrevious(codePoint, bytes.data(), size, size);
        EXPECT_EQ(start, c.expectedStart);
        if (start != -1) {
            EXPECT_EQ(codePoint, c.expectedCodePoint);
        }
    }
}

TEST_F(Utf8EncodingTest, SkippingBackwardFindsTheLastCompleteCharacter)
{
    // a at 0, é at 1 and 2, then the cut-off E2 82.
    const Bytes bytes = HexBytes("61 C3 A9 E2 82");
    unsigned int codePoint = 0;
    // The skipping variant passes over the cut-off E2 82 and returns é's start, 1.
    EXPECT_EQ(m_utf8.DecodePreviousSkippingInvalid(codePoint, bytes.data(), 5, 5), 1);
    EXPECT_EQ(codePoint, 0xE9u);
    EXPECT_EQ(m_utf8.PreviousStart(bytes.data(), 5, 5), 1);
    EXPECT_EQ(m_utf8.PreviousStart(bytes.data(), 5, 1), 0);
    // At index 0 nothing lies before, so the result is -1.
    EXPECT_EQ(m_utf8.PreviousStart(bytes.data(), 5, 0), -1);
}

TEST_F(Utf8EncodingTest, BackwardWalkMirrorsForwardWalkOnRandomBytes)
{
    // Bytes of every kind, weighted towards the ones that start or end sequences.
    const unsigned char pool[] = { 0x41, 0x7F, 0x80, 0x8F, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2, 0xDF, 0xE0, 0xE2,
                                   0xED, 0xEF, 0xF0, 0xF4, 0xF7, 0xF8, 0xFF, 0x82, 0xAC, 0x98 };
    std::mt19937 random(20240101);
    for (int round = 0; round < 2000; ++round) {
        // Zero to 23 bytes drawn from the pool, so lead bytes followed by the wrong number of
        // continuation bytes are frequent.
        Bytes bytes(random() % 24);
        for (unsigned char& byte : bytes)
            byte = pool[random() % sizeof(pool)];
        const CodePoints forward = DecodeAllForward(m_utf8, bytes);
        const CodePoints backward = DecodeAllBackward(m_utf8, bytes);
        ASSERT_EQ(backward, CodePoints(forward.rbegin(), forward.rend())) << "round " << round;
    }
}

TEST_F(Utf8EncodingTest, BatchDecodingStopsAtItsLimitsAndReportsPositions)
{
    // a, é, € and then two invalid bytes at 6 and 7. DecodeForward and DecodeBackward return the
    // index where they stopped, set count to the code points written and store each one's start
    // index in positions.
    const Bytes bytes = HexBytes("61 C3 A9 E2 82 AC FF FF");
    unsigned int codePoints[4] = {};
    int positions[4] = {};
    int count = -1;
    // With room for none, nothing is read: index 1 comes back unchanged and count is 0.
    EXPECT_EQ(m_utf8.DecodeForward(codePoints, 0, count, bytes.data(), 8, 1, positions), 1);
    EXPECT_EQ(count, 0);

    // With room for 4, three code points are read and decoding stops at 6, where the FF bytes
    // begin, so the fourth slot stays unused.
    EXPECT_EQ(m_utf8.DecodeForward(codePoints, 4, count, bytes.data(), 8, 0, positions), 6);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(CodePoints(codePoints, codePoints + 3), (CodePoints{ 0x61, 0xE9, 0x20AC }));
    EXPECT_EQ(std::vector<int>(positions, positions + 3), (std::vector<int>{ 0, 1, 3 }));

    // Backward from 8 the FF bytes are passed over; room for 2 stops it after € at 3 and é at 1,
    // so it returns 1.
    EXPECT_EQ(m_utf8.DecodeBackward(codePoints, 2, count, bytes.data(), 8, 8, positions), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(CodePoints(codePoints, codePoints + 2), (CodePoints{ 0x20AC, 0xE9 }));
    EXPECT_EQ(std::vector<int>(positions, positions + 2), (std::vector<int>{ 3, 1 }));
}

} // namespace vemo_test
