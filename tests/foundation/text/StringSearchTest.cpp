// Searching, counting and tokenizing, in every encoding and for every kind
// of argument.
#include "foundation/text/Latin1CharEncoding.h"
#include "foundation/text/StringObject.h"
#include "foundation/text/TextArguments.h"
#include "foundation/text/UTF16CharEncoding.h"
#include "foundation/text/UTF32CharEncoding.h"
#include "foundation/text/UTF8CharEncoding.h"
#include "tests/foundation/text/StringTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace vemo_test {

using namespace vemo;

namespace {

// Each value selects which IString method RunAllForms calls and which argument forms it builds;
// only the list and set values report which item or character matched.
enum class Op
{
    kFind,
    kFindNoCase,
    kFindChar,
    kFindCharNoCase,
    kFindLast,
    kFindLastNoCase,
    kFindLastChar,
    kFindLastCharNoCase,
    kFindAnyList,
    kFindAnyListNoCase,
    kFindAnySet,
    kFindAnySetNoCase,
    kFindLastAnyList,
    kFindLastAnySet,
};

// One expected result, with every index counted in code points of `self` before any prefix is
// added; `expectedWhich` is -1 for operations that report no item and for a list or set search
// that finds nothing.
struct SearchCase
{
    Op op;
    const char* self;
    // The text, the code point (first character), or the list items
    // separated by '|' (an empty item as "||"), or the set's characters.
    const char* argument;
    // A code-point index, or -1 for the none position.
    int from;
    // The code-point index of the expected match, or -1 when nothing should be found.
    int expectedIndex;
    int expectedWhich;
};

// Splits on '|' and keeps empty items, so "x||d" gives {"x", "", "d"} and "" gives one empty item,
// because the terminator also closes the current item.
std::vector<std::string> Items(const char* argument)
{
    std::vector<std::string> items;
    std::string current;
    for (const char* p = argument;; ++p) {
        if (*p == '|' || *p == 0) {
            items.push_back(current);
            current.clear();
            if (*p == 0)
                return items;
        } else {
            current.push_back(*p);
        }
    }
}

// The result of one case, with the argument given as a UTF-16 text, a
// Latin-1 text and a string in the encoding of `other`.
struct Found
{
    StringPos position;
    // Stays -1 for the text and code-point forms, which have no item to report.
    int which;
};

// Any operation other than the first three falls to FindLastNoCase, so callers pass only the four
// text operations.
template <class Text>
Found RunText(Op op, const IString& s, const Text& text, StringPos from)
{
    switch (op) {
    case Op::kFind:
        return { s.Find(text, from), -1 };
    case Op::kFindNoCase:
        return { s.FindNoCase(text, from), -1 };
    case Op::kFindLast:
        return { s.FindLast(text, from), -1 };
    default:
        return { s.FindLastNoCase(text, from), -1 };
    }
}

template <class List>
Found RunList(Op op, const IString& s, const List& list, StringPos from)
{
    // Starts at -2, a value no case expects, so a method that never writes `which` fails the check
    // instead of passing by chance.
    int which = -2;
    StringPos position = op == Op::kFindAnyList         ? s.FindAny(list, from, &which)
                         : op == Op::kFindAnyListNoCase ? s.FindAnyNoCase(list, from, &which)
                                                        : s.FindLastAny(list, from, &which);
    return { position, which };
}

template <class Set>
Found RunSet(Op op, const IString& s, const Set& set, StringPos from)
{
    // Starts at -2 for the same reason as in RunList, so an unwritten `which` cannot match.
    int which = -2;
    StringPos position = op == Op::kFindAnySet         ? s.FindAny(set, from, &which)
                         : op == Op::kFindAnySetNoCase ? s.FindAnyNoCase(set, from, &which)
                                                       : s.FindLastAny(set, from, &which);
    return { position, which };
}

// Every argument form of the case's operation, each result labelled.
std::vector<std::pair<std::string, Found>> RunAllForms(const SearchCase& c, const IString& s, StringPos from)
{
    std::vector<std::pair<std::string, Found>> results;
    // The argument decoded into code points; the single-character operations use only its first
    // code point.
    const CodePoints argument = CharsOf(*String(c.argument));
    const std::wstring wide = WideText(argument);
    switch (c.op) {
    case Op::kFind:
    case Op::kFindNoCase:
    case Op::kFindLast:
    case Op::kFindLastNoCase:
        // "W" is the UTF-16 wide text, "C" the char text as written, and "S" a string in each
        // encoding that can hold every code point of the argument.
        results.emplace_back("W", RunText(c.op, s, wide.c_str(), from));
        results.emplace_back("C", RunText(c.op, s, c.argument, from));
        for (const EncodedString& other : InEveryEncoding(argument))
            results.emplace_back("S " + other.encodingName, RunText(c.op, s, other.string.Get(), from));
        break;
    case Op::kFindChar:
        results.emplace_back("cp", Found{ s.FindChar(argument[0], from), -1 });
        break;
    case Op::kFindCharNoCase:
        results.emplace_back("cp", Found{ s.FindCharNoCase(argument[0], from), -1 });
        break;
    case Op::kFindLastChar:
        results.emplace_back("cp", Found{ s.FindLastChar(argument[0], from), -1 });
        break;
    case Op::kFindLastCharNoCase:
        results.emplace_back("cp", Found{ s.FindLastCharNoCase(argument[0], from), -1 });
        break;
    case Op::kFindAnyList:
    case Op::kFindAnyListNoCase:
    case Op::kFindLastAnyList: {
        // The owning vectors are filled completely before any pointer is taken, because growing
        // them could move the wide and narrow strings and leave earlier c_str() pointers dangling.
        const std::vector<std::string> items = Items(c.argument);
        std::vector<std::wstring> wideItems;
        std::vector<String> stringItems;
        for (const std::string& item : items) {
            wideItems.push_back(WideText(CharsOf(*String(item.c_str()))));
            stringItems.push_back(MakeLatin1String(item.c_str()));
        }
        std::vector<const wchar_t*> widePointers;
        std::vector<const char*> narrowPointers;
        std::vector<const IString*> stringPointers;
        for (std::size_t i = 0; i < items.size(); ++i) {
            widePointers.push_back(wideItems[i].c_str());
            narrowPointers.push_back(items[i].c_str());
            stringPointers.push_back(stringItems[i].Get());
        }
        // These pointer arrays end without a null pointer, so the item count is passed explicitly.
        const int count = static_cast<int>(items.size());
        results.emplace_back("list W", RunList(c.op, s, TextList<const wchar_t*>{ widePointers.data(), count }, from));
        results.emplace_back("list C", RunList(c.op, s, TextList<const char*>{ narrowPointers.data(), count }, from));
        results.emplace_back("list S",
                             RunList(c.op, s, TextList<const IString*>{ stringPointers.data(), count }, from));
        break;
    }
    default: {
        // A trailing 0 ends the code-point set, as the wide and char sets end at their strings'
        // terminators when given a length of -1.
        CodePoints units(argument);
        units.push_back(0);
        results.emplace_back("set W", RunSet(c.op, s, CharSet<wchar_t>{ wide.c_str(), -1 }, from));
        results.emplace_back("set C", RunSet(c.op, s, CharSet<char>{ c.argument, -1 }, from));
        results.emplace_back("set U", RunSet(c.op, s, CharSet<unsigned int>{ units.data(), -1 }, from));
        break;
    }
    }
    return results;
}

// The byte offset of a code-point index is the encoded size of everything before it; for example,
// in UTF-8, text {0xE9, 'a'} at index 2 gives 2 + 1 = 3.
int ByteOffsetIn(const P<ICharEncoding>& encoding, const CodePoints& text, int index)
{
    return static_cast<int>(EncodeAll(*encoding, CodePoints(text.begin(), text.begin() + index)).size());
}

} // namespace

