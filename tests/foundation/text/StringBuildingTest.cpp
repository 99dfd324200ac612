// Slices, appending, prepending and replacing ranges.
#include "foundation/text/CPCharEncoding.h"
#include "foundation/text/NullString.h"
#include "foundation/text/StringClasses.h"
#include "foundation/text/StringSlice.h"
#include "foundation/text/UTF8CharEncoding.h"
#include "tests/foundation/text/StringTestSupport.h"

#include <gtest/gtest.h>

namespace vemo_test {

using namespace vemo;

namespace {

// A Latin-1 string that reports its destruction.
class CWatchedString : public CString
{
public:
    // The text is copied (kStringCopy), and the destructor sets the flag, so the test sees exactly
    // when the last reference is gone.
    CWatchedString(const char* text, bool* destroyed) : CString(text, -1, kStringCopy), m_destroyed(destroyed) {}
    ~CWatchedString() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

std::wstring Text(const P<IString>& string)
{
    return WideOf(String(string));
}

} // namespace

TEST(StringBuildingTest, SliceSharesTheBytesAndKeepsItsParentAlive)
{
    bool destroyed = false;
    P<IString> parent = NewObject<CWatchedString>("abcdef", &destroyed);
    // Substring takes a start and an end: (1, 3) is "bc", and an end of -1 runs to the end, giving
    // "cdef".
    P<IString> middle = parent->Substring(1, 3);
    P<IString> tail = parent->Substring(2, -1);
    // The slice points into its parent's bytes instead of a copy, which is why it is not
    // null-terminated.
    EXPECT_EQ(middle->GetData(), parent->GetData() + 1);
    EXPECT_FALSE(middle->IsNullTerminated());
    EXPECT_NE(dynamic_cast<CStringSlice*>(middle.Get()), nullptr);

    // Dropping the test's own handle must not destroy the parent while slices still point into its
    // bytes.
    parent = nullptr;
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(Text(middle), L"bc");
    EXPECT_EQ(Text(tail), L"cdef");
    // A slice of a slice must keep the original parent alive too; only when this last slice goes
    // may the destructor run.
    P<IString> sliceOfSlice = tail->Substring(1, 2);
    tail = nullptr;
    middle = nullptr;
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(Text(sliceOfSlice), L"d");
    sliceOfSlice = nullptr;
    EXPECT_TRUE(destroyed);
}

TEST(StringBuildingTest, SubstringByPositionsOnMultibyteText)
{
    String text(L"a\u00e9\U0001F600z");
    // In this UTF-16 text the character after é is a surrogate pair, so unit and character indexes
    // differ; GetPosition turns character indexes into positions. The slice is é plus the emoji: 2
    // characters, 2 + 4 = 6 bytes.
    String middle = text.Substring(text->GetPosition(1), text->GetPosition(3));
    EXPECT_EQ(middle->GetLength(), 2);
    EXPECT_EQ(middle->GetByteLength(), 6);
    EXPECT_EQ(WideOf(middle), L"\u00e9\U0001F600");
    // kNonePosition as the end takes the slice to the end of the text.
    EXPECT_EQ(WideOf(text.Substring(text->GetPosition(2), kNonePosition)), L"\U0001F600z");
    // A range given backwards gives an empty slice, not a negative one.
    EXPECT_EQ(text.Substring(3, 1)->GetLength(), 0);
    EXPECT_EQ(text.Substring(3, 1)->GetByteLength(), 0);
}

TEST(StringBuildingTest, AppendPrependAndReplaceRange)
{
    String abcdef("abcdef");
    // The second argument is a count: (1, 2) replaces "bc" and gives "aXY Zdef". A count of -1
    // takes the rest, a count of 100 is cut at the end, and kNonePosition as the start appends.
    EXPECT_EQ(WideOf(String(abcdef->ReplaceRange(1, 2, "XY Z"))), L"aXY Zdef");
    EXPECT_EQ(WideOf(String(abcdef->ReplaceRange(4, -1, "!"))), L"abcd!");
    EXPECT_EQ(WideOf(String(abcdef->ReplaceRange(kNonePosition, 0, L"+"))), L"abcdef+");
    EXPECT_EQ(WideOf(String(abcdef->ReplaceRange(2, 100, L""))), L"ab");
    // Prepend and operator+ take narrow, wide and String operands, with the handle on either side
    // of the +.
    EXPECT_EQ(WideOf(String("b").Prepend("a")), L"ab");
    EXPECT_EQ(WideOf(String(L"b").Prepend(L"\u00e9")), L"\u00e9b");
    EXPECT_EQ(WideOf(String("ab") + L"\u00e9" + String(L"c")), L"ab\u00e9c");
    EXPECT_EQ(WideOf("x" + String("y")), L"xy");
    EXPECT_EQ(WideOf(L"x" + String("y")), L"xy");

    // Appending an empty text still builds a new object, terminated and still Latin-1.
    String result = String(abcdef->Append(""));
    EXPECT_NE(result.Get(), abcdef.Get());
    EXPECT_EQ(WideOf(result), L"abcdef");
    EXPECT_TRUE(result->IsNullTerminated());
    EXPECT_EQ(result->GetEncodingId(), kLatin1EncodingId);
}

TEST(StringBuildingTest, ResultsKeepTheStringsEncodingAndCounts)
{
    const unsigned char utf8[] = "a\xC3\xA9";
    // Borrowed UTF-8 bytes "aé"; replacing the é with two characters of 4 and 3 bytes keeps the
    // result in UTF-8.
    P<IString> string = NewObject<CUTF8String>(utf8, -1, -1, kStringBorrow);
    P<IString> result = string->ReplaceRange(1, 1, L"\U0001F600\u20ac");
    EXPECT_EQ(result->GetEncodingId(), kUTF8EncodingId);
    EXPECT_EQ(result->GetLength(), 3);
    EXPECT_EQ(BytesOf(*result), HexBytes("61 F0 9F 98 80 E2 82 AC"));
    // The result ends in a zero byte right after its last character.
    EXPECT_EQ(result->GetData()[result->GetByteLength()], 0);
}

TEST(StringBuildingTest, Latin1GrowsIntoUtf8RatherThanLoseACharacter)
{
    // The euro sign is not in Latin-1, so the result moves to UTF-8, and "price " becomes its
    // ASCII bytes.
    P<IString> result = String("price ")->Append(L"\u20ac");
    EXPECT_EQ(result->GetEncodingId(), kUTF8EncodingId);
    EXPECT_EQ(BytesOf(*result), HexBytes("70 72 69 63 65 20 E2 82 AC"));
    // "\xE9" is é in Latin-1; putting U+0100 in front also moves the result to UTF-8, and é
    // becomes two bytes there.
    P<IString> prepended = String("\xE9")->Prepend(L"\u0100");
    EXPECT_EQ(prepended->GetEncodingId(), kUTF8EncodingId);
    EXPECT_EQ(CharsOf(*prepended), (CodePoints{ 0x100, 0xE9 }));
    // What Latin-1 holds stays Latin-1.
    P<IString> latin1 = String("a")->Append(L"\u00ff");
    EXPECT_EQ(latin1->GetEncodingId(), kLatin1EncodingId);
    EXPECT_EQ(BytesOf(*latin1), HexBytes("61 FF"));
}

TEST(StringBuildingTest, CodePointsTheEncodingLacksMakeAUtf8Result)
{
    const unsigned char bytes[] = "E=";
    // A code-page string of the bytes "E="; appending the euro sign gives a UTF-8 result, and the
    // length counts three characters whatever the byte count.
    P<IString> codePage = NewObject<CCPString>(bytes, -1, -1, kStringBorrow);
    P<IString> result = codePage->Append(L"\u20ac");
    EXPECT_EQ(result->GetEncodingId(), kUTF8EncodingId);
    EXPECT_EQ(BytesOf(*result), HexBytes("45 3D E2 82 AC"));
    EXPECT_EQ(result->GetLength(), 3);

    P<IString> inserted = codePage->ReplaceRange(1, 1, L"\u20ac");
    EXPECT_EQ(BytesOf(*inserted), HexBytes("45 E2 82 AC"));
}

TEST(StringBuildingTest, CodePointsNoEncodingHoldsAreLeftOutWithoutEndlessFallback)
{
    // 0x110000 lies beyond Unicode, and the final zero ends the UTF-32 text. The result holds the
    // target's letter, 'A' and 'B', so three characters: the out-of-range value is dropped.
    const unsigned int outOfRange[] = { 0x41, 0x110000, 0x42, 0 };
    String utf32(outOfRange);
    for (P<IString> target : { String(L"w").GetPointer(), String(NewObject<CUTF8String>(
                                                               reinterpret_cast<const unsigned char*>("u"), -1, -1,
                                                               kStringBorrow))
                                                               .GetPointer() }) {
        P<IString> result = target->Append(utf32.Get());
        EXPECT_EQ(result->GetEncodingId(), kUTF8EncodingId);
        EXPECT_EQ(result->GetLength(), 3);
        EXPECT_EQ(CharsOf(*result).back(), 0x42u);
    }
}

namespace {

// The insertions that build a new string around a text: at the end, at the
// start, in place of one character and in place of the rest.
enum class Insertion
{
    kAppend,
    kPrepend,
    kReplaceOne,
    kReplaceRest,
};

// kReplaceOne replaces the character at position 1, and kReplaceRest replaces everything from the
// second character on; the closing nullptr is reached only for a value the switch does not list.
template <class Text>
P<IString> Insert(Insertion insertion, const IString& target, Text text)
{
    switch (insertion) {
    case Insertion::kAppend:
        return target.Append(text);
    case Insertion::kPrepend:
        return target.Prepend(text);
    case Insertion::kReplaceOne:
        return target.ReplaceRange(1, 1, text);
    case Insertion::kReplaceRest:
        return target.ReplaceRange(target.GetPosition(1), -1, text);
    }
    return nullptr;
}

// The code points in a form that every insertion reads one code point at a
// time: a code-page string for ASCII, else a UTF-8 string (several bytes to
// a code point).
String DecodedForm(const CodePoints& codePoints)
{
    // A text of nothing but ASCII goes into a code-page string, anything else into UTF-8.
    bool ascii = true;
    for (unsigned int c : codePoints)
        ascii = ascii && c < 0x80;
    return StringIn(ascii ? P<ICharEncoding>(CCPCharEncoding::GetInstance()) : P<ICharEncoding>(GetUTF8Encoding()),
                    codePoints);
}

// The encodings must match before any bytes are compared, so a mismatch stops the check at once.
void ExpectSameString(const IString& actual, const IString& expected, const std::string& context)
{
    ASSERT_EQ(actual.GetEncodingId(), expected.GetEncodingId()) << context;
    EXPECT_EQ(actual.GetLength(), expected.GetLength()) << context;
    EXPECT_EQ(BytesOf(actual), BytesOf(expected)) << context;
    EXPECT_EQ(CharsOf(actual), CharsOf(expected)) << context;
    ASSERT_TRUE(actual.IsNullTerminated()) << context;
    // EncodedSize(0) is how many bytes U+0000 takes in the encoding, and each of those bytes past
    // the end must be zero.
    const int terminatorSize = actual.GetEncoding()->EncodedSize(0);
    for (int i = 0; i < terminatorSize; ++i)
        EXPECT_EQ(actual.GetData()[actual.GetByteLength() + i], 0) << context;
}

} // namespace

TEST(StringBuildingTest, InsertedTextsBuildTheSameStringInEveryForm)
{
    // Wide and Latin-1 texts and strings of every encoding that holds the
    // code points: most of them are copied unit by unit into a string of a
    // plain encoding, which must give exactly what decoding the same code
    // points one by one gives, fallback to UTF-8 included.
    const std::vector<CodePoints> targets = {
        {}, { 'a', 'b' }, { 'k', 0xE9, 'y' }, { 0x20AC, 'q', 0x416 }, { 'x', 0x1F600, 'z' },
    };
    const std::vector<CodePoints> texts = {
        {},
        { 'x' },
        { 'A', 'b', ' ', '7', '~' },
        { 0x7F, 0x80 },
        { 0xE9, 0xFF, 'c' },
        { 0x100 },
        { 0x20AC, 0x416, 0xD7FF },
        { 0xE000, 0xFFFD, 0xFFFF },
        { 'a', 0x1F600, 'b' },
        { 0x10FFFF },
    };
    const Insertion insertions[] = { Insertion::kAppend, Insertion::kPrepend, Insertion::kReplaceOne,
                                     Insertion::kReplaceRest };
    // Each target in every encoding that holds it, named by encoding and length, followed by the
    // null strings of three encodings.
    std::vector<std::pair<std::string, String>> targetStrings;
    for (const CodePoints& target : targets) {
        for (const EncodedString& s : InEveryEncoding(target))
            targetStrings.emplace_back(s.encodingName + " " + std::to_string(target.size()), s.string);
    }
    targetStrings.emplace_back("null UTF-16", String(GetNullWString()));
    targetStrings.emplace_back("null Latin-1", String(GetNullLatin1String()));
    targetStrings.emplace_back("null UTF-32", String(GetNullUTF32String()));

    for (const CodePoints& text : texts) {
        const String decoded = DecodedForm(text);
        const std::wstring wide = WideText(text);
        bool latin1 = true;
        for (unsigned int c : text)
            latin1 = latin1 && c <= 0xFF;
        // A narrow text is built only when every code point is 0xFF or below.
        const std::string narrow = latin1 ? Latin1Text(text) : std::string();
        const std::vector<EncodedString> textStrings = InEveryEncoding(text);
        for (const auto& [targetName, target] : targetStrings) {
            for (Insertion insertion : insertions) {
                // The two replacing insertions need at least two characters, one to replace and a
                // second one to start from.
                if (insertion != Insertion::kAppend && insertion != Insertion::kPrepend && target->GetLength() < 2)
                    continue;
                // The decoded form sets the expected string; the wide, Latin-1 and every encoded
                // form of the same text must build exactly that string.
                const P<IString> expected = Insert(insertion, *target, decoded.Get());
                const std::string context = targetName + ", insertion " +
                    std::to_string(static_cast<int>(insertion)) + ", text of " + std::to_string(text.size()) +
                    " starting " + (text.empty() ? std::string("-") : std::to_string(text[0]));
                ExpectSameString(*Insert(insertion, *target, wide.c_str()), *expected, context + ", wide");
                if (latin1)
                    ExpectSameString(*Insert(insertion, *target, narrow.c_str()), *expected, context + ", Latin-1");
                for (const EncodedString& s : textStrings)
                    ExpectSameString(*Insert(insertion, *target, s.string.Get()), *expected,
                                     context + ", " + s.encodingName + " string");
            }
        }
    }
}

TEST(StringBuildingTest, UnitsOfUtf32TextsThatOtherEncodingsCannotHold)
{
    // A UTF-32 string may hold surrogate values and values above U+10FFFF,
    // which UTF-32 strings take as they are and no other encoding can hold.
    const unsigned int units[] = { 'a', 0xD800, 0x110000, 'b', 0 };
    const String utf32(units);
    // MakeUTF32String(units, 1) holds just 'a'. Appending to it stays in UTF-32, and the surrogate
    // and 0x110000 are kept as they are.
    P<IString> intoUtf32 = String(MakeUTF32String(units, 1))->Append(utf32.Get());
    EXPECT_EQ(intoUtf32->GetEncodingId(), kUTF32EncodingId);
    EXPECT_EQ(CharsOf(*intoUtf32), (CodePoints{ 'a', 'a', 0xD800, 0x110000, 'b' }));

    // A surrogate value sends a UTF-16 or Latin-1 string to UTF-8, which
    // writes it in three bytes as it writes every value up to U+10FFFF.
    const unsigned int surrogate[] = { 'c', 0xDFFF, 0 };
    const String targets[] = { String(L"w"), String("l"), StringIn(GetUTF8Encoding(), { 'u' }) };
    for (const String& target : targets) {
        P<IString> result = target->Append(String(surrogate).Get());
        const std::string name = target->GetEncoding()->GetName();
        EXPECT_EQ(result->GetEncodingId(), kUTF8EncodingId) << name;
        EXPECT_EQ(CharsOf(*result), (CodePoints{ target->GetChar(0), 'c', 0xDFFF })) << name;
        // One byte for the target's ASCII letter, one for 'c' and three for 0xDFFF: 5 bytes.
        EXPECT_EQ(result->GetByteLength(), 5) << name;
    }
}

TEST(StringBuildingTest, ToNullTerminatedCopiesOnlyWhenNeeded)
{
    String abc("abcdef");
    String slice = abc.Substring(1, 3);
    // The slice "bc" is not terminated, so a copy is made, with its zero at byte 2.
    String copy = slice.ToNullTerminated();
    EXPECT_NE(copy.Get(), slice.Get());
    EXPECT_TRUE(copy->IsNullTerminated());
    EXPECT_EQ(copy->GetData()[2], 0);
    EXPECT_EQ(copy->GetLength(), 2);

    String appended = abc + "g";
    // A result of appending is already terminated, and so is the null string, so each comes back
    // as the same object.
    EXPECT_EQ(appended.ToNullTerminated().Get(), appended.Get());
    String nullString(null);
    EXPECT_EQ(nullString.ToNullTerminated().Get(), nullString.Get());
}

TEST(StringBuildingTest, AppendingToAHandleLeavesOtherHandlesAlone)
{
    String first("ab");
    // Both handles share one object; += gives first a new string each time and leaves second at
    // "ab".
    String second = first;
    first += "c";
    first += L"d";
    first += String("e");
    EXPECT_EQ(WideOf(first), L"abcde");
    EXPECT_EQ(WideOf(second), L"ab");
}

} // namespace vemo_test
