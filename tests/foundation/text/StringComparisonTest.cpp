// Comparison, equality, prefix and suffix tests, hashing, collation and
// CompareTo, in every encoding and for every kind of text argument.
#include "foundation/core/Object.h"
#include "foundation/text/NullString.h"
#include "foundation/text/StringClasses.h"
#include "foundation/text/UTF32CharEncoding.h"
#include "tests/foundation/text/StringTestSupport.h"
#include "tests/foundation/text/UnicodeReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace vemo_test {

using namespace vemo;

namespace {

// Code points at or above this value are folded to themselves by OracleFold, and only lower ones
// are looked up in the table.
constexpr unsigned int kTableLimit = 0x2FA1E;

// The fold read from the test's own parse of the Unicode data: the simple
// lower-case mapping below the tables' limit, the code point itself above.
unsigned int OracleFold(unsigned int c)
{
    const auto& lower = unicode_tests::GetUnicodeReference().lower;
    // The lower-case table is read only below the limit.
    return c < kTableLimit ? static_cast<unsigned int>(lower[c]) : c;
}

// The text is taken by value, so folding never changes the caller's copy.
CodePoints Folded(CodePoints text, bool fold)
{
    if (fold)
        std::transform(text.begin(), text.end(), text.begin(), OracleFold);
    return text;
}

// Lexicographic order of this string's code points from `from` against
// the text's, with the count and prefix rules of Compare and StartsWith.
int OracleCompare(const CodePoints& self, std::size_t from, const CodePoints& text, int count, bool prefix,
                  bool fold)
{
    // The string from `from` on and the text are folded on their own, before any cutting.
    CodePoints s = Folded(CodePoints(self.begin() + static_cast<std::ptrdiff_t>(from), self.end()), fold);
    CodePoints t = Folded(text, fold);
    // With a count, both sides are cut to that many characters: "abcX" against "abcY" with count 3
    // compares "abc" with "abc" and gives 0, and a count of 0 makes both sides empty.
    if (count != -1) {
        s.resize(std::min(s.size(), static_cast<std::size_t>(count)));
        t.resize(std::min(t.size(), static_cast<std::size_t>(count)));
        if (t.size() == static_cast<std::size_t>(count))
            prefix = true;
    }
    // For a prefix test, a longer string is cut to the text's length, so "abc" starts with "ab"
    // because "ab" equals "ab".
    if (prefix && s.size() > t.size())
        s.resize(t.size());
    if (s == t)
        return 0;
    // Only -1, 0 or 1 come out, ordered by unsigned code point values.
    return std::lexicographical_compare(s.begin(), s.end(), t.begin(), t.end()) ? -1 : 1;
}

bool OracleEndsWith(const CodePoints& self, const CodePoints& text, bool fold)
{
    // A string shorter than the text cannot end with it.
    if (self.size() < text.size())
        return false;
    // Otherwise the compare starts at the string's length minus the text's: "abc" against "bc"
    // starts at 1.
    return OracleCompare(self, self.size() - text.size(), text, -1, false, fold) == 0;
}

bool FitsLatin1(const CodePoints& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned int c) { return c <= 0xFF; });
}

// Characters whose folding differs between case tables, ASCII letters they
// fold to or from, and characters beyond U+FFFF.
const CodePoints kTrickyAlphabet = {
    'a', 'A', 'k', 'K', 's', 'S', 'i', 'I', 'z', '-',
    0x00DF, 0x00E9, 0x00C9, 0x00FF, 0x0178, 0x017F, 0x0130, 0x0131, 0x212A, 0x212B, 0x00C5, 0x00E5,
    0x03A3, 0x03C2, 0x03C3, 0x01C4, 0x01C5, 0x01C6, 0x1E9E, 0x10400, 0x10428, 0x1D400,
};

CodePoints RandomText(std::mt19937& random, const CodePoints& alphabet, int maxLength)
{
    // Lengths run from 0 to maxLength inclusive, and the alphabet must not be empty.
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    CodePoints text(static_cast<std::size_t>(length(random)));
    for (unsigned int& c : text)
        c = alphabet[pick(random)];
    return text;
}