TEST(StringSearchTest, EdgeCasesInEveryEncodingWithExactPositions)
{
    // The cases pin down the boundary rules: an empty text matches at the start, and a none start
    // means the end (index 3 in "abc"). FindLast from 4 still finds "bc" at 4, so the start is the
    // last allowed match start. On a tie ("bc|b" at 1) the earlier item wins with which 0. An
    // empty list item matches at the start ("x||d" from 1 gives 1, which 1). For a set, which is
    // the index in the set of the matching character.
    const SearchCase cases[] = {
        { Op::kFind, "abcabc", "bc", 0, 1, -1 },
        { Op::kFind, "abcabc", "bc", 2, 4, -1 },
        { Op::kFind, "abcabc", "x", 0, -1, -1 },
        { Op::kFind, "abcabc", "", 2, 2, -1 },
        { Op::kFind, "abcabc", "abcabcd", 0, -1, -1 },
        { Op::kFind, "abcabc", "bcx", 3, -1, -1 },
        { Op::kFind, "aab", "ab", 0, 1, -1 },
        { Op::kFind, "abc", "", -1, 3, -1 },
        { Op::kFindNoCase, "ABC", "bc", 0, 1, -1 },
        { Op::kFind, "ABC", "bc", 0, -1, -1 },
        { Op::kFindNoCase, "xAbAB", "ab", 2, 3, -1 },
        { Op::kFindChar, "abca", "a", 1, 3, -1 },
        { Op::kFindChar, "abca", "x", 0, -1, -1 },
        { Op::kFindCharNoCase, "xyZ", "z", 0, 2, -1 },
        { Op::kFindLast, "abcabc", "bc", -1, 4, -1 },
        { Op::kFindLast, "abcabc", "bc", 3, 1, -1 },
        { Op::kFindLast, "abcabc", "bc", 4, 4, -1 },
        { Op::kFindLast, "abc", "abcd", -1, -1, -1 },
        { Op::kFindLast, "abc", "", -1, 3, -1 },
        { Op::kFindLast, "abc", "", 1, 1, -1 },
        { Op::kFindLast, "aaaa", "aa", -1, 2, -1 },
        { Op::kFindLastNoCase, "abABx", "AB", -1, 2, -1 },
        { Op::kFindLastChar, "abca", "a", -1, 3, -1 },
        { Op::kFindLastChar, "abca", "a", 2, 0, -1 },
        { Op::kFindLastChar, "abca", "a", 4, 3, -1 },
        { Op::kFindLastChar, "abca", "x", -1, -1, -1 },
        { Op::kFindLastCharNoCase, "Abca", "A", 2, 0, -1 },
        { Op::kFindAnyList, "abcd", "cd|b", 0, 1, 1 },
        { Op::kFindAnyList, "abcd", "bc|b", 0, 1, 0 },
        { Op::kFindAnyList, "abcd", "x|y", 0, -1, -1 },
        { Op::kFindAnyList, "abcd", "x||d", 1, 1, 1 },
        { Op::kFindAnyListNoCase, "aBCd", "xx|bc", 0, 1, 1 },
        { Op::kFindLastAnyList, "abcabc", "a|bc", -1, 4, 1 },
        { Op::kFindLastAnyList, "abcabc", "bc|b", -1, 4, 0 },
        { Op::kFindAnySet, "bab", "xa", 0, 1, 1 },
        { Op::kFindAnySet, "bab", "bab", 1, 1, 1 },
        { Op::kFindAnySet, "bab", "xyz", 0, -1, -1 },
        { Op::kFindAnySet, "bab", "", 0, -1, -1 },
        { Op::kFindAnySetNoCase, "xyZ", "Bz", 0, 2, 1 },
        { Op::kFindLastAnySet, "abcb", "cb", -1, 3, 1 },
        { Op::kFindLastAnySet, "abcb", "ca", 1, 0, 1 },
    };
    // Prefixes of several byte widths move every index and byte offset.
    const CodePoints prefixes[] = { {}, { 0xE9 }, { 0x20AC, 0x1F600 } };
    // Each case runs with every prefix, in every encoding that holds the whole text, and through
    // every argument form of its operation.
    for (const SearchCase& c : cases) {
        for (const CodePoints& prefix : prefixes) {
            CodePoints text = prefix;
            const CodePoints own = CharsOf(*String(c.self));
            text.insert(text.end(), own.begin(), own.end());
            // The prefix length in code points; with prefix {0x20AC, 0x1F600} the shift is 2, so a
            // match expected at 1 is expected at 3.
            const int shift = static_cast<int>(prefix.size());
            for (const P<ICharEncoding>& encoding : AllEncodings()) {
                // Latin-1 cannot hold the non-empty prefixes, so those combinations are skipped
                // rather than encoded lossily.
                if (!HoldsAll(*encoding, text))
                    continue;
                const String s = StringIn(encoding, text);
                // A real start goes through GetPosition so that its byte offset is consistent with
                // the encoding; -1 stays the none position and is not shifted.
                const StringPos from = c.from == -1 ? kNonePosition : s->GetPosition(c.from + shift);
                const int index = c.expectedIndex == -1 ? -1 : c.expectedIndex + shift;
                const StringPos expected =
                    index == -1 ? kNonePosition : StringPos{ index, ByteOffsetIn(encoding, text, index) };
                for (const auto& result : RunAllForms(c, *s, from)) {
                    const std::string where = std::string(encoding->GetName()) + " '" + c.self + "' '" +
                                              c.argument + "' from " + std::to_string(c.from) + " prefix " +
                                              std::to_string(shift) + " " + result.first;
                    EXPECT_EQ(result.second.position.charIndex, expected.charIndex) << where;
                    EXPECT_EQ(result.second.position.byteOffset, expected.byteOffset) << where;
                    EXPECT_EQ(result.second.which, c.expectedWhich) << where;
                }
            }
        }
    }
}

