// What the five encodings share, and the fixed-width and code-page encodings.
#include "foundation/text/CPCharEncoding.h"
#include "foundation/text/Latin1CharEncoding.h"
#include "foundation/text/ObjectError.h"
#include "foundation/text/UTF16CharEncoding.h"
#include "foundation/text/UTF32CharEncoding.h"
#include "foundation/text/UTF8CharEncoding.h"
#include "tests/foundation/text/EncodingTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vemo_test {

using namespace vemo;

namespace {

// One row per encoding: the four letters its id is made of, its name, the shared instance, a
// terminated sample and how many characters come before the terminator.
struct EncodingCase
{
    const char* letters;
    const char* name;
    P<ICharEncoding> encoding;
    // "a", U+00E9 and U+20AC as far as the encoding holds them, then a terminator.
    Bytes text;
    // Two for Latin-1 and the code page, whose samples hold fewer of the three characters.
    int charCount;
};

std::vector<EncodingCase> AllEncodings()
{
    return {
        { "UF16", "UTF-16", GetUTF16Encoding(), HexBytes("61 00 E9 00 AC 20 00 00"), 3 },
        { "UF32", "UTF-32", GetUTF32Encoding(), HexBytes("61 00 00 00 E9 00 00 00 AC 20 00 00 00 00 00 00"), 3 },
        { "UTF8", "UTF-8", GetUTF8Encoding(), HexBytes("61 C3 A9 E2 82 AC 00"), 3 },
        { "LAT1", "Latin-1", GetLatin1Encoding(), HexBytes("61 E9 00"), 2 },
        { "CDPG", "CodePage", CCPCharEncoding::GetInstance(), HexBytes("61 62 00"), 2 },
    };
}

} // namespace

TEST(EncodingsTest, IdsAreTheirLettersInMemoryOrder)
{
    for (const EncodingCase& c : AllEncodings()) {
        SCOPED_TRACE(c.name);
        const unsigned int id = c.encoding->GetId();
        // The id's four bytes, read in memory order, must spell the letters.
        EXPECT_EQ(std::memcmp(&id, c.letters, 4), 0);
        EXPECT_STREQ(c.encoding->GetName(), c.name);
    }
    EXPECT_EQ(GetUTF16Encoding()->GetId(), 0x36314655u);
    EXPECT_EQ(GetLatin1Encoding()->GetId(), 0x3154414Cu);
}

TEST(EncodingsTest, GettersHandOutOneInstanceEach)
{
    EXPECT_EQ(GetUTF8Encoding().Get(), GetUTF8Encoding().Get());
    EXPECT_EQ(CCPCharEncoding::GetInstance().Get(), CCPCharEncoding::GetInstance().Get());
}

TEST(EncodingsTest, CountingAndOffsetsOverATerminatedText)
{
    for (const EncodingCase& c : AllEncodings()) {
        SCOPED_TRACE(c.name);
        ICharEncoding& encoding = *c.encoding;
        const unsigned char* data = c.text.data();
        const int length = encoding.TerminatedByteLength(data);
        // The terminator's width is the encoded size of zero: the UTF-8 sample is 7 bytes, so its
        // text is 6, and the UTF-32 sample is 16, so its text is 12.
        EXPECT_EQ(length, static_cast<int>(c.text.size()) - encoding.EncodedSize(0));
        EXPECT_EQ(encoding.CountChars(data, length, 0), c.charCount);
        EXPECT_EQ(encoding.OffsetOfChar(data, length, 0), 0);
        EXPECT_EQ(encoding.OffsetOfChar(data, 0, 0), 0);
        EXPECT_EQ(encoding.OffsetOfChar(data, length, c.charCount), length);
        // One character past the last gives -1, and from the end neither a valid start nor a
        // further character is found.
        EXPECT_EQ(encoding.OffsetOfChar(data, length, c.charCount + 1), -1);
        EXPECT_EQ(encoding.NextValidStart(data, length, length), -1);
        EXPECT_EQ(encoding.CountChars(data, length, length), 0);

        // Decoding and then encoding the unterminated bytes must give them back unchanged.
        const CodePoints decoded = DecodeAllForward(encoding, Bytes(c.text.begin(), c.text.begin() + length));
        EXPECT_EQ(EncodeAll(encoding, decoded), Bytes(c.text.begin(), c.text.begin() + length));
        unsigned int codePoint = 0;
        // At offset 0, the value Decode returns must equal the size of the first character, 'a'.
        EXPECT_EQ(encoding.Decode(codePoint, data, length, 0), encoding.CharSizeAt(data, length, 0));
        EXPECT_EQ(codePoint, 0x61u);
    }
}

