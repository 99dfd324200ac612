// The program's tables, built before main, against the Unicode 4.0 data.
#include "foundation/text/CharacterTables.h"

#include "tests/foundation/text/UnicodeReference.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

using vemo::g_characterTables;
using namespace unicode_tests;

namespace {

// One past 0x2FA1D, the last code point the tables cover.
constexpr std::int32_t kLimit = 0x2FA1E;

class CharacterTablesContentTest : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so a broken reference or unbuilt
    // tables show up as one clear failure.
    void SetUp() override
    {
        ASSERT_EQ(GetUnicodeReference().error, "");
        ASSERT_EQ(g_characterTables->GetLimit(), kLimit);
    }

    const UnicodeReference& m_reference = GetUnicodeReference();
};

TEST_F(CharacterTablesContentTest, EveryCodePointBelowTheLimitMatchesTheData)
{
    int mismatches = 0;
    // The loop stops after 20 differing code points to keep the output bounded. A code point
    // counts once, however many of its mappings differ.
    for (std::int32_t c = 0; c < kLimit && mismatches < 20; ++c) {
        const bool same = g_characterTables->ToLowerCase(c) == m_reference.lower[c]
            && g_characterTables->ToUpperCase(c) == m_reference.upper[c]
            && g_characterTables->ToTitleCase(c) == m_reference.title[c]
            && g_characterTables->GetCategory(c) == m_reference.category[c];
        if (!same) {
            ++mismatches;
            // std::hex stays in effect for the whole message, so wanted values print in hex too.
            // int() makes the uint8_t categories print as numbers, not characters.
            ADD_FAILURE() << std::hex << "U+" << c << ": lower " << g_characterTables->ToLowerCase(c)
                          << " (want " << m_reference.lower[c] << "), upper " << g_characterTables->ToUpperCase(c)
                          << " (want " << m_reference.upper[c] << "), title " << g_characterTables->ToTitleCase(c)
                          << " (want " << m_reference.title[c] << "), category "
                          << int(g_characterTables->GetCategory(c)) << " (want " << int(m_reference.category[c])
                          << ")";
        }
    }
}

TEST_F(CharacterTablesContentTest, CodePointsFromTheLimitOnAreThemselvesWithoutCategory)
{
    // Nothing is lost there: the data maps no code point at or above the limit.
    EXPECT_LT(m_reference.highestMappedCodePoint, kLimit);
    // Checks every code point from the limit to the end of the code space; the ASSERTs stop at the
    // first wrong one.
    for (std::int32_t c = kLimit; c < kCodeSpaceSize; ++c) {
        ASSERT_EQ(g_characterTables->ToLowerCase(c), c);
        ASSERT_EQ(g_characterTables->ToUpperCase(c), c);
        ASSERT_EQ(g_characterTables->ToTitleCase(c), c);
        ASSERT_EQ(g_characterTables->GetCategory(c), 0);
    }
}

TEST_F(CharacterTablesContentTest, RangesCarryTheirCategoryAtTheEndPointsOnly)
{
    struct Range { std::int32_t first, last; std::uint8_t category; };
    // Ranges that the data gives only by their first and last entries. The tables carry the
    // category at those two ends only, so each neighbour just inside must read 0.
    const Range ranges[] = {
        {0x3400, 0x4DB5, 0x10}, {0x4E00, 0x9FA5, 0x10}, {0xAC00, 0xD7A3, 0x10},
        {0xD800, 0xDB7F, 0x73}, {0xDB80, 0xDBFF, 0x73}, {0xDC00, 0xDFFF, 0x73},
        {0xE000, 0xF8FF, 0x74}, {0x20000, 0x2A6D6, 0x10},
    };
    for (const auto& range : ranges) {
        SCOPED_TRACE(testing::Message() << std::hex << "U+" << range.first);
        EXPECT_EQ(g_characterTables->GetCategory(range.first), range.category);
        EXPECT_EQ(g_characterTables->GetCategory(range.last), range.category);
        EXPECT_EQ(g_characterTables->GetCategory(range.first + 1), 0);
        EXPECT_EQ(g_characterTables->GetCategory(range.last - 1), 0);
    }
}

struct MappingCase
{
    const char* what;
    std::int32_t codePoint;
    std::int32_t lower, upper, title;
};

void PrintTo(const MappingCase& mapping, std::ostream* out)
{
    *out << mapping.what;
}

class CharacterTablesMappingTest : public testing::TestWithParam<MappingCase>
{
};

