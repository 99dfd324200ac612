// UTF-16: surrogate pairs, lone surrogates forward and backward.
#include "foundation/text/UTF16CharEncoding.h"
#include "tests/foundation/text/EncodingTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace vemo_test {

using namespace vemo;

namespace {

// Each 16-bit unit is written low byte first, the order the tests expect of this encoding: 0xD800
// becomes 00 D8.
Bytes Units(std::initializer_list<unsigned int> units)
{
    Bytes bytes;
    for (unsigned int unit : units) {
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        bytes.push_back(static_cast<unsigned char>(unit >> 8));
    }
    return bytes;
}

} // namespace

class Utf16EncodingTest : public ::testing::Test
{
protected:
    // The encoding returned by GetUTF16Encoding, which every test here uses.
    ICharEncoding& m_utf16 = *GetUTF16Encoding();
};

TEST_F(Utf16EncodingTest, PairEncodesAndDecodesBothWays)
{
    Bytes buffer(4, 0);
    // U+1F600 takes two units, high D83D then low DE00, stored low byte first as 3D D8 00 DE;
    // Encode returns the index after them.
    EXPECT_EQ(m_utf16.Encode(0x1F600, buffer.data(), 4, 0), 4);
    EXPECT_EQ(buffer, HexBytes("3D D8 00 DE"));
    EXPECT_EQ(m_utf16.EncodedSize(0x1F600), 4);

    unsigned int codePoint = 0;
    EXPECT_EQ(m_utf16.Decode(codePoint, buffer.data(), 4, 0), 4);
    EXPECT_EQ(codePoint, 0x1F600u);
    codePoint = 0;
    // The backward decoders return the start index of the character that ends at 4, here 0, the
    // pair's first byte.
    EXPECT_EQ(m_utf16.DecodePrevious(codePoint, buffer.data(), 4, 4), 0);
    EXPECT_EQ(codePoint, 0x1F600u);
    codePoint = 0;
    EXPECT_EQ(m_utf16.DecodePreviousSkippingInvalid(codePoint, buffer.data(), 4, 4), 0);
    EXPECT_EQ(codePoint, 0x1F600u);
    EXPECT_EQ(m_utf16.PreviousStart(buffer.data(), 4, 4), 0);
}

TEST_F(Utf16EncodingTest, RefusesSurrogateValuesAndValuesBeyondTheRange)
{
    Bytes buffer(4, 0);
    for (unsigned int codePoint : { 0xD800u, 0xDBFFu, 0xDC00u, 0xDFFFu, 0x110000u }) {
        EXPECT_EQ(m_utf16.Encode(codePoint, buffer.data(), 4, 0), 0) << codePoint;
        EXPECT_EQ(m_utf16.EncodedSize(codePoint), 0) << codePoint;
    }
    // Too little room writes nothing: U+10000 needs 4 bytes and gets 3, A needs 2 and gets 1, so
    // the buffer must still be all zero.
    EXPECT_EQ(m_utf16.Encode(0x10000, buffer.data(), 3, 0), 0);
    EXPECT_EQ(m_utf16.Encode(0x41, buffer.data(), 1, 0), 0);
    EXPECT_EQ(buffer, Bytes(4, 0));
}