TEST(EncodingsTest, Latin1WritesAQuestionMarkForWhatItLacks)
{
    ICharEncoding& latin1 = *GetLatin1Encoding();
    Bytes buffer(3, 0);
    EXPECT_EQ(latin1.Encode(0xE9, buffer.data(), 3, 0), 1);
    // U+20AC is outside Latin-1, so a question mark (3F) takes its one byte and the index moves to
    // 2.
    EXPECT_EQ(latin1.Encode(0x20AC, buffer.data(), 3, 1), 2);
    // With a size of 2 and an index of 2 there is no room, so nothing is written and the third
    // byte stays 00.
    EXPECT_EQ(latin1.Encode(0x41, buffer.data(), 2, 2), 2);
    EXPECT_EQ(buffer, HexBytes("E9 3F 00"));
    // A character Latin-1 lacks still counts one byte, the substitute's.
    EXPECT_EQ(latin1.EncodedSize(0x1F600), 1);
    unsigned int codePoint = 0;
    // Stepping back from offset 2 reads the question mark and returns its start, 1.
    EXPECT_EQ(latin1.DecodePrevious(codePoint, buffer.data(), 2, 2), 1);
    EXPECT_EQ(codePoint, 0x3Fu);
    EXPECT_EQ(latin1.PreviousStart(buffer.data(), 2, 0), -1);
}

TEST(EncodingsTest, Utf32CountsWholeUnitsOnly)
{
    ICharEncoding& utf32 = *GetUTF32Encoding();
    // Four bytes make one whole unit, and the three after them make no unit.
    const Bytes bytes = HexBytes("00 F6 01 00 41 00 00");
    EXPECT_EQ(utf32.CountChars(bytes.data(), 7, 0), 1);
    EXPECT_EQ(utf32.OffsetOfChar(bytes.data(), 7, 1), 4);
    EXPECT_EQ(utf32.OffsetOfChar(bytes.data(), 7, 2), -1);
    EXPECT_EQ(utf32.NextValidStart(bytes.data(), 7, 4), -1);
    // Only three bytes remain at offset 4, so no character starts there.
    EXPECT_EQ(utf32.CharSizeAt(bytes.data(), 7, 4), -1);
    unsigned int codePoint = 0;
    // Stepping back from offset 4 returns the start of the unit it read, 0.
    EXPECT_EQ(utf32.DecodePrevious(codePoint, bytes.data(), 7, 4), 0);
    EXPECT_EQ(codePoint, 0x1F600u);
    // Values are taken as they are, without a range check.
    Bytes buffer(4, 0);
    EXPECT_EQ(utf32.Encode(0x110000, buffer.data(), 4, 0), 4);
    EXPECT_EQ(utf32.Decode(codePoint, buffer.data(), 4, 0), 4);
    EXPECT_EQ(codePoint, 0x110000u);
}

TEST(EncodingsTest, CodePageWalksForwardOnly)
{
    P<CCPCharEncoding> codePage = CCPCharEncoding::GetInstance();
    const Bytes bytes = HexBytes("61 62");
    unsigned int codePoint = 0;
    unsigned int batch[4];
    int count = 0;
    // Every backward walk raises CMethodNotImplementedError, while the forward decode still reads
    // both bytes.
    EXPECT_FALSE(codePage->CanStepBackward());
    EXPECT_THROW(codePage->PreviousStart(bytes.data(), 2, 2), CMethodNotImplementedError);
    EXPECT_THROW(codePage->DecodePrevious(codePoint, bytes.data(), 2, 2), CMethodNotImplementedError);
    EXPECT_THROW(codePage->DecodePreviousSkippingInvalid(codePoint, bytes.data(), 2, 2), CMethodNotImplementedError);
    EXPECT_THROW(codePage->DecodeBackward(batch, 4, count, bytes.data(), 2, 2, nullptr), CMethodNotImplementedError);
    EXPECT_EQ(DecodeAllForward(*codePage, bytes), (CodePoints{ 0x61, 0x62 }));
}

TEST(EncodingsTest, CodePageRaisesWithAnUnspecifiedMethod)
{
    P<CCPCharEncoding> codePage = CCPCharEncoding::GetInstance();
    try {
        codePage->PreviousStart(nullptr, 0, 0);
        FAIL() << "no error raised";
    } catch (const CMethodNotImplementedError& error) {
        // The raised error names the object by its class and gives no method.
        EXPECT_STREQ(error.what(),
                     "Method not implemented (object: class vemo::CCPCharEncoding object): unspecified method.");
    }
}

TEST(EncodingsTest, CodePageWritesNothingItCannotHold)
{
    ICharEncoding& codePage = *CCPCharEncoding::GetInstance();
    Bytes buffer(4, 0);
    // A character the code page lacks writes nothing and returns the index unchanged, here 0.
    EXPECT_EQ(codePage.Encode(0x10000, buffer.data(), 4, 0), 0);
    EXPECT_EQ(codePage.EncodedSize(0x10000), 0);
    EXPECT_EQ(CodePageCharSize(0x1F600), 0);
    // Index 1 of a one-byte buffer leaves no room, so the index stays 1.
    EXPECT_EQ(codePage.Encode(0x41, buffer.data(), 1, 1), 1);
    // Index 3 of a four-byte buffer writes the last byte and returns 4; only that byte changes.
    EXPECT_EQ(codePage.Encode(0x41, buffer.data(), 4, 3), 4);
    EXPECT_EQ(buffer, HexBytes("00 00 00 41"));
    EXPECT_EQ(codePage.EncodedSize(0), 1);
}

} // namespace vemo_test