// A text close to the given one: case changed, characters swapped or cut.
CodePoints Variant(std::mt19937& random, CodePoints text, const CodePoints& alphabet)
{
    const auto& reference = unicode_tests::GetUnicodeReference();
    // For each character, draws 0 to 2 upper-case it, 3 to 5 lower-case it, 6 swaps it and 7 to 9
    // keep it, all through the reference tables.
    std::uniform_int_distribution<int> action(0, 9);
    for (unsigned int& c : text) {
        const int a = action(random);
        if (a < 3)
            c = static_cast<unsigned int>(reference.upper[c]);
        else if (a < 6)
            c = static_cast<unsigned int>(reference.lower[c]);
        else if (a == 6)
            c = alphabet[static_cast<std::size_t>(action(random)) % alphabet.size()];
    }
    // One time in ten the last character is dropped, so lengths differ too.
    if (!text.empty() && action(random) == 0)
        text.pop_back();
    return text;
}

// Every operation of the comparing family, for one text kind.
struct ComparisonResults
{
    int compare;
    int compareFrom;
    int compareCounted;
    bool equals;
    bool equalsCounted;
    bool startsWith;
    bool startsWithFrom;
    bool endsWith;
};

template <class Text>
ComparisonResults Run(const IString& self, const Text& text, int from, int count, bool fold)
{
    // Overloads that take a StringPos get the position of `from`; the counted Compare and
    // StartsWith overloads take the character index itself.
    const StringPos at = self.GetPosition(from);
    if (fold) {
        return ComparisonResults{ self.CompareNoCase(text), self.CompareNoCase(text, at),
                                  self.CompareNoCase(text, from, count), self.EqualsNoCase(text),
                                  self.EqualsNoCase(text, at, count), self.StartsWithNoCase(text),
                                  self.StartsWithNoCase(text, from), self.EndsWithNoCase(text) };
    }
    return ComparisonResults{ self.Compare(text), self.Compare(text, at), self.Compare(text, from, count),
                              self.Equals(text), self.Equals(text, at, count), self.StartsWith(text),
                              self.StartsWith(text, from), self.EndsWith(text) };
}

ComparisonResults Oracle(const CodePoints& self, const CodePoints& text, int from, int count, bool fold)
{
    const std::size_t start = static_cast<std::size_t>(from);
    // Mirrors Run field by field: an Equals is its Compare equal to 0, and a StartsWith is a
    // prefix compare equal to 0.
    return ComparisonResults{ OracleCompare(self, 0, text, -1, false, fold),
                              OracleCompare(self, start, text, -1, false, fold),
                              OracleCompare(self, start, text, count, false, fold),
                              OracleCompare(self, 0, text, -1, false, fold) == 0,
                              OracleCompare(self, start, text, count, false, fold) == 0,
                              OracleCompare(self, 0, text, -1, true, fold) == 0,
                              OracleCompare(self, start, text, -1, true, fold) == 0,
                              OracleEndsWith(self, text, fold) };
}

void ExpectSame(const ComparisonResults& actual, const ComparisonResults& expected, const std::string& where)
{
    EXPECT_EQ(actual.compare, expected.compare) << where << " Compare";
    EXPECT_EQ(actual.compareFrom, expected.compareFrom) << where << " Compare from";
    EXPECT_EQ(actual.compareCounted, expected.compareCounted) << where << " Compare from with count";
    EXPECT_EQ(actual.equals, expected.equals) << where << " Equals";
    EXPECT_EQ(actual.equalsCounted, expected.equalsCounted) << where << " Equals from with count";
    EXPECT_EQ(actual.startsWith, expected.startsWith) << where << " StartsWith";
    EXPECT_EQ(actual.startsWithFrom, expected.startsWithFrom) << where << " StartsWith from";
    EXPECT_EQ(actual.endsWith, expected.endsWith) << where << " EndsWith";
}

std::string Describe(const CodePoints& text)
{
    std::string result;
    char buffer[16];
    for (unsigned int c : text) {
        // Each code point in hexadecimal followed by a space, for failure messages.
        std::snprintf(buffer, sizeof(buffer), "%X ", c);
        result += buffer;
    }
    return result;
}