TEST_F(Utf16EncodingTest, LoneSurrogatesAreInvalidInBothDirections)
{
    // In "high before a non-surrogate", forward fails on the high surrogate at 0, while backward
    // from 4 finds the A unit whole at 2; a single odd byte is no unit in either direction.
    const struct
    {
        const char* name;
        Bytes bytes;
        int forward;
        int previous;
    } cases[] = {
        { "lone low", Units({ 0xDC00 }), -1, -1 },
        { "high at the end", Units({ 0xD800 }), -1, -1 },
        { "high before a non-surrogate", Units({ 0xD800, 0x41 }), -1, 2 },
        { "odd trailing byte", HexBytes("41"), -1, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int size = static_cast<int>(c.bytes.size());
        unsigned int codePoint = 0;
        EXPECT_EQ(m_utf16.Decode(codePoint, c.bytes.data(), size, 0), c.forward);
        EXPECT_EQ(m_utf16.DecodePrevious(codePoint, c.bytes.data(), size, size), c.previous);
    }
}

TEST_F(Utf16EncodingTest, StepsBackwardOverLoneSurrogates)
{
    // A, lone high, C, lone low, B, lone high, then a pair
    const Bytes bytes = Units({ 0x41, 0xD800, 0x43, 0xDC01, 0x42, 0xD801, 0xD83D, 0xDE00 });
    const int size = static_cast<int>(bytes.size());
    // Offsets: A at 0, D800 at 2, C at 4, DC01 at 6, B at 8, D801 at 10, the pair at 12 to 15.
    // From 16 the pair starts at 12; from 12 the lone D801 is passed over to B at 8; from 8 DC01
    // is passed over to C at 4; from 4 D800 is passed over to A at 0.
    EXPECT_EQ(m_utf16.PreviousStart(bytes.data(), size, size), 12);
    EXPECT_EQ(m_utf16.PreviousStart(bytes.data(), size, 12), 8);
    EXPECT_EQ(m_utf16.PreviousStart(bytes.data(), size, 8), 4);
    EXPECT_EQ(m_utf16.PreviousStart(bytes.data(), size, 4), 0);
    EXPECT_EQ(DecodeAllForward(m_utf16, bytes), (CodePoints{ 0x41, 0x43, 0x42, 0x1F600 }));
    EXPECT_EQ(DecodeAllBackward(m_utf16, bytes), (CodePoints{ 0x1F600, 0x42, 0x43, 0x41 }));

    // An index inside a pair: the high surrogate before it is incomplete there.
    unsigned int codePoint = 0;
    // From 14, D83D at 12 lacks its low half, so it and D801 are both passed over to B at 8.
    EXPECT_EQ(m_utf16.DecodePreviousSkippingInvalid(codePoint, bytes.data(), size, 14), 8);
    EXPECT_EQ(codePoint, 0x42u);
}

TEST_F(Utf16EncodingTest, BackwardWalkMirrorsForwardWalkOnRandomUnits)
{
    // Ordinary units mixed with high and low surrogates, so the random sequences hold both valid
    // pairs and lone halves.
    const unsigned int pool[] = { 0x41, 0xE9, 0x20AC, 0xFFFF, 0xD800, 0xD83D, 0xDBFF, 0xDC00, 0xDE00, 0xDFFF };
    std::mt19937 random(77);
    for (int round = 0; round < 2000; ++round) {
        Bytes bytes;
        const int units = static_cast<int>(random() % 16);
        for (int i = 0; i < units; ++i) {
            const unsigned int unit = pool[random() % (sizeof(pool) / sizeof(pool[0]))];
            bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
            bytes.push_back(static_cast<unsigned char>(unit >> 8));
        }
        const CodePoints forward = DecodeAllForward(m_utf16, bytes);
        ASSERT_EQ(DecodeAllBackward(m_utf16, bytes), CodePoints(forward.rbegin(), forward.rend()))
            << "round " << round;
        // CountChars agrees with the forward walk, so invalid units are not counted as characters.
        ASSERT_EQ(m_utf16.CountChars(bytes.data(), static_cast<int>(bytes.size()), 0),
                  static_cast<int>(forward.size()));
    }
}

TEST_F(Utf16EncodingTest, TerminatedLengthCountsUnits)
{
    const wchar_t text[] = L"a\u00e9\u20ac";
    // Three units of two bytes give 6; the expectation relies on wchar_t being 16 bits wide.
    EXPECT_EQ(m_utf16.TerminatedByteLength(reinterpret_cast<const unsigned char*>(text)), 6);
    // A zero byte inside a unit does not end the text.
    const Bytes bytes = Units({ 0x0100, 0x0041, 0 });
    // The bytes are 00 01 41 00 00 00: the first byte is zero, but its unit is 0x0100, so only the
    // all-zero unit at 4 ends the text.
    EXPECT_EQ(m_utf16.TerminatedByteLength(bytes.data()), 4);
}

} // namespace vemo_test