TEST(StringSearchTest, IndexFormsAreThePositionFormsAtThatIndex)
{
    // Index 5 sits at byte offset 12 here, the UTF-16 size of the five code points before it (2 +
    // 2 + 4 + 2 + 2).
    String s(L"a\u00e9\U0001F600a\u00e9\U0001F600");
    // The index overload must give the same position, byte offset included, as the overload given
    // GetPosition of that index.
    EXPECT_EQ(s->Find(L"\u00e9", 2), s->Find(L"\u00e9", s->GetPosition(2)));
    EXPECT_EQ(s->Find(L"\u00e9", 2).charIndex, 4);
    EXPECT_EQ(s->FindLast("a", 2), s->FindLast("a", s->GetPosition(2)));
    EXPECT_EQ(s->FindChar(0x1F600, 3).charIndex, 5);
    EXPECT_EQ(s->FindLastChar(0x1F600).byteOffset, 12);
    const unsigned int smile[] = { 0x1F600, 0 };
    EXPECT_EQ(s->FindAny(CharSet<unsigned int>{ smile, -1 }, 3).charIndex, 5);
    EXPECT_EQ(s->Find(L"a"), kStartPosition);
    EXPECT_TRUE(s->FindLast(L"x").IsNone());
}

TEST(StringSearchTest, FindAgreesWithTheStandardLibraryOnRandomText)
{
    // A fixed seed makes every failing round reproducible.
    std::mt19937 random(8);
    // Every letter is in the Basic Multilingual Plane, so a std::wstring index equals a code-point
    // index and the standard library results compare directly.
    const CodePoints alphabet = { 'a', 'b', 'A', 0x00E9, 0x0416, 0xFF21 };
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    auto randomText = [&](int maxLength) {
        // Lengths run from 0 to maxLength inclusive, so empty texts occur.
        CodePoints text(random() % static_cast<unsigned int>(maxLength + 1));
        for (unsigned int& c : text)
            c = alphabet[pick(random)];
        return text;
    };
    for (int round = 0; round < 400; ++round) {
        const CodePoints haystack = randomText(40);
        const CodePoints needle = randomText(round % 2 == 0 ? 2 : 4);
        const std::wstring wideHaystack = WideText(haystack);
        const std::wstring wideNeedle = WideText(needle);
        // The start runs from 0 to the haystack size inclusive, covering a start at the very end.
        const std::size_t start = random() % (haystack.size() + 1);
        const std::size_t expectedFirst = std::wstring_view(wideHaystack).find(wideNeedle, start);
        // rfind accepts a match that starts at `start` itself, which is the rule the FindLast
        // cases above expect.
        const std::size_t expectedLast = std::wstring_view(wideHaystack).rfind(wideNeedle, start);
        const int first = expectedFirst == std::wstring_view::npos ? -1 : static_cast<int>(expectedFirst);
        const int last = expectedLast == std::wstring_view::npos ? -1 : static_cast<int>(expectedLast);
        // Encodings that cannot hold the haystack, such as Latin-1 once 0x0416 appears, are left
        // out by InEveryEncoding.
        for (const EncodedString& s : InEveryEncoding(haystack)) {
            const int from = static_cast<int>(start);
            EXPECT_EQ(s.string->Find(wideNeedle.c_str(), from).charIndex, first) << s.encodingName;
            EXPECT_EQ(s.string->FindLast(wideNeedle.c_str(), from).charIndex, last) << s.encodingName;
            for (const EncodedString& n : InEveryEncoding(needle)) {
                EXPECT_EQ(s.string->Find(n.string.Get(), from).charIndex, first)
                    << s.encodingName << " in " << n.encodingName;
            }
        }
    }
}