// Checks every comparing operation of self against the text given as a
// UTF-16 pointer, a Latin-1 pointer (when it fits) and a string in every
// encoding that holds it.
void CheckAgainstOracle(const CodePoints& selfText, const CodePoints& text, int from, int count, bool fold)
{
    // The expected results are worked out once, and every encoding of the string must match them
    // for every form of the text.
    const ComparisonResults expected = Oracle(selfText, text, from, count, fold);
    const std::wstring wide = WideText(text);
    const std::string latin1 = Latin1Text(text);
    for (const EncodedString& self : InEveryEncoding(selfText)) {
        const std::string where = self.encodingName + " [" + Describe(selfText) + "] vs [" + Describe(text) +
                                  "] from " + std::to_string(from) + " count " + std::to_string(count) +
                                  (fold ? " folded" : " exact");
        // The tags W, C and S name the argument kind in failure messages: a wide pointer, a narrow
        // pointer or a string.
        ExpectSame(Run(*self.string, wide.c_str(), from, count, fold), expected, where + " W");
        if (FitsLatin1(text))
            ExpectSame(Run(*self.string, latin1.c_str(), from, count, fold), expected, where + " C");
        for (const EncodedString& other : InEveryEncoding(text))
            ExpectSame(Run(*self.string, other.string.Get(), from, count, fold), expected,
                       where + " S " + other.encodingName);
    }
}

} // namespace

TEST(StringComparisonTest, CaseInsensitiveOperationsFoldThroughTheLowerCaseTable)
{
    std::mt19937 random(20261214);
    for (int round = 0; round < 250; ++round) {
        const CodePoints self = RandomText(random, kTrickyAlphabet, 7);
        // Every third round draws an independent text; the other rounds use a variant of the
        // string itself, so matches when case is ignored come often.
        const CodePoints text = round % 3 == 0 ? RandomText(random, kTrickyAlphabet, 7)
                                               : Variant(random, self, kTrickyAlphabet);
        // `from` runs up to the string's length inclusive, so an empty remainder is tested. The
        // count runs from -1 to 3, where -1 means no limit.
        const int from = static_cast<int>(random() % (self.size() + 1));
        const int count = static_cast<int>(random() % 5) - 1;
        CheckAgainstOracle(self, text, from, count, true);
    }
}

TEST(StringComparisonTest, ExactOperationsCompareCodePointsInOrder)
{
    std::mt19937 random(4711);
    const CodePoints alphabet = { 'a', 'b', 'B', 0x00E9, 0xD7FF, 0xE000, 0xFFFD, 0x10000, 0x1F600, 0x10FFFF };
    for (int round = 0; round < 250; ++round) {
        const CodePoints self = RandomText(random, alphabet, 6);
        CodePoints text = round % 2 == 0 ? RandomText(random, alphabet, 6) : self;
        // Odd rounds cut a copy of the string to a random length below its own, so the text is a
        // proper prefix and StartsWith must hold.
        if (round % 2 == 1 && !text.empty())
            text.resize(random() % text.size());
        const int from = static_cast<int>(random() % (self.size() + 1));
        const int count = static_cast<int>(random() % 5) - 1;
        CheckAgainstOracle(self, text, from, count, false);
    }
}

TEST(StringComparisonTest, FoldingFollowsTheTableNotTheSystemsOrdinalRules)
{
    struct Case
    {
        CodePoints self;
        CodePoints text;
        bool equalNoCase;
    };
    // Each expectation follows the lower-case table alone: two texts are equal ignoring case only
    // when their lower-case mappings are equal.
    const Case cases[] = {
        { { 0x212A }, { 'k' }, true },           // KELVIN SIGN folds to k
        { { 'K' }, { 0x212A }, true },
        { { 0x017F }, { 's' }, false },          // LONG S has no lower-case mapping
        { { 0x017F }, { 'S' }, false },
        { { 0x0130 }, { 'i' }, true },           // I WITH DOT ABOVE folds to i
        { { 0x0130 }, { 'I' }, true },
        { { 0x0131 }, { 'i' }, false },          // DOTLESS i folds to itself
        { { 0x03C2 }, { 0x03C3 }, false },       // final sigma is no capital
        { { 0x03A3 }, { 0x03C2 }, false },
        { { 0x03A3 }, { 0x03C3 }, true },
        { { 0x00DF }, { 0x1E9E }, false },       // capital sharp s came after the tables
        { { 0x10400 }, { 0x10428 }, true },      // beyond U+FFFF
        { { 0x01C4 }, { 0x01C5 }, true },
    };
    for (const Case& c : cases) {
        for (const EncodedString& self : InEveryEncoding(c.self)) {
            const std::wstring wide = WideText(c.text);
            EXPECT_EQ(self.string->EqualsNoCase(wide.c_str()), c.equalNoCase)
                << self.encodingName << " " << Describe(c.self) << "vs " << Describe(c.text);
            EXPECT_EQ(self.string->CompareNoCase(wide.c_str()) == 0, c.equalNoCase) << self.encodingName;
            // Every pair differs in its code points, so an exact Equals never holds.
            EXPECT_FALSE(self.string->Equals(wide.c_str())) << self.encodingName;
        }
    }
}

