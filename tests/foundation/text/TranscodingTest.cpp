// Direct transcoding between the known encodings against the general path
// through the encodings' own operations, on random valid and invalid input.
#include "foundation/text/Transcoding.h"

#include "foundation/text/Latin1CharEncoding.h"
#include "foundation/text/StringObject.h"
#include "foundation/text/UTF16CharEncoding.h"
#include "foundation/text/UTF32CharEncoding.h"
#include "foundation/text/UTF8CharEncoding.h"
#include "tests/foundation/text/StringTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace vemo_test {

using namespace vemo;

namespace {

// An encoding paired with a label for SCOPED_TRACE.
struct NamedEncoding
{
    const char* name;
    P<ICharEncoding> encoding;
};

// Four encodings, the run-time code page not among them; every ordered pair of them, including
// each with itself, is tried below.
std::vector<NamedEncoding> KnownEncodings()
{
    return { { "UTF-8", GetUTF8Encoding() },
             { "UTF-16", GetUTF16Encoding() },
             { "UTF-32", GetUTF32Encoding() },
             { "Latin-1", GetLatin1Encoding() } };
}

// Bytes that make every decoder's rules matter: ASCII runs longer than a
// bulk block, characters of every length, surrogate values, values beyond
// U+10FFFF, stray and broken bytes of every kind, and a cut-off end.
Bytes RandomText(std::mt19937& random, ICharEncoding& encoding)
{
    const unsigned int interesting[] = { 0x00, 0x41, 0x7F, 0x80, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xED,
                                         0xEF, 0xF0, 0xF4, 0xF5, 0xF8, 0xFF, 0xD8, 0xDB, 0xDC, 0xDF, 0x3D };
    const unsigned int codePoints[] = { 0x41, 0x7F, 0x80, 0xE9, 0xFF, 0x100, 0x7FF, 0x800, 0x20AC, 0xD800,
                                        0xDBFF, 0xDC00, 0xDFFF, 0xFFFD, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF,
                                        0x110000, 0xFFFFFFFF };
    Bytes bytes;
    // Zero to seven segments, so empty input is among the cases.
    const int segments = static_cast<int>(random() % 8);
    for (int segment = 0; segment < segments; ++segment) {
        Bytes part;
        switch (random() % 4) {
        case 0: { // an ASCII run, often longer than a bulk block
            // Printable ASCII from 0x20 to 0x7E, up to 47 characters per run.
            CodePoints ascii(random() % 48);
            for (unsigned int& codePoint : ascii)
                codePoint = 0x20 + random() % 0x5F;
            part = EncodeAll(encoding, ascii);
            break;
        }
        case 1: { // characters of every length and kind
            // One to six values from the list, encoded in the source encoding; the list holds
            // surrogates and values past U+10FFFF, so whatever the encoder makes of those becomes
            // part of the input.
            CodePoints chosen(1 + random() % 6);
            for (unsigned int& codePoint : chosen)
                codePoint = codePoints[random() % (sizeof(codePoints) / sizeof(codePoints[0]))];
            part = EncodeAll(encoding, chosen);
            break;
        }
        case 2: // bytes that break sequences and units
            // One to five bytes picked from the table and appended raw, without going through any
            // encoder.
            for (int i = static_cast<int>(1 + random() % 5); i > 0; --i)
                part.push_back(static_cast<unsigned char>(
                    interesting[random() % (sizeof(interesting) / sizeof(interesting[0]))]));
            break;
        default: // anything at all
            for (int i = static_cast<int>(1 + random() % 5); i > 0; --i)
                part.push_back(static_cast<unsigned char>(random()));
            break;
        }
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    // One time in four the last byte is dropped, so the input can end partway through a unit or
    // sequence.
    if (!bytes.empty() && random() % 4 == 0)
        bytes.pop_back();
    return bytes;
}

Bytes ResultBytes(const TranscodedText& text, int terminatorSize)
{
    // Copies byteLength bytes plus the terminator after them, so the two results must also be
    // terminated alike.
    return Bytes(text.buffer.Get(), text.buffer.Get() + text.byteLength + terminatorSize);
}

} // namespace

TEST(TranscodingTest, DirectPathsGiveWhatTheEncodingsGiveOnRandomInput)
{
    std::mt19937 random(1406);
    for (const NamedEncoding& source : KnownEncodings()) {
        for (const NamedEncoding& target : KnownEncodings()) {
            SCOPED_TRACE(std::string(source.name) + " to " + target.name);
            // The encoded size of code point zero is the terminator width in the target: 1 for
            // UTF-8 and Latin-1, 2 for UTF-16, 4 for UTF-32.
            const int terminatorSize = target.encoding->EncodedSize(0);
            // 3000 rounds for each of the 16 source and target pairs.
            for (int round = 0; round < 3000; ++round) {
                const Bytes bytes = RandomText(random, *source.encoding);
                const EncodedText text{ bytes.data(), static_cast<int>(bytes.size()), source.encoding, -1 };

                TranscodedText direct;
                // The direct path must accept every pair of the four known encodings; the general
                // path through the encodings' own operations is the reference it is held to.
                ASSERT_TRUE(TranscodeDirectly(text, target.encoding->GetId(), direct));
                TranscodedText general;
                TranscodeGenerally(text, *target.encoding, general);
                // Byte length, character count and bytes including the terminator must all match.
                ASSERT_EQ(direct.byteLength, general.byteLength) << "round " << round;
                ASSERT_EQ(direct.charCount, general.charCount) << "round " << round;
                ASSERT_EQ(ResultBytes(direct, terminatorSize), ResultBytes(general, terminatorSize))
                    << "round " << round;
            }
        }
    }
}

TEST(TranscodingTest, StringsConvertThroughTheDirectPathsWithTheirCounts)
{
    // Worked cases: in the first, A is kept, the broken E2 82 is dropped, B is kept and F0 9F 98
    // 80 becomes the pair 3D D8 00 DE, which makes 3 characters though it is 4 UTF-16 units. In
    // the third, é and € survive while the lone low surrogate 00 DC and the odd byte 41 are
    // dropped. In the last, € has no Latin-1 byte and comes out as 3F.
    const struct
    {
        const char* name;
        P<ICharEncoding> source;
        Bytes bytes;
        P<ICharEncoding> target;
        Bytes expected;
        int charCount;
    } cases[] = {
        { "UTF-8 with a broken sequence to UTF-16", GetUTF8Encoding(), HexBytes("41 E2 82 42 F0 9F 98 80"),
          GetUTF16Encoding(), HexBytes("41 00 42 00 3D D8 00 DE"), 3 },
        { "a UTF-8 surrogate value is left out of UTF-16", GetUTF8Encoding(), HexBytes("ED A0 80 43"),
          GetUTF16Encoding(), HexBytes("43 00"), 1 },
        { "UTF-16 with a lone surrogate and a partial unit to UTF-8", GetUTF16Encoding(),
          HexBytes("E9 00 00 DC AC 20 41"), GetUTF8Encoding(), HexBytes("C3 A9 E2 82 AC"), 2 },
        { "Latin-1 to UTF-16", GetLatin1Encoding(), HexBytes("61 E9 FF"), GetUTF16Encoding(),
          HexBytes("61 00 E9 00 FF 00"), 3 },
        { "UTF-32 beyond U+10FFFF to UTF-8", GetUTF32Encoding(), HexBytes("00 00 11 00 00 F6 01 00"),
          GetUTF8Encoding(), HexBytes("F0 9F 98 80"), 1 },
        { "UTF-16 to Latin-1", GetUTF16Encoding(), HexBytes("AC 20 E9 00"), GetLatin1Encoding(),
          HexBytes("3F E9"), 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        P<IString> source = NewObject<CString>(c.bytes.data(), static_cast<int>(c.bytes.size()), -1, false,
                                               c.source, kStringCopy);
        // Converts a whole string into another encoding; the expected bytes are what the direct
        // paths give, and the length counts the characters written.
        P<IString> converted = NewObject<CString>(*source, c.target);
        EXPECT_EQ(BytesOf(*converted), c.expected);
        EXPECT_EQ(converted->GetLength(), c.charCount);
        // The result is terminated, and a terminated read in the target encoding stops exactly at
        // its byte length, so neither an embedded zero nor a short terminator appears.
        EXPECT_TRUE(converted->IsNullTerminated());
        EXPECT_EQ(c.target->TerminatedByteLength(converted->GetData()), converted->GetByteLength());
    }
}

} // namespace vemo_test