namespace {

// A string whose bytes start at a chosen distance from a 16-byte boundary,
// so that searches meet their text at every alignment. Further code points
// follow its bytes in memory without belonging to it: a search that read
// past the string's end would find them.
class CPlacedText
{
public:
    // The storage gets 32 spare bytes: up to 15 to reach a 16-byte boundary plus a misalignment of
    // up to 15. The string borrows these bytes, so copying is deleted, because a copy would point
    // into the original's storage. m_string is declared after m_storage, so it is destroyed before
    // the bytes it borrows.
    CPlacedText(const P<ICharEncoding>& encoding, const CodePoints& codePoints, std::size_t misalignment,
                const CodePoints& beyond = {})
        : m_bytes(EncodeAll(*encoding, codePoints))
    {
        const Bytes beyondBytes = EncodeAll(*encoding, beyond);
        m_storage.resize(m_bytes.size() + beyondBytes.size() + 32);
        const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(m_storage.data());
        unsigned char* start = m_storage.data() + (16 - base % 16) % 16 + misalignment;
        std::memcpy(start, m_bytes.data(), m_bytes.size());
        std::memcpy(start + m_bytes.size(), beyondBytes.data(), beyondBytes.size());
        m_string = String(NewObject<CString>(start, static_cast<int>(m_bytes.size()), -1, false, encoding,
                                             kStringBorrow));
    }
    CPlacedText(const CPlacedText&) = delete;
    CPlacedText& operator=(const CPlacedText&) = delete;