TEST(StringComparisonTest, EdgeCasesInEveryEncoding)
{
    struct Case
    {
        const char* self;
        const char* text;
        int from;
        int count;
        int compare;
    };
    const Case cases[] = {
        { "abc", "abd", 0, -1, -1 }, { "abd", "abc", 0, -1, 1 },   { "ab", "abc", 0, -1, -1 },
        { "abc", "ab", 0, -1, 1 },   { "abc", "abc", 0, -1, 0 },   { "abcdef", "def", 3, -1, 0 },
        { "abcdef", "dexyz", 3, 2, 0 }, { "abcX", "abcY", 0, 3, 0 }, { "abcX", "abcY", 0, 4, -1 },
        { "", "", 0, -1, 0 },        { "", "a", 0, -1, -1 },       { "a", "", 0, -1, 1 },
        { "abc", "", 3, -1, 0 },     { "abc", "x", 0, 0, 0 },      { "ab", "abc", 0, 5, -1 },
    };
    for (const Case& c : cases) {
        // The string is built from the narrow text's code points in every encoding.
        for (const EncodedString& self : InEveryEncoding(CharsOf(*String(c.self)))) {
            const IString& s = *self.string;
            const std::string where = self.encodingName + " '" + c.self + "' vs '" + c.text + "'";
            EXPECT_EQ(s.Compare(c.text, c.from, c.count), c.compare) << where;
            // The String overload takes a StringPos, so the index is turned into a position first.
            EXPECT_EQ(s.Compare(String(c.text).Get(), s.GetPosition(c.from), c.count), c.compare) << where;
            EXPECT_EQ(s.Equals(c.text, c.from, c.count), c.compare == 0) << where;
        }
    }
    String abc("abc");
    // "bc" starts at index 1 of "abc"; an empty text is a prefix and a suffix of any string.
    EXPECT_TRUE(abc->StartsWith("bc", 1));
    EXPECT_TRUE(abc->StartsWith(""));
    EXPECT_FALSE(String("ab")->StartsWith("abc"));
    EXPECT_TRUE(abc->EndsWith("bc"));
    EXPECT_FALSE(String("c")->EndsWith("bc"));
    EXPECT_TRUE(abc->EndsWith(""));
    EXPECT_TRUE(String("ABC")->EqualsNoCase(L"abc"));
    EXPECT_FALSE(String("ABC")->Equals(L"abc"));
}

TEST(StringComparisonTest, CodePointsAboveTheSignedRangeCompareGreater)
{
    // 0x80000000 is above the signed int range; it comparing greater than 0x7FFFFFFF shows code
    // points are compared as unsigned.
    const unsigned int high[] = { 0x80000000u, 0 };
    const unsigned int low[] = { 0x7FFFFFFFu, 0 };
    String highString(high);
    String lowString(low);
    EXPECT_EQ(highString->Compare(lowString.Get()), 1);
    EXPECT_EQ(lowString->Compare(highString.Get()), -1);
    EXPECT_EQ(highString->Compare(L"a"), 1);
    // A value this high is not in the table, so it folds to itself and stays greater than "A".
    EXPECT_EQ(highString->CompareNoCase(L"A"), 1);
    EXPECT_TRUE(highString->EqualsNoCase(highString.Get()));
}

