// UTF-16 and UTF-32 texts whose byte length ends inside a unit, as registry
// values and resource strings with odd byte counts bring them: the partial
// unit is invalid data that walks in both directions skip, and text inserted
// at the end never merges with it.
#include "foundation/text/CharCursor.h"
#include "foundation/text/StringObject.h"
#include "foundation/text/UTF16CharEncoding.h"
#include "foundation/text/UTF32CharEncoding.h"
#include "tests/foundation/text/StringTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace vemo_test {

using namespace vemo;

namespace {

// A fixed-unit encoding under test: a label for traces, a getter called once per encoding in each
// test, and the size of one code unit in bytes, which bounds the stray tail that WithStrayBytes
// adds.
struct UnitEncoding
{
    const char* name;
    std::function<P<ICharEncoding>()> get;
    int unitSize;
};

// Only the two fixed-width encodings are listed, since a byte count can end inside a unit only for
// them; their units are 2 and 4 bytes.
const UnitEncoding kUnitEncodings[] = {
    { "UTF-16", [] { return P<ICharEncoding>(GetUTF16Encoding()); }, 2 },
    { "UTF-32", [] { return P<ICharEncoding>(GetUTF32Encoding()); }, 4 },
};

P<IString> StringOf(const Bytes& bytes, const P<ICharEncoding>& encoding)
{
    // Wraps the raw bytes as a string in the given encoding, stray tail and all, so every
    // string-level walk sees the partial unit.
    return NewObject<CString>(bytes.data(), static_cast<int>(bytes.size()), -1, false, encoding, kStringCopy);
}

CodePoints Reversed(const CodePoints& codePoints)
{
    // Expected backward results are the forward code points in reverse order; each backward walk
    // is compared against this.
    return CodePoints(codePoints.rbegin(), codePoints.rend());
}

CodePoints Joined(CodePoints first, const CodePoints& second)
{
    // Takes first by value, so the caller's vector is left as it was, and returns first followed
    // by second.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The code points a cursor reads backward from the end, in the order read.
CodePoints CursorBackwardOf(const IString& string)
{
    // A third backward path beside GetPrevious and DecodeAllBackward, so the tests can require all
    // of them to agree on the same bytes.
    CCharCursor cursor(EncodedText::FromString(string), CCharCursor::kBackward, kNonePosition);
    CodePoints result;
    unsigned int codePoint = 0;
    while (cursor.Next(codePoint))
        result.push_back(codePoint);
    return result;
}

// Random code points of one to four UTF-8 bytes, no surrogates and no zero.
CodePoints RandomCodePoints(std::mt19937& random, int count)
{
    // Each range is one UTF-8 length class with the surrogates D800 to DFFF left out, which UTF-16
    // refuses to encode; zero is left out too, since it would end the text for the terminated read
    // checked in InsertedTextReadsBackWhole.
    const unsigned int ranges[][2] = { { 0x01, 0x7F }, { 0x80, 0x7FF }, { 0x800, 0xD7FF },
                                       { 0xE000, 0xFFFF }, { 0x10000, 0x10FFFF } };
    CodePoints codePoints;
    for (int i = 0; i < count; ++i) {
        // A range is picked first and then a value inside it, so each length class is equally
        // likely however wide it is: the one-byte range gets about a fifth of the picks though it
        // holds only 127 values.
        const auto& range = ranges[random() % 5];
        codePoints.push_back(range[0] + random() % (range[1] - range[0] + 1));
    }
    return codePoints;
}

// The text encoded, followed by 1 to unitSize - 1 random bytes.
Bytes WithStrayBytes(std::mt19937& random, ICharEncoding& encoding, int unitSize, const CodePoints& codePoints)
{
    Bytes bytes = EncodeAll(encoding, codePoints);
    // stray lies in 1..unitSize-1, so exactly 1 for UTF-16 and 1 to 3 for UTF-32; the total length
    // is then never a multiple of the unit size, and no whole extra unit is added.
    const int stray = 1 + static_cast<int>(random() % static_cast<unsigned int>(unitSize - 1));
    for (int i = 0; i < stray; ++i)
        bytes.push_back(static_cast<unsigned char>(random()));
    return bytes;
}

} // namespace

TEST(TrailingPartialUnitTest, ReadsTheWholeUnitsAlikeInBothDirections)
{
    // Worked cases: 5 UTF-16 bytes are two whole units, A and B, plus the stray byte 43; 7 UTF-32
    // bytes are one unit, A, plus three stray bytes. lastStart is the index PreviousStart gives
    // from the end.
    const struct
    {
        const char* name;
        P<ICharEncoding> encoding;
        Bytes bytes;
        CodePoints expected;
        int lastStart;
    } cases[] = {
        { "UTF-16, 5 bytes", GetUTF16Encoding(), HexBytes("41 00 42 00 43"), { 0x41, 0x42 }, 2 },
        { "UTF-32, 7 bytes", GetUTF32Encoding(), HexBytes("41 00 00 00 42 00 00"), { 0x41 }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        P<IString> string = StringOf(c.bytes, c.encoding);
        EXPECT_EQ(string->GetLength(), static_cast<int>(c.expected.size()));
        EXPECT_EQ(CharsOf(*string), c.expected);
        EXPECT_EQ(CharsBackwardOf(*string), Reversed(c.expected));
        EXPECT_EQ(CursorBackwardOf(*string), Reversed(c.expected));
        EXPECT_EQ(DecodeAllBackward(*c.encoding, c.bytes), Reversed(c.expected));

        const int size = static_cast<int>(c.bytes.size());
        unsigned int codePoint = 0;
        // DecodePrevious only reads a character that ends exactly at the index, and the end lies
        // inside the partial unit, so it gives -1.
        EXPECT_EQ(c.encoding->DecodePrevious(codePoint, c.bytes.data(), size, size), -1);
        // PreviousStart passes over the partial unit to the start of the last whole unit: 2 for
        // the UTF-16 case, 0 for UTF-32.
        EXPECT_EQ(c.encoding->PreviousStart(c.bytes.data(), size, size), c.lastStart);
        // Appending after the stray bytes must add exactly one code point, Z, and the partial unit
        // must stay skipped rather than be completed by Z's bytes.
        EXPECT_EQ(CharsOf(*string->Append(L"Z")), Joined(c.expected, { 0x5A }));
    }
}

TEST(TrailingPartialUnitTest, BackwardWalksMirrorForwardWalksOnRandomTexts)
{
    // A fixed seed gives the same random texts on every run, so a failing round number can be
    // replayed.
    std::mt19937 random(1313);
    for (const UnitEncoding& unitEncoding : kUnitEncodings) {
        SCOPED_TRACE(unitEncoding.name);
        P<ICharEncoding> encoding = unitEncoding.get();
        for (int round = 0; round < 500; ++round) {
            // Zero to 23 code points, so a text made of stray bytes alone is covered.
            const CodePoints codePoints = RandomCodePoints(random, static_cast<int>(random() % 24));
            const Bytes bytes = WithStrayBytes(random, *encoding, unitEncoding.unitSize, codePoints);
            P<IString> string = StringOf(bytes, encoding);

            // The raw-byte decoders must ignore the stray tail: forward yields nothing for it, and
            // backward steps over it before finding the last whole character.
            ASSERT_EQ(DecodeAllForward(*encoding, bytes), codePoints) << "round " << round;
            ASSERT_EQ(DecodeAllBackward(*encoding, bytes), Reversed(codePoints)) << "round " << round;
            // GetLength counts only whole characters, so the stray bytes add nothing to it.
            ASSERT_EQ(string->GetLength(), static_cast<int>(codePoints.size())) << "round " << round;
            ASSERT_EQ(CharsOf(*string), codePoints) << "round " << round;
            ASSERT_EQ(CharsBackwardOf(*string), Reversed(codePoints)) << "round " << round;
            ASSERT_EQ(CursorBackwardOf(*string), Reversed(codePoints)) << "round " << round;
        }
    }
}

TEST(TrailingPartialUnitTest, InsertedTextReadsBackWhole)
{
    using Build = std::function<P<IString>(const IString&, const wchar_t*)>;
    using Expect = std::function<CodePoints(const CodePoints& text, const CodePoints& inserted)>;
    // Shared by the three insertions that put the new text after the old one, stray bytes
    // included.
    const Expect textThenInserted = [](const CodePoints& text, const CodePoints& inserted) {
        return Joined(text, inserted);
    };
    // Each insertion builds a result from the same source and names the code points it must hold;
    // the ReplaceRange of everything expects only the inserted text, so a length of -1 must reach
    // past the stray bytes.
    const struct
    {
        const char* name;
        Build build;
        Expect expect;
    } insertions[] = {
        { "Append", [](const IString& s, const wchar_t* t) { return s.Append(t); }, textThenInserted },
        { "ReplaceRange at the none position",
          [](const IString& s, const wchar_t* t) { return s.ReplaceRange(kNonePosition, 0, t); },
          textThenInserted },
        { "ReplaceRange at the last index",
          [](const IString& s, const wchar_t* t) { return s.ReplaceRange(s.GetLength(), 0, t); },
          textThenInserted },
        { "ReplaceRange of everything",
          [](const IString& s, const wchar_t* t) { return s.ReplaceRange(0, -1, t); },
          [](const CodePoints&, const CodePoints& inserted) { return inserted; } },
        { "Prepend", [](const IString& s, const wchar_t* t) { return s.Prepend(t); },
          [](const CodePoints& text, const CodePoints& inserted) { return Joined(inserted, text); } },
    };
    // Z, é and U+1F600 take one, one and two UTF-16 units, so appending writes a surrogate pair
    // right after the stray bytes.
    const wchar_t inserted[] = L"Z\u00e9\U0001F600";
    const CodePoints insertedCodePoints = { 0x5A, 0xE9, 0x1F600 };

    std::mt19937 random(1414);
    for (const UnitEncoding& unitEncoding : kUnitEncodings) {
        SCOPED_TRACE(unitEncoding.name);
        P<ICharEncoding> encoding = unitEncoding.get();
        for (int round = 0; round < 200; ++round) {
            const CodePoints codePoints = RandomCodePoints(random, static_cast<int>(random() % 12));
            const Bytes bytes = WithStrayBytes(random, *encoding, unitEncoding.unitSize, codePoints);
            P<IString> string = StringOf(bytes, encoding);
            for (const auto& insertion : insertions) {
                SCOPED_TRACE(insertion.name);
                // expected comes from the clean code points, not from the bytes, so stray bytes
                // leaking into a result show up as a mismatch.
                const CodePoints expected = insertion.expect(codePoints, insertedCodePoints);
                P<IString> result = insertion.build(*string, inserted);
                ASSERT_EQ(CharsOf(*result), expected) << "round " << round;
                ASSERT_EQ(CharsBackwardOf(*result), Reversed(expected)) << "round " << round;
                // A reader of the terminated text, as wide system calls are,
                // sees exactly the string's bytes.
                ASSERT_EQ(encoding->TerminatedByteLength(result->GetData()), result->GetByteLength())
                    << "round " << round;
            }
        }
    }
}

} // namespace vemo_test