    const String& Get() const { return m_string; }

private:
    Bytes m_bytes;
    Bytes m_storage;
    String m_string;
};

} // namespace

TEST(StringSearchTest, FindMeetsEveryMatchAtEveryAlignmentAndStart)
{
    // Two letters make matches, near misses (first and last unit right,
    // a middle one wrong) and overlapping candidates frequent; lengths reach
    // past the 16 bytes that are looked at together.
    std::mt19937 random(31);
    auto randomText = [&](std::size_t length) {
        CodePoints text(length);
        for (unsigned int& c : text)
            c = random() % 4 == 0 ? 'b' : 'a';
        return text;
    };
    const std::vector<P<ICharEncoding>> plainEncodings = { GetLatin1Encoding(), GetUTF8Encoding(),
                                                           GetUTF16Encoding(), GetUTF32Encoding() };
    for (int round = 0; round < 150; ++round) {
        // Haystacks run from 0 to 69 code points and needles from 1 to 20, reaching past 16 bytes
        // in each encoding.
        const CodePoints haystack = randomText(random() % 70);
        CodePoints needle = randomText(1 + random() % 20);
        // Every third round takes the needle from the haystack, so a match is sure to exist.
        if (round % 3 == 0 && !haystack.empty()) {
            // A piece of the haystack itself, so that there is a match.
            const std::size_t start = random() % haystack.size();
            // The length runs from 1 to size - start, keeping the slice inside the haystack.
            const std::size_t length = 1 + random() % (haystack.size() - start);
            needle.assign(haystack.begin() + static_cast<std::ptrdiff_t>(start),
                          haystack.begin() + static_cast<std::ptrdiff_t>(start + length));
        }
        const std::u32string wideHaystack(haystack.begin(), haystack.end());
        const std::u32string wideNeedle(needle.begin(), needle.end());
        const std::wstring needleText = WideText(needle);
        // Latin1Text keeps only the low byte of each code point, which is lossless here because
        // only 'a' and 'b' occur.
        const std::string needleLatin1 = Latin1Text(needle);
        for (const P<ICharEncoding>& encoding : plainEncodings) {
            // The haystack takes each of the 16 offsets across the rounds, and the needle gets the
            // complementary offset, so the two alignments differ.
            const std::size_t misalignment = static_cast<std::size_t>(round) % 16;
            // Two copies of the needle follow the haystack's bytes, so a search that read past the
            // end would report a match beyond the string.
            CodePoints beyond = needle;
            beyond.insert(beyond.end(), needle.begin(), needle.end());
            const CPlacedText placedHaystack(encoding, haystack, misalignment, beyond);
            const CPlacedText placedNeedle(encoding, needle, 15 - misalignment);
            const String& self = placedHaystack.Get();
            for (std::size_t from = 0; from <= haystack.size(); ++from) {
                const std::size_t found = std::u32string_view(wideHaystack).find(wideNeedle, from);
                const int expected = found == std::u32string_view::npos ? -1 : static_cast<int>(found);
                // Spelled out only when a check fails.
                auto where = [&] {
                    return std::string(encoding->GetName()) + ", round " + std::to_string(round) + ", from " +
                        std::to_string(from);
                };
                const StringPos byString = self->Find(placedNeedle.Get().Get(), static_cast<int>(from));
                EXPECT_EQ(byString.charIndex, expected) << where();
                if (expected != -1) {
                    // The match's byte offset must also equal the one GetPosition gives for that
                    // index.
                    EXPECT_EQ(byString, self->GetPosition(expected)) << where();
                }
                EXPECT_EQ(self->Find(needleText.c_str(), static_cast<int>(from)).charIndex, expected) << where();
                EXPECT_EQ(self->Find(needleLatin1.c_str(), static_cast<int>(from)).charIndex, expected) << where();
            }
        }
    }
}