TEST_P(CharacterTablesMappingTest, MapsAsUnicode40Says)
{
    const MappingCase& mapping = GetParam();
    // Asserted for each case, so unbuilt tables fail plainly instead of as a wrong mapping.
    ASSERT_EQ(g_characterTables->GetLimit(), kLimit);
    EXPECT_EQ(g_characterTables->ToLowerCase(mapping.codePoint), mapping.lower);
    EXPECT_EQ(g_characterTables->ToUpperCase(mapping.codePoint), mapping.upper);
    EXPECT_EQ(g_characterTables->ToTitleCase(mapping.codePoint), mapping.title);
}

// Examples: the three DZ-with-caron forms share one lower, one upper and one title form. Final
// sigma uppers to capital sigma, but capital sigma lowers to 0x3C3. Kelvin 0x212A to 0x6B is a
// delta of -8383; micro 0xB5 to 0x39C is +743. Code points added after Unicode 4.0, those at or
// above the limit, and negative or extreme ints all map to themselves.
const MappingCase kMappingCases[] = {
    {"CapitalA", 0x41, 0x61, 0x41, 0x41},
    {"SmallA", 0x61, 0x61, 0x41, 0x41},
    {"SmallYWithDiaeresis", 0xFF, 0xFF, 0x178, 0x178},
    {"CapitalIWithDotAbove", 0x130, 0x69, 0x130, 0x130},
    {"SmallDotlessI", 0x131, 0x131, 0x49, 0x49},
    {"SharpS", 0xDF, 0xDF, 0xDF, 0xDF},
    {"CapitalDzWithCaron", 0x1C4, 0x1C6, 0x1C4, 0x1C5},
    {"TitleDzWithCaron", 0x1C5, 0x1C6, 0x1C4, 0x1C5},
    {"SmallDzWithCaron", 0x1C6, 0x1C6, 0x1C4, 0x1C5},
    {"FinalSigma", 0x3C2, 0x3C2, 0x3A3, 0x3A3},
    {"CapitalSigma", 0x3A3, 0x3C3, 0x3A3, 0x3A3},
    {"KelvinSignLargestNegativeDelta", 0x212A, 0x6B, 0x212A, 0x212A},
    {"MicroSignLargestPositiveDelta", 0xB5, 0xB5, 0x39C, 0x39C},
    {"DeseretCapitalAboveThePlane", 0x10400, 0x10428, 0x10400, 0x10400},
    {"DotlessJAddedLater", 0x237, 0x237, 0x237, 0x237},
    {"CapitalSharpSAddedLater", 0x1E9E, 0x1E9E, 0x1E9E, 0x1E9E},
    {"GlagoliticAddedLater", 0x2C00, 0x2C00, 0x2C00, 0x2C00},
    {"LastCoveredCodePoint", 0x2FA1D, 0x2FA1D, 0x2FA1D, 0x2FA1D},
    {"TagCapitalAAboveTheLimit", 0xE0041, 0xE0041, 0xE0041, 0xE0041},
    {"MinusOne", -1, -1, -1, -1},
    {"MinusA", -0x41, -0x41, -0x41, -0x41},
    {"SmallestInt", INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    {"LargestInt", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, CharacterTablesMappingTest, testing::ValuesIn(kMappingCases),
                         [](const testing::TestParamInfo<MappingCase>& info) { return info.param.what; });

// As the comments show, the high nibble is the major class and the low nibble the subclass: Nl and
// No share 0x30 while Nd is 0x31. Unassigned and negative code points give 0.
TEST(CharacterTablesCategoryTest, CodesMajorClassAndSubClass)
{
    ASSERT_EQ(g_characterTables->GetLimit(), kLimit);
    EXPECT_EQ(g_characterTables->GetCategory(0x41), 0x11);     // Lu
    EXPECT_EQ(g_characterTables->GetCategory(0x61), 0x12);     // Ll
    EXPECT_EQ(g_characterTables->GetCategory(0x1C5), 0x13);    // Lt
    EXPECT_EQ(g_characterTables->GetCategory(0x30), 0x31);     // Nd
    EXPECT_EQ(g_characterTables->GetCategory(0x2160), 0x30);   // Nl
    EXPECT_EQ(g_characterTables->GetCategory(0xB2), 0x30);     // No
    EXPECT_EQ(g_characterTables->GetCategory(0x20), 0x61);     // Zs
    EXPECT_EQ(g_characterTables->GetCategory(0x0), 0x71);      // Cc
    EXPECT_EQ(g_characterTables->GetCategory(0x237), 0);       // unassigned in 4.0
    EXPECT_EQ(g_characterTables->GetCategory(-1), 0);
}

} // namespace