TEST(StringComparisonTest, InvalidUnitsAreSkippedAsTheDecoderSkipsThem)
{
    // A lone surrogate and a stray UTF-8 byte are no code points: the text
    // reads as "ab", whatever its bytes.
    const wchar_t loneSurrogate[] = { L'a', 0xD800, L'b', 0 };
    String wide(loneSurrogate);
    // The lone surrogate counts as no character, so the length is 2.
    EXPECT_EQ(wide->GetLength(), 2);
    EXPECT_TRUE(wide->Equals(L"ab"));
    EXPECT_TRUE(wide->Equals("ab"));
    EXPECT_TRUE(String(L"ab")->Equals(wide.Get()));
    // Hashing skips the unit too, so the hash equals that of "ab".
    EXPECT_EQ(wide->GetHashCode(), String("ab")->GetHashCode());

    // 0xFF never appears in valid UTF-8, so the decoder skips it.
    const unsigned char strayByte[] = { 'a', 0xFF, 'b', 0 };
    String utf8(NewObject<CUTF8String>(strayByte, -1, -1, kStringBorrow));
    EXPECT_TRUE(utf8->Equals(L"ab"));
    EXPECT_TRUE(utf8->EqualsNoCase(L"AB"));
    EXPECT_TRUE(utf8->EndsWith("b"));
    EXPECT_EQ(utf8->Compare(wide.Get()), 0);
}

TEST(StringComparisonTest, HashIsTheSameForTheSameCodePointsInEveryEncoding)
{
    auto expectedHash = [](const CodePoints& text) {
        unsigned int h = 0;
        for (unsigned int c : text)
            h = (c ^ (h >> 2) ^ (h << 3)) & 0x7fffffff;
        return static_cast<int>(h);
    };
    for (const EncodedString& a : InEveryEncoding({ 'a' }))
        EXPECT_EQ(a.string->GetHashCode(), 97) << a.encodingName;
    for (const EncodedString& ab : InEveryEncoding({ 'a', 'b' }))
        EXPECT_EQ(ab.string->GetHashCode(), 882) << ab.encodingName;
    for (const EncodedString& empty : InEveryEncoding({}))
        EXPECT_EQ(empty.string->GetHashCode(), 0) << empty.encodingName;

    std::mt19937 random(99);
    const CodePoints alphabet = { 'a', 'Z', 0x00E9, 0x20AC, 0xFFFD, 0x1F600, 0x10FFFF };
    for (int round = 0; round < 100; ++round) {
        const CodePoints text = RandomText(random, alphabet, 40);
        for (const EncodedString& string : InEveryEncoding(text))
            EXPECT_EQ(string.string->GetHashCode(), expectedHash(text)) << string.encodingName;
    }
    // Case matters to the hash: "ab" and "AB" hash differently.
    EXPECT_NE(String("ab")->GetHashCode(), String("AB")->GetHashCode());
    const unsigned int high[] = { 0xFFFFFFFFu, 'a', 0 };
    // The 31-bit mask keeps the hash nonnegative even for a unit of 0xFFFFFFFF.
    EXPECT_EQ(String(high)->GetHashCode(), expectedHash({ 0xFFFFFFFFu, 'a' }));
    EXPECT_GE(String(high)->GetHashCode(), 0);
}