TEST(StringSearchTest, CaseInsensitiveSearchFoldsBothSides)
{
    // U+212A KELVIN SIGN folds to k; U+017F LONG S has no lower-case form.
    String s(L"xx\u212Ay\u017Fk");
    EXPECT_EQ(s->FindNoCase(L"k").charIndex, 2);
    EXPECT_EQ(s->FindNoCase("KY").charIndex, 2);
    // An upper-case S does not find LONG S, since folding maps it to no s.
    EXPECT_EQ(s->FindNoCase(L"S").charIndex, -1);
    EXPECT_EQ(s->FindCharNoCase('K').charIndex, 2);
    // The Kelvin sign folds to k, so the last match is the plain k at 5.
    EXPECT_EQ(s->FindLastCharNoCase(0x212A).charIndex, 5);
    EXPECT_EQ(s->CountOfNoCase(L"k"), 2);
    EXPECT_EQ(s->CountOf(L"k"), 1);
    EXPECT_EQ(s->FindLastNoCase(L"\u212A").charIndex, 5);
}

TEST(StringSearchTest, CountsAreLeftToRightWithoutOverlap)
{
    struct Case
    {
        const char* self;
        const char* text;
        int count;
        int countNoCase;
    };
    // Counting resumes after each match, so "aba" in "abababa" counts the matches at 0 and 4 only,
    // and an empty text counts 0.
    const Case cases[] = {
        { "aaaa", "aa", 2, 2 }, { "aaaaa", "aa", 2, 2 }, { "abcabc", "bc", 2, 2 }, { "aAaA", "a", 2, 4 },
        { "abc", "", 0, 0 },    { "", "a", 0, 0 },      { "abababa", "aba", 2, 2 },
    };
    for (const Case& c : cases) {
        for (const EncodedString& s : InEveryEncoding(CharsOf(*String(c.self)))) {
            const std::wstring wide = WideText(CharsOf(*String(c.text)));
            EXPECT_EQ(s.string->CountOf(c.text), c.count) << s.encodingName << " " << c.self;
            EXPECT_EQ(s.string->CountOf(wide.c_str()), c.count) << s.encodingName << " " << c.self;
            EXPECT_EQ(s.string->CountOf(String(c.text).Get()), c.count) << s.encodingName << " " << c.self;
            EXPECT_EQ(s.string->CountOfNoCase(c.text), c.countNoCase) << s.encodingName << " " << c.self;
        }
    }
    String abcabc(L"abcabc");
    EXPECT_EQ(abcabc->CountOf(unsigned('b')), 2);
    EXPECT_EQ(String("aBcb")->CountOfNoCase(unsigned('B')), 2);
    EXPECT_EQ(String("abc")->CountOfAny(CharSet<char>{ "ca", -1 }), 2);
    EXPECT_EQ(String("abcABC")->CountOfAnyNoCase(CharSet<wchar_t>{ L"ca", -1 }), 4);
    // A null pointer ends the list when the count is -1. In "abbab" the matches are "ab" at 0, "b"
    // at 2 and "ab" at 3, giving 3; the empty item never counts.
    const char* items[] = { "ab", "b", "", nullptr };
    EXPECT_EQ(String("abbab")->CountOfAny(TextList<const char*>{ items, -1 }), 3);
    EXPECT_EQ(String("ABBAB")->CountOfAnyNoCase(TextList<const char*>{ items, -1 }), 3);
    const char* onlyEmpty[] = { "", nullptr };
    EXPECT_EQ(String("abc")->CountOfAny(TextList<const char*>{ onlyEmpty, -1 }), 0);
}

