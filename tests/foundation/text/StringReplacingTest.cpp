// Trimming and replacing: which kind of result comes back, its encoding and
// its code points, in every encoding.
#include "foundation/text/StringClasses.h"
#include "foundation/text/StringSlice.h"
#include "foundation/text/TextArguments.h"
#include "tests/foundation/text/StringTestSupport.h"

#include <gtest/gtest.h>

namespace vemo_test {

using namespace vemo;

namespace {

// Code points of a narrow text, read through a String made from it.
CodePoints Chars(const char* latin1)
{
    return CharsOf(*String(latin1));
}

// An empty result is not a slice of the source. It is a Latin-1 string, not null, not
// null-terminated, whatever the source encoding was.
void ExpectEmptyLatin1(const P<IString>& result, const std::string& where)
{
    EXPECT_EQ(result->GetLength(), 0) << where;
    EXPECT_EQ(result->GetEncodingId(), kLatin1EncodingId) << where;
    EXPECT_FALSE(result->IsNullTerminated()) << where;
    EXPECT_FALSE(result->IsNull()) << where;
}

} // namespace

TEST(StringTrimmingTest, TrimsGiveSlicesOrTheEmptyLatin1String)
{
    struct Case
    {
        const char* text;
        char trimmed;
        const char* both;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        { "xxabcxx", 'x', "abc", "abcxx", "xxabc" },
        { "abc", 'x', "abc", "abc", "abc" },
        { "xaxbx", 'x', "axb", "axbx", "xaxb" },
        { "xxxx", 'x', nullptr, nullptr, nullptr },
        { "", 'x', nullptr, nullptr, nullptr },
    };
    for (const Case& c : cases) {
        for (const EncodedString& s : InEveryEncoding(Chars(c.text))) {
            const std::string where = s.encodingName + " '" + c.text + "'";
            const unsigned int x = static_cast<unsigned char>(c.trimmed);
            // The three results are all trims of the same source, checked against the both, start
            // and end columns in that order.
            const P<IString> results[] = { s.string->Trim(x), s.string->TrimStart(x), s.string->TrimEnd(x) };
            const char* expected[] = { c.both, c.start, c.end };
            for (int i = 0; i < 3; ++i) {
                // The null entries are the cases where trimming leaves nothing: text made only of
                // the trimmed character, or empty text.
                if (expected[i] == nullptr) {
                    ExpectEmptyLatin1(results[i], where);
                    continue;
                }
                EXPECT_EQ(CharsOf(*results[i]), Chars(expected[i])) << where << " variant " << i;
                // A trim that leaves characters gives a CStringSlice in the source's encoding.
                // "xaxbx" shows that an inner 'x' stays.
                EXPECT_NE(dynamic_cast<CStringSlice*>(results[i].Get()), nullptr) << where;
                EXPECT_EQ(results[i]->GetEncodingId(), s.string->GetEncodingId()) << where;
            }
        }
    }
}

TEST(StringTrimmingTest, NoCaseAndSetVariants)
{
    for (const EncodedString& s : InEveryEncoding(Chars("XxaX"))) {
        EXPECT_EQ(CharsOf(*s.string->TrimNoCase('x')), Chars("a")) << s.encodingName;
        EXPECT_EQ(CharsOf(*s.string->TrimStartNoCase('X')), Chars("aX")) << s.encodingName;
        EXPECT_EQ(CharsOf(*s.string->TrimEndNoCase('x')), Chars("Xxa")) << s.encodingName;
        // Without NoCase, 'x' does not match the outer 'X's, so nothing is trimmed.
        EXPECT_EQ(CharsOf(*s.string->Trim('x')), Chars("XxaX")) << s.encodingName;
    }
    // The trailing 0 ends the set, because the length -1 makes the set read up to it, like the
    // text sets beside it.
    const unsigned int spaceAndTab[] = { ' ', '\t', 0 };
    for (const EncodedString& s : InEveryEncoding(Chars("  abc\t"))) {
        EXPECT_EQ(CharsOf(*s.string->TrimAny(CharSet<char>{ " \t", -1 })), Chars("abc")) << s.encodingName;
        EXPECT_EQ(CharsOf(*s.string->TrimAny(CharSet<wchar_t>{ L" \t", -1 })), Chars("abc")) << s.encodingName;
        EXPECT_EQ(CharsOf(*s.string->TrimAny(CharSet<unsigned int>{ spaceAndTab, -1 })), Chars("abc"))
            << s.encodingName;
        EXPECT_EQ(CharsOf(*s.string->TrimStartAny(CharSet<char>{ " \t", -1 })), Chars("abc\t")) << s.encodingName;
        EXPECT_EQ(CharsOf(*s.string->TrimEndAny(CharSet<char>{ "\t", -1 })), Chars("  abc")) << s.encodingName;
        // A set that covers every character gives the empty Latin-1 string, as a full trim does.
        ExpectEmptyLatin1(s.string->TrimAny(CharSet<char>{ " \tabc", -1 }), s.encodingName);
    }
    for (const EncodedString& s : InEveryEncoding({ 0x212A, 'a', 'K', 0x1F600 })) {
        // Under NoCase, 'k' also removes 0x212A and 'K', and the set's U+1F600 matches itself, so
        // only "a" is left.
        EXPECT_EQ(CharsOf(*s.string->TrimAnyNoCase(CharSet<wchar_t>{ L"k\U0001F600", -1 })), Chars("a"))
            << s.encodingName;
        EXPECT_EQ(CharsOf(*s.string->TrimEndAnyNoCase(CharSet<wchar_t>{ L"\U0001F600", -1 })),
                  (CodePoints{ 0x212A, 'a', 'K' }))
            << s.encodingName;
    }
    String nullString(null);
    ExpectEmptyLatin1(nullString->Trim(' '), "null");
    // Substring of the null string does not pass the null through. It gives an empty string that
    // is not null.
    String slice = nullString.Substring(0, -1);
    EXPECT_FALSE(slice->IsNull());
    EXPECT_EQ(slice->GetLength(), 0);
}

TEST(StringReplacingTest, MatchesAreReplacedLeftToRightWithoutOverlap)
{
    struct Case
    {
        const char* text;
        const char* oldText;
        const char* newText;
        const char* expected;
        const char* expectedNoCase;
    };
    // "aaa" with "aa" gives "ba": the match is taken from the left and its characters are not used
    // again. In "-a-", the inserted "--" is not searched again, which gives "--a--".
    const Case cases[] = {
        { "a-b-c", "-", "+", "a+b+c", "a+b+c" },
        { "aaa", "aa", "b", "ba", "ba" },
        { "ABab", "ab", "x", "ABx", "xx" },
        { "abc", "abc", "", "", "" },
        { "xyz", "q", "r", "xyz", "xyz" },
        { "-a-", "-", "--", "--a--", "--a--" },
    };
    for (const Case& c : cases) {
        for (const EncodedString& s : InEveryEncoding(Chars(c.text))) {
            const std::string where = s.encodingName + " '" + c.text + "'";
            const std::wstring oldWide = WideText(Chars(c.oldText));
            const std::wstring newWide = WideText(Chars(c.newText));
            const String oldString = MakeLatin1String(c.oldText);
            const String newString = MakeLatin1String(c.newText);
            // Narrow, wide and IString overloads must give the same code points in the source's
            // encoding.
            const P<IString> exact[] = { s.string->Replace(c.oldText, c.newText),
                                         s.string->Replace(oldWide.c_str(), newWide.c_str()),
                                         s.string->Replace(oldString.Get(), newString.Get()) };
            for (const P<IString>& result : exact) {
                EXPECT_EQ(CharsOf(*result), Chars(c.expected)) << where;
                EXPECT_EQ(result->GetEncodingId(), s.string->GetEncodingId()) << where;
                // With no change, the same object comes back. Any change gives a new
                // null-terminated object of exactly CString, not a subclass.
                const bool unchanged = std::string(c.text) == c.expected;
                EXPECT_EQ(result.Get() == s.string.Get(), unchanged) << where;
                if (!unchanged) {
                    EXPECT_TRUE(result->IsNullTerminated()) << where;
                    EXPECT_EQ(typeid(*result.Get()), typeid(CString)) << where;
                }
            }
            EXPECT_EQ(CharsOf(*s.string->ReplaceNoCase(c.oldText, c.newText)), Chars(c.expectedNoCase)) << where;
            EXPECT_EQ(CharsOf(*s.string->ReplaceNoCase(oldWide.c_str(), newWide.c_str())),
                      Chars(c.expectedNoCase))
                << where;
            EXPECT_EQ(CharsOf(*s.string->ReplaceNoCase(oldString.Get(), newString.Get())), Chars(c.expectedNoCase))
                << where;
        }
    }
    String abc("abc");
    EXPECT_EQ(WideOf(String(abc->Replace('b', 'B'))), L"aBc");
    EXPECT_EQ(WideOf(String(String("aBcb")->ReplaceNoCase('b', 'x'))), L"axcx");
    // Empty old text matches nothing, so the same object comes back.
    EXPECT_EQ(String(abc->Replace(L"", L"x")).Get(), abc.Get());
}

TEST(StringReplacingTest, ReplacementsAcrossCharactersOfEveryWidth)
{
    // One-, two-, three- and four-byte characters in UTF-8, each replaced by
    // each other one, in every encoding that holds both.
    const CodePoints widths = { 'a', 0x00E9, 0x20AC, 0x1F600 };
    for (unsigned int from : widths) {
        for (unsigned int to : widths) {
            const CodePoints text = { 'x', from, 'y', from, from };
            const CodePoints expected = { 'x', to, 'y', to, to };
            const std::wstring fromWide = WideText({ from });
            const std::wstring toWide = WideText({ to });
            // from and to are replaced in every encoding that holds both code points of the text.
            // This includes from equal to to.
            for (const EncodedString& s : InEveryEncoding(text)) {
                const std::string where = s.encodingName + " " + std::to_string(from) + "->" + std::to_string(to);
                const P<IString> result = s.string->Replace(fromWide.c_str(), toWide.c_str());
                const P<IString> byCodePoint = s.string->Replace(from, to);
                // The trailing 0 ends the text that String reads from this array.
                const unsigned int replacement[] = { to, 0 };
                // The set is the single code point from, given by pointer and count 1.
                const P<IString> bySet = s.string->ReplaceAny(CharSet<unsigned int>{ &from, 1 }, to);
                const P<IString> bySetWithText =
                    s.string->ReplaceAny(CharSet<wchar_t>{ fromWide.c_str(), -1 }, String(replacement).Get());
                for (const P<IString>& r : { result, byCodePoint, bySet, bySetWithText }) {
                    EXPECT_EQ(CharsOf(*r), expected) << where;
                    const P<ICharEncoding> encoding = r->GetEncoding();
                    // The bytes must be the real encoding of the expected code points in the
                    // result's encoding, not only decode to them.
                    EXPECT_EQ(BytesOf(*r), EncodeAll(*encoding, expected)) << where;
                    EXPECT_EQ(r->GetLength(), 5) << where;
                    const bool holds = HoldsAll(*s.string->GetEncoding(), { to });
                    // When the source encoding cannot hold to, the result is UTF-8 and not the
                    // source encoding with a substitute character.
                    EXPECT_EQ(r->GetEncodingId(), holds ? s.string->GetEncodingId() : kUTF8EncodingId) << where;
                    // Even when from equals to, a new object comes back, because there were
                    // matches.
                    EXPECT_NE(r.Get(), s.string.Get()) << where;
                }
            }
        }
    }
}

TEST(StringReplacingTest, AnyOfAListOrASet)
{
    const char* bcAndB[] = { "bc", "b", nullptr };
    for (const EncodedString& s : InEveryEncoding(Chars("abcb"))) {
        // At index 1, "bc" is listed first and matches before "b". The last "b" then matches
        // alone, so "abcb" gives "aXX".
        EXPECT_EQ(CharsOf(*s.string->ReplaceAny(TextList<const char*>{ bcAndB, -1 }, "X")), Chars("aXX"))
            << s.encodingName;
        const wchar_t* wide[] = { L"B", L"", nullptr };
        // The empty entry never matches, so only "B" counts, and it matches both 'b's without
        // regard to case.
        EXPECT_EQ(CharsOf(*s.string->ReplaceAnyNoCase(TextList<const wchar_t*>{ wide, -1 }, L"-")), Chars("a-c-"))
            << s.encodingName;
        // Matched with case, "B" is not found, so the same object comes back.
        EXPECT_EQ(s.string->ReplaceAny(TextList<const wchar_t*>{ wide, -1 }, L"-").Get(), s.string.Get())
            << s.encodingName;
        const String c("c");
        const IString* strings[] = { c.Get(), nullptr };
        const String dash("-");
        EXPECT_EQ(CharsOf(*s.string->ReplaceAny(TextList<const IString*>{ strings, -1 }, dash.Get())), Chars("ab-b"))
            << s.encodingName;
        // Each character in the set is replaced one by one, so 'b', 'c' and 'b' all become "-".
        EXPECT_EQ(CharsOf(*s.string->ReplaceAny(CharSet<char>{ "cb", -1 }, dash.Get())), Chars("a---"))
            << s.encodingName;
        EXPECT_EQ(CharsOf(*s.string->ReplaceAnyNoCase(CharSet<char>{ "AC", -1 }, unsigned('.'))), Chars(".b.b"))
            << s.encodingName;
        // No character of the set is in the text, so the same object comes back.
        EXPECT_EQ(s.string->ReplaceAny(CharSet<char>{ "xyz", -1 }, unsigned('.')).Get(), s.string.Get())
            << s.encodingName;
    }
}

TEST(StringReplacingTest, InsertedTextTheEncodingLacksMakesAUtf8String)
{
    const unsigned char bytes[] = "E=E";
    P<IString> codePage = NewObject<CCPString>(bytes, -1, -1, kStringBorrow);
    // The test needs a code page without the euro sign. Otherwise the result could stay in the
    // code page.
    if (HoldsAll(*codePage->GetEncoding(), { 0x20AC }))
        GTEST_SKIP() << "the run-time code page holds the euro sign";
    P<IString> euro = codePage->Replace(L"E", L"\u20ac");
    EXPECT_EQ(euro->GetEncodingId(), kUTF8EncodingId);
    // The whole text is re-encoded as UTF-8, including the "=" that came from the code page.
    EXPECT_EQ(BytesOf(*euro), HexBytes("E2 82 AC 3D E2 82 AC"));

    // Latin-1 takes the same way instead of writing a question mark, also
    // when a placeholder is filled through the handle.
    String message("Cannot open %FILE%.");
    // The handle's Replace with a String argument takes the same UTF-8 path when the inserted text
    // is outside Latin-1.
    String filled = message.Replace("%FILE%", String(L"\u20ac\U0001F600.txt"));
    EXPECT_EQ(filled->GetEncodingId(), kUTF8EncodingId);
    EXPECT_EQ(WideOf(filled), L"Cannot open \u20ac\U0001F600.txt.");
    EXPECT_EQ(WideOf(message.Replace(String("%FILE%"), String("a.txt"))), L"Cannot open a.txt.");
    // No placeholder is found, so the handle keeps the same object.
    EXPECT_EQ(message.Replace("%URI%", "x").Get(), message.Get());
}

TEST(StringReplacingTest, CodePointsNoEncodingHoldsAreLeftOut)
{
    const unsigned int beyond[] = { 0x110000, 0 };
    String utf32(beyond);
    String wide(L"a-b");
    // Inserting a code point that no encoding holds makes a UTF-8 result, and that code point is
    // dropped from it.
    P<IString> result = wide->Replace(String(L"-").Get(), utf32.Get());
    EXPECT_EQ(result->GetEncodingId(), kUTF8EncodingId);
    EXPECT_EQ(CharsOf(*result), Chars("ab"));
    // The length counts only 'a' and 'b', so the dropped code point leaves no trace.
    EXPECT_EQ(result->GetLength(), 2);
}

TEST(StringReplacingTest, NullStringsAsEmptyStrings)
{
    String nullString(null);
    // Replace and ToUpper on the null string give back the null object itself, while Append below
    // gives a new string that is not null.
    EXPECT_EQ(String(nullString->Replace("a", "b")).Get(), nullString.Get());
    EXPECT_EQ(String(nullString->ToUpper()).Get(), nullString.Get());
    String appended(nullString->Append("a"));
    EXPECT_FALSE(appended->IsNull());
    EXPECT_EQ(WideOf(appended), L"a");
}

} // namespace vemo_test