// Long texts are hashed in blocks side by side; every length up to past two
// of the largest blocks, and slices that start off the units' alignment,
// must give the serial formula's value bit for bit.
TEST(StringComparisonTest, HashOfEveryLengthIsTheSerialFormulasValue)
{
    auto serialHash = [](const CodePoints& text) {
        unsigned int h = 0;
        for (unsigned int c : text)
            h = (c ^ (h >> 2) ^ (h << 3)) & 0x7fffffff;
        return static_cast<int>(h);
    };
    struct Alphabet
    {
        const char* name;
        CodePoints codePoints;
    };
    const Alphabet alphabets[] = {
        { "ASCII", { 'a', 'Z', '0', ' ', 0x7F, 0x01 } },
        { "Latin-1", { 'a', 0x80, 0xE9, 0xFF, 0x7F } },
        { "BMP", { 'a', 0xE9, 0x20AC, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF } },
        { "with supplementary planes", { 'a', 0xE9, 0x20AC, 0x10000, 0x1F600, 0x10FFFF } },
    };
    std::mt19937 random(1415);
    for (const Alphabet& alphabet : alphabets) {
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.codePoints.size() - 1);
        for (int length = 0; length <= 1200; ++length) {
            CodePoints text(static_cast<std::size_t>(length));
            for (unsigned int& c : text)
                c = alphabet.codePoints[pick(random)];
            const int expected = serialHash(text);
            // The slice leaves out the first code point, so its expected hash is that of the text
            // without its first element.
            const CodePoints tail(text.begin() + (length > 0 ? 1 : 0), text.end());
            for (const EncodedString& string : InEveryEncoding(text)) {
                ASSERT_EQ(string.string->GetHashCode(), expected)
                    << string.encodingName << ", " << alphabet.name << ", length " << length;
                // The slice's data begins one character into the parent's bytes, not at the start
                // of its buffer.
                const String slice = string.string->Substring(length > 0 ? 1 : 0, length);
                ASSERT_EQ(slice->GetHashCode(), serialHash(tail))
                    << string.encodingName << " slice, " << alphabet.name << ", length " << length;
            }
        }
    }
    // UTF-32 units take any 32-bit value; bit 31 never reaches the hash.
    for (int length = 0; length <= 1200; ++length) {
        CodePoints units(static_cast<std::size_t>(length));
        for (unsigned int& unit : units)
            unit = static_cast<unsigned int>(random()) | 1u;
        // The byte length 4 * length and the character count are both given, so the string holds
        // exactly these units.
        const String string(NewObject<CString>(units.data(), 4 * length, length, false, GetUTF32Encoding(),
                                               kStringCopy));
        ASSERT_EQ(string->GetHashCode(), serialHash(units)) << "UTF-32, length " << length;
    }
}

TEST(StringComparisonTest, CollationGoesThroughTheRuntimeLibrary)
{
    String abc("abc");
    EXPECT_LT(abc->Collate(L"abd"), 0);
    EXPECT_GT(abc->Collate("abb"), 0);
    EXPECT_EQ(abc->Collate(String(L"abc").Get()), 0);
    // A null narrow text collates as an empty one, matching wcscoll of "abc" against "".
    EXPECT_EQ(abc->Collate(static_cast<const char*>(nullptr)), std::wcscoll(L"abc", L""));
    EXPECT_EQ(abc->CollateNoCase(L"ABC"), 0);
    EXPECT_EQ(abc->CollateNoCase("ABC"), 0);
    // Here the result equals wcscoll of both texts in lower case.
    EXPECT_EQ(String("ABD")->CollateNoCase(String("abc").Get()), std::wcscoll(L"abd", L"abc"));
    EXPECT_GT(abc->CollateNoCase(static_cast<const wchar_t*>(nullptr)), 0);
    // The C run-time reads terminated texts: everything after U+0000 is unseen.
    const wchar_t withNul[] = { L'a', L'b', 0, L'z' };
    // The explicit length keeps the NUL and the 'z': four characters. Collate stops at the NUL and
    // sees "ab", while Compare reads all four code points and ranks the string above "ab".
    String cut = MakeWString(withNul, 4);
    EXPECT_EQ(cut->GetLength(), 4);
    EXPECT_EQ(cut->Collate(L"ab"), 0);
    EXPECT_EQ(cut->Compare(L"ab"), 1);
}

TEST(StringComparisonTest, CompareToOrdersStringsByCodePointsAndOtherObjectsByClass)
{
    P<IString> b = String("b").GetPointer();
    P<IString> a = String(L"a").GetPointer();
    EXPECT_EQ(b->CompareTo(a.Get()), 1);
    EXPECT_EQ(a->CompareTo(b.Get()), -1);
    EXPECT_EQ(a->CompareTo(String("a").Get()), 0);

    P<CObject> object = NewObject<CObject>();
    // A string ranks against an object of another class in one direction or the other, but every
    // string must rank the same way.
    const int order = a->CompareTo(object.Get());
    EXPECT_TRUE(order == -1 || order == 1);
    EXPECT_EQ(b->CompareTo(object.Get()), order);
    // A null object ranks below any string.
    EXPECT_EQ(a->CompareTo(nullptr), 1);
}