namespace {

// All tokens a caller's loop reads until the position is the none position.
std::vector<std::wstring> Tokens(const std::function<P<IString>(StringPos&)>& next)
{
    // The guard of 100 calls makes a tokenizer that never reaches the none position fail instead
    // of looping forever.
    std::vector<std::wstring> tokens;
    StringPos position = kStartPosition;
    for (int guard = 0; guard < 100 && !position.IsNone(); ++guard) {
        P<IString> token = next(position);
        EXPECT_NE(token, nullptr);
        tokens.push_back(WideOf(String(token)));
    }
    // Once the position is the none position, one more call must return null.
    EXPECT_TRUE(position.IsNone());
    EXPECT_EQ(next(position), nullptr);
    return tokens;
}

using TokenList = std::vector<std::wstring>;

} // namespace

TEST(StringSearchTest, TokenizingEndsWithTheTextAfterTheLastDelimiter)
{
    struct Case
    {
        const char* self;
        const char* delimiter;
        TokenList tokens;
    };
    // A trailing delimiter yields a final empty token, an empty text yields one empty token, and
    // an empty delimiter yields the whole text.
    const Case cases[] = {
        { "a,b,,c", ",", { L"a", L"b", L"", L"c" } },
        { "a,", ",", { L"a", L"" } },
        { "", ",", { L"" } },
        { "a--b", "--", { L"a", L"b" } },
        { "abc", "", { L"abc" } },
    };
    for (const Case& c : cases) {
        for (const EncodedString& s : InEveryEncoding(CharsOf(*String(c.self)))) {
            const IString& string = *s.string;
            const std::wstring wide = WideText(CharsOf(*String(c.delimiter)));
            const String delimiter = MakeLatin1String(c.delimiter);
            EXPECT_EQ(Tokens([&](StringPos& p) { return string.NextToken(p, c.delimiter); }), c.tokens)
                << s.encodingName << " '" << c.self << "' C";
            EXPECT_EQ(Tokens([&](StringPos& p) { return string.NextToken(p, wide.c_str()); }), c.tokens)
                << s.encodingName << " '" << c.self << "' W";
            EXPECT_EQ(Tokens([&](StringPos& p) { return string.NextToken(p, delimiter.Get()); }),
                      c.tokens)
                << s.encodingName << " '" << c.self << "' S";
            if (std::strlen(c.delimiter) == 1) {
                // The cast through unsigned char keeps a byte above 0x7F from sign-extending into
                // a large code point.
                const unsigned int cp = static_cast<unsigned char>(c.delimiter[0]);
                EXPECT_EQ(Tokens([&](StringPos& p) { return string.NextToken(p, cp); }), c.tokens)
                    << s.encodingName << " '" << c.self << "' cp";
            }
        }
    }
}

TEST(StringSearchTest, TokensAreSlicesAndReportTheirDelimiter)
{
    // The string holds k1=vé;K2:V2, with its delimiters at indices 2, 6 and 9.
    String s(L"k1=v\u00e9;K2:V2");
    StringPos position = kStartPosition;
    // The text starts with k, which matches K without case, so the first token is empty.
    EXPECT_EQ(WideOf(String(s->NextTokenNoCase(position, L"K"))), L"");
    EXPECT_EQ(WideOf(String(s->NextTokenNoCase(position, 'K'))), L"1=v\u00e9;");
    P<IString> token = s->NextTokenNoCase(position, L"k");
    EXPECT_EQ(WideOf(String(token)), L"2:V2");
    // The last token is a slice of s ending before the terminator, so it is not null-terminated.
    EXPECT_FALSE(token->IsNullTerminated());
    EXPECT_TRUE(position.IsNone());

    const wchar_t* separators[] = { L"=", L";", L":", nullptr };
    TextList<const wchar_t*> list{ separators, -1 };
    position = kStartPosition;
    int which = -2;
    std::vector<std::pair<std::wstring, int>> read;
    while (!position.IsNone()) {
        P<IString> next = s->NextTokenAny(position, list, &which);
        read.emplace_back(WideOf(String(next)), which);
    }
    const std::vector<std::pair<std::wstring, int>> expected = {
        { L"k1", 0 }, { L"v\u00e9", 1 }, { L"K2", 2 }, { L"V2", -1 }
    };
    EXPECT_EQ(read, expected);
    // The call replaced the count of -1 with the 3 items before the null pointer.
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(s->NextTokenAny(position, list, &which), nullptr);
    // A call at the none position returns null and sets which to -1.
    EXPECT_EQ(which, -1);

    position = kStartPosition;
    CharSet<char> set{ "=;:", -1 };
    EXPECT_EQ(WideOf(String(s->NextTokenAny(position, set, &which))), L"k1");
    EXPECT_EQ(which, 0);
    // The position moves past the delimiter '=' to index 3.
    EXPECT_EQ(position.charIndex, 3);
    // From index 3 the case-free set matches K at 7, which is the set's second character, so which
    // is 1.
    EXPECT_EQ(WideOf(String(s->NextTokenAnyNoCase(position, CharSet<wchar_t>{ L"Xk", -1 }, &which))), L"v\u00e9;");
    EXPECT_EQ(which, 1);
}

TEST(StringSearchTest, EmptyDelimitersNeverHoldTheLoopInPlace)
{
    String s("a,b");
    const char* withEmpty[] = { "", ",", nullptr };
    // The empty item never matches, so only ',' splits the text and the loop still advances.
    EXPECT_EQ(Tokens([&](StringPos& p) { return s->NextTokenAny(p, TextList<const char*>{ withEmpty, -1 }); }),
              (TokenList{ L"a", L"b" }));
    const char* onlyEmpty[] = { "", nullptr };
    EXPECT_EQ(Tokens([&](StringPos& p) { return s->NextTokenAny(p, TextList<const char*>{ onlyEmpty, -1 }); }),
              (TokenList{ L"a,b" }));
    EXPECT_EQ(Tokens([&](StringPos& p) { return s->NextTokenAny(p, CharSet<char>{ "", -1 }); }),
              (TokenList{ L"a,b" }));
    EXPECT_EQ(Tokens([&](StringPos& p) { return s->NextToken(p, L""); }), (TokenList{ L"a,b" }));
}

} // namespace vemo_test