TEST(StringComparisonTest, HandlesCompareByCodePoints)
{
    EXPECT_TRUE(String("abc") == String(L"abc"));
    EXPECT_TRUE(String("abc") != String(L"abC"));
    EXPECT_TRUE(String("abc") < String(L"abd"));
    EXPECT_FALSE(String("abd") < String(L"abc"));
    // A null string equals a default-built handle.
    EXPECT_TRUE(String(null) == String());
    String path(L"C:\\folder");
    // Index 3 of "C:\folder" is the 'f', and the exact StartsWith minds case.
    EXPECT_TRUE(path.StartsWith("folder", path->GetPosition(3)));
    EXPECT_FALSE(path.StartsWith("Folder", path->GetPosition(3)));
}

} // namespace vemo_test

namespace vemo_test {

using namespace vemo;

TEST(StringCaseMappingTest, MapsThroughTheTablesAndReturnsItselfWhenNothingChanges)
{
    struct Case
    {
        CodePoints text;
        CodePoints lower;
        CodePoints upper;
    };
    const Case cases[] = {
        { { 'A', 'B', 'c' }, { 'a', 'b', 'c' }, { 'A', 'B', 'C' } },
        { { 0x0130, 'x' }, { 'i', 'x' }, { 0x0130, 'X' } },
        { { 0x00C9, 0x00E9 }, { 0x00E9, 0x00E9 }, { 0x00C9, 0x00C9 } },
        { { 0x03A3, 0x03C2 }, { 0x03C3, 0x03C2 }, { 0x03A3, 0x03A3 } },
        { { 0x10400, 'q' }, { 0x10428, 'q' }, { 0x10400, 'Q' } },
        { { 0x00DF, 0x212A }, { 0x00DF, 'k' }, { 0x00DF, 0x212A } },
    };
    for (const Case& c : cases) {
        for (const EncodedString& s : InEveryEncoding(c.text)) {
            for (bool upper : { false, true }) {
                const CodePoints& expected = upper ? c.upper : c.lower;
                // Encodings that cannot hold every expected character are skipped here; the next
                // test covers them.
                if (!HoldsAll(*s.string->GetEncoding(), expected))
                    continue;
                P<IString> mapped = upper ? s.string->ToUpper() : s.string->ToLower();
                const std::string where = s.encodingName + (upper ? " upper " : " lower ") + std::to_string(c.text[0]);
                EXPECT_EQ(CharsOf(*mapped), expected) << where;
                EXPECT_EQ(mapped->GetEncodingId(), s.string->GetEncodingId()) << where;
                // The mapping returns the very same object exactly when nothing changes.
                EXPECT_EQ(mapped.Get() == s.string.Get(), expected == c.text) << where;
                EXPECT_EQ(BytesOf(*mapped), EncodeAll(*s.string->GetEncoding(), expected)) << where;
                EXPECT_TRUE(mapped->IsNullTerminated()) << where;
            }
        }
    }
    String empty;
    // Empty and null strings map to themselves, and "abc" is already lower case.
    EXPECT_EQ(String(empty->ToUpper()).Get(), empty.Get());
    String nullString(null);
    EXPECT_EQ(String(nullString->ToLower()).Get(), nullString.Get());
    String lower("abc");
    EXPECT_EQ(lower.ToLower().Get(), lower.Get());
}

TEST(StringCaseMappingTest, AMappingTheEncodingCannotHoldKeepsTheOriginal)
{
    // U+00FF maps to U+0178 in upper case, beyond Latin-1 and the default
    // code page: the character stays, the others change, the count holds.
    for (const EncodedString& s : InEveryEncoding({ 0x00FF, 'a' })) {
        P<IString> upper = s.string->ToUpper();
        const bool holds = HoldsAll(*s.string->GetEncoding(), { 0x0178 });
        EXPECT_EQ(CharsOf(*upper), (CodePoints{ holds ? 0x0178u : 0x00FFu, 'A' })) << s.encodingName;
        EXPECT_EQ(upper->GetLength(), 2) << s.encodingName;
        EXPECT_EQ(upper->GetEncodingId(), s.string->GetEncodingId()) << s.encodingName;
    }
    String onlyY(MakeLatin1String("\xFF"));
    // A lone ÿ in Latin-1 has nothing the encoding can hold to map to, so the same object comes
    // back.
    EXPECT_EQ(String(onlyY->ToUpper()).Get(), onlyY.Get());
}

} // namespace vemo_test
