// Building tables from packed streams, sound and damaged.
#include "foundation/text/CharacterTables.h"

#include "tests/foundation/text/PackedStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

using vemo::CCharacterTables;
using vemo::g_characterTables;
using namespace unicode_tests;

namespace {

// Tables over 1000 code points: 8 category entries on two pages, 2 delta
// entries per mapping on two delta pages (all zero, and all -32).
PackedStreams SmallTables()
{
    // With limit 1000, the page index needs ceil(1000 / 128) = 8 entries and each case index
    // ceil(1000 / 512) = 2 entries. These are the same rounding rules that
    // ProgramStreamsHaveTheExpectedShape checks.
    PackedStreams streams;
    streams.limit = 1000;
    streams.pageIndex = {0x01, 0xC6, 0x00};                      // page 1, then 7 x page 0
    streams.categoryPages = {0x80, 0x3F, 0x12,                  // 128 x Ll
                             0xFF, 0x11, 0xFF, 0x00};           // 64 x Lu, 64 x unassigned
    // Two pages of 128 values each: 128 + 64 + 64 = 256 values, matching the categoryPages stream
    // above.
    streams.categoryPageCount = 2;
    streams.lowerIndex = {0x01, 0x00};
    streams.upperIndex = {0xC1, 0x00};
    // As the expectations below show, lower uses delta page 1 for 0–511 and page 0 after that.
    // Upper uses page 0 throughout. Title uses page 0 and then page 1.
    streams.titleIndex = {0x00, 0x01};
    streams.deltaPool = {0x81, 0xBF, 0x00, 0x00,                // 512 x 0
                         0x81, 0xBF, 0x7F, 0xE0};               // 512 x -32
    // Two pages of 512 deltas each, 1024 values in the pool.
    streams.deltaPageCount = 2;
    return streams;
}

// The state of empty or cleared tables: limit 0, and every code point maps to itself with category
// 0. It is checked for negative, in-range and far values alike.
void ExpectIdentity(const CCharacterTables& tables)
{
    EXPECT_EQ(tables.GetLimit(), 0);
    for (std::int32_t c : {-1, 0, 5, 100, 200, 600, 999, 0x41, 0x2FA1D}) {
        EXPECT_EQ(tables.ToLowerCase(c), c);
        EXPECT_EQ(tables.ToUpperCase(c), c);
        EXPECT_EQ(tables.ToTitleCase(c), c);
        EXPECT_EQ(tables.GetCategory(c), 0);
    }
}

TEST(CharacterTablesBuildTest, SmallTablesReadBackPageByPage)
{
    CCharacterTables tables;
    ExpectIdentity(tables);
    ASSERT_TRUE(SmallTables().BuildInto(tables));

    EXPECT_EQ(tables.GetLimit(), 1000);
    // The delta is added as is, with no check on the result: 0 + (-32) gives -32.
    EXPECT_EQ(tables.ToLowerCase(0), -32);
    EXPECT_EQ(tables.ToLowerCase(100), 68);
    EXPECT_EQ(tables.ToLowerCase(511), 479);
    EXPECT_EQ(tables.ToLowerCase(512), 512);
    EXPECT_EQ(tables.ToUpperCase(5), 5);
    EXPECT_EQ(tables.ToUpperCase(999), 999);
    EXPECT_EQ(tables.ToTitleCase(511), 511);
    // 512 is the first code point of the second title entry, which names the -32 page, so the
    // result is 480.
    EXPECT_EQ(tables.ToTitleCase(512), 480);
    EXPECT_EQ(tables.ToTitleCase(999), 967);
    // 1000 is the limit, so it falls outside the tables and maps to itself.
    EXPECT_EQ(tables.ToTitleCase(1000), 1000);
    // Code points 0–127 use category page 1, whose first 64 values are 0x11 and the rest 0. Code
    // points 128–999 use page 0, all 0x12.
    EXPECT_EQ(tables.GetCategory(0), 0x11);
    EXPECT_EQ(tables.GetCategory(63), 0x11);
    EXPECT_EQ(tables.GetCategory(64), 0);
    EXPECT_EQ(tables.GetCategory(128), 0x12);
    EXPECT_EQ(tables.GetCategory(999), 0x12);
    EXPECT_EQ(tables.GetCategory(1000), 0);
}

TEST(CharacterTablesBuildTest, ClearMakesEveryMappingTheIdentity)
{
    CCharacterTables tables;
    ASSERT_TRUE(SmallTables().BuildInto(tables));
    tables.Clear();
    ExpectIdentity(tables);
    // A second Clear on tables that are already cleared still leaves the identity.
    tables.Clear();
    ExpectIdentity(tables);
}

TEST(CharacterTablesBuildTest, ABuildReplacesTheEarlierTables)
{
    CCharacterTables tables;
    ASSERT_TRUE(SmallTables().BuildInto(tables));
    ASSERT_TRUE(PackedStreams::Program().BuildInto(tables));
    EXPECT_EQ(tables.GetLimit(), 0x2FA1E);
    // 100 maps to itself again, so nothing of the small tables' -32 delta survived the rebuild.
    EXPECT_EQ(tables.ToLowerCase(100), 100);
    EXPECT_EQ(tables.ToLowerCase(0x41), 0x61);
    EXPECT_EQ(tables.GetCategory(0), 0x71);
}

struct DamageCase
{
    const char* what;
    std::function<void(PackedStreams&)> damage;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const DamageCase& damage, std::ostream* out)
{
    *out << damage.what;
}

class CharacterTablesDamageTest : public testing::TestWithParam<DamageCase>
{
};

// Every damaged build fails, including one over built tables, and leaves
// all mappings the identity.
TEST_P(CharacterTablesDamageTest, FailsAndLeavesTheIdentity)
{
    CCharacterTables tables;
    // The tables are built first, so a failed build must also discard tables that already exist,
    // not just leave empty ones empty.
    ASSERT_TRUE(SmallTables().BuildInto(tables));
    PackedStreams damaged = SmallTables();
    GetParam().damage(damaged);
    EXPECT_FALSE(damaged.BuildInto(tables));
    ExpectIdentity(tables);
}

// Each case changes one field of SmallTables so that a count, a length or a page number no longer
// fits. For example, CategoryPageNumberOutOfRange names page 2 when categoryPageCount allows only
// pages 0 and 1.
const DamageCase kDamageCases[] = {
    {"PageIndexOneValueShort", [](PackedStreams& s) { s.pageIndex = {0x01, 0xC5, 0x00}; }},
    {"PageIndexOneValueTooMany", [](PackedStreams& s) { s.pageIndex = {0x01, 0xC7, 0x00}; }},
    {"PageIndexTrailingLoneValue", [](PackedStreams& s) { s.pageIndex.push_back(0x00); }},
    {"PageIndexLongRunPastTheEnd", [](PackedStreams& s) { s.pageIndex = {0x80, 0x00, 0x00}; }},
    {"PageIndexLongControlCutOff", [](PackedStreams& s) { s.pageIndex = {0x01, 0xC5, 0x00, 0x80}; }},
    {"PageIndexRunWithoutValue", [](PackedStreams& s) { s.pageIndex = {0x01, 0xC6}; }},
    {"PageIndexEmpty", [](PackedStreams& s) { s.pageIndex.clear(); }},
    {"CategoryPageNumberOutOfRange", [](PackedStreams& s) { s.pageIndex = {0x02, 0xC6, 0x00}; }},
    {"CategoryPagesOneValueShort", [](PackedStreams& s) {
         s.categoryPages = {0x80, 0x3F, 0x12, 0xFF, 0x11, 0xFE, 0x00}; }},
    {"CategoryPagesOneValueTooMany", [](PackedStreams& s) { s.categoryPages.push_back(0x00); }},
    {"CategoryPageCountBeyondTheStream", [](PackedStreams& s) { s.categoryPageCount = 3; }},
    {"CategoryPageCountNegative", [](PackedStreams& s) { s.categoryPageCount = -1; }},
    {"LowerIndexOneValueTooMany", [](PackedStreams& s) { s.lowerIndex = {0x01, 0x00, 0x00}; }},
    {"LowerPageNumberOutOfRange", [](PackedStreams& s) { s.lowerIndex = {0x02, 0x00}; }},
    {"UpperIndexOneValueShort", [](PackedStreams& s) { s.upperIndex = {0x00}; }},
    {"UpperPageNumberOutOfRange", [](PackedStreams& s) { s.upperIndex = {0xC1, 0x7F}; }},
    {"TitleIndexEmpty", [](PackedStreams& s) { s.titleIndex.clear(); }},
    {"TitlePageNumberOutOfRange", [](PackedStreams& s) { s.titleIndex = {0x00, 0x02}; }},
    {"DeltaPoolOneValueShort", [](PackedStreams& s) {
         s.deltaPool = {0x81, 0xBF, 0x00, 0x00, 0x81, 0xBE, 0x7F, 0xE0}; }},
    {"DeltaPoolOneValueTooMany", [](PackedStreams& s) {
         // Delta values are two bytes wide, so one value too many is two bytes, and popping a
         // single byte leaves half a value.
         s.deltaPool.insert(s.deltaPool.end(), {0x00, 0x00}); }},
    {"DeltaValueCutInHalf", [](PackedStreams& s) { s.deltaPool.pop_back(); }},
    {"DeltaPageCountZero", [](PackedStreams& s) { s.deltaPool.clear(); s.deltaPageCount = 0; }},
    {"NegativeLimitWithEmptyIndexes", [](PackedStreams& s) {
         // A negative limit is expected to fail even though no index then needs any entries.
         s.limit = -1; s.pageIndex.clear(); s.lowerIndex.clear(); s.upperIndex.clear(); s.titleIndex.clear(); }},
};

INSTANTIATE_TEST_SUITE_P(SmallTables, CharacterTablesDamageTest, testing::ValuesIn(kDamageCases),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.what; });

// The program's own streams, taken apart by the test's reading of the format.
struct ProgramStream
{
    const char* what;
    // A member pointer to the stream under test, so one fixture can rewrite any of them.
    Bytes PackedStreams::*stream;
    // Bytes per decoded value: 1 for indexes and category pages, 2 for deltas.
    int width;
    // Null for the page streams. Only CharacterTablesProgramIndexTest reads this field.
    std::int32_t PackedStreams::*pageCount;  // of the pages an index stream numbers
};

void PrintTo(const ProgramStream& stream, std::ostream* out)
{
    *out << stream.what;
}

class CharacterTablesProgramStreamTest : public testing::TestWithParam<ProgramStream>
{
protected:
    std::vector<std::uint32_t> Values() const
    {
        // Expands the runs into one value per entry, so a test can add, drop or change a single
        // entry.
        return DecodeRuns(m_streams.*GetParam().stream, GetParam().width);
    }

    bool BuildWith(const std::vector<std::uint32_t>& values)
    {
        // Re-encodes the values without runs and builds. The change stays in m_streams for any
        // later call in the same test.
        m_streams.*GetParam().stream = EncodeOneByOne(values, GetParam().width);
        return m_streams.BuildInto(m_tables);
    }

    // Each test starts from a fresh copy of the program's own streams.
    PackedStreams m_streams = PackedStreams::Program();
    CCharacterTables m_tables;
};

TEST_P(CharacterTablesProgramStreamTest, OneValueTooManyFailsTheBuild)
{
    auto values = Values();
    values.push_back(0);
    EXPECT_FALSE(BuildWith(values));
    ExpectIdentity(m_tables);
}

TEST_P(CharacterTablesProgramStreamTest, OneValueShortFailsTheBuild)
{
    auto values = Values();
    values.pop_back();
    EXPECT_FALSE(BuildWith(values));
    ExpectIdentity(m_tables);
}

class CharacterTablesProgramIndexTest : public CharacterTablesProgramStreamTest
{
};

TEST_P(CharacterTablesProgramIndexTest, PageNumbersUpToTheLastPageOnly)
{
    auto values = Values();
    // Pages are numbered from 0, so the page count itself is one past the last page and must fail.
    // Count - 1 must then build, which shows the bound is exact.
    values.back() = static_cast<std::uint32_t>(m_streams.*GetParam().pageCount);
    EXPECT_FALSE(BuildWith(values));
    ExpectIdentity(m_tables);
    values.back() -= 1;
    EXPECT_TRUE(BuildWith(values));
}

// Each index stream with the count that bounds its page numbers: the category page index by
// categoryPageCount, and the three case indexes by deltaPageCount.
const ProgramStream kProgramIndexStreams[] = {
    {"CategoryPageIndex", &PackedStreams::pageIndex, 1, &PackedStreams::categoryPageCount},
    {"LowerIndex", &PackedStreams::lowerIndex, 1, &PackedStreams::deltaPageCount},
    {"UpperIndex", &PackedStreams::upperIndex, 1, &PackedStreams::deltaPageCount},
    {"TitleIndex", &PackedStreams::titleIndex, 1, &PackedStreams::deltaPageCount},
};

const ProgramStream kProgramPageStreams[] = {
    {"CategoryPages", &PackedStreams::categoryPages, 1, nullptr},
    {"DeltaPool", &PackedStreams::deltaPool, 2, nullptr},
};

std::string ProgramStreamName(const testing::TestParamInfo<ProgramStream>& info)
{
    return info.param.what;
}

// The stream suite is instantiated twice under different prefixes. The index suite gets only the
// index streams, because they are the only ones whose pageCount is not null.
INSTANTIATE_TEST_SUITE_P(Index, CharacterTablesProgramStreamTest, testing::ValuesIn(kProgramIndexStreams),
                         ProgramStreamName);
INSTANTIATE_TEST_SUITE_P(Pages, CharacterTablesProgramStreamTest, testing::ValuesIn(kProgramPageStreams),
                         ProgramStreamName);
INSTANTIATE_TEST_SUITE_P(Index, CharacterTablesProgramIndexTest, testing::ValuesIn(kProgramIndexStreams),
                         ProgramStreamName);

// The same values without any runs read back to the same tables: the
// generator's choice of runs does not matter.
TEST(CharacterTablesBuildTest, ProgramStreamsWithoutRunsGiveTheSameTables)
{
    PackedStreams streams = PackedStreams::Program();
    auto unpackRuns = [&streams](const ProgramStream& program) {
        // Decodes the runs and writes every value back on its own, so the stream holds the same
        // values with no runs.
        streams.*program.stream = EncodeOneByOne(DecodeRuns(streams.*program.stream, program.width), program.width);
    };
    std::for_each(std::begin(kProgramIndexStreams), std::end(kProgramIndexStreams), unpackRuns);
    std::for_each(std::begin(kProgramPageStreams), std::end(kProgramPageStreams), unpackRuns);
    CCharacterTables tables;
    ASSERT_TRUE(streams.BuildInto(tables));
    // g_characterTables was built from the same program streams with their runs intact.
    ASSERT_EQ(tables.GetLimit(), g_characterTables->GetLimit());
    // The comparison covers every code point below the limit; the ASSERTs stop at the first
    // difference.
    for (std::int32_t c = 0; c < tables.GetLimit(); ++c) {
        ASSERT_EQ(tables.ToLowerCase(c), g_characterTables->ToLowerCase(c)) << c;
        ASSERT_EQ(tables.ToUpperCase(c), g_characterTables->ToUpperCase(c)) << c;
        ASSERT_EQ(tables.ToTitleCase(c), g_characterTables->ToTitleCase(c)) << c;
        ASSERT_EQ(tables.GetCategory(c), g_characterTables->GetCategory(c)) << c;
    }
}

TEST(CharacterTablesBuildTest, ProgramStreamsHaveTheExpectedShape)
{
    const PackedStreams streams = PackedStreams::Program();
    // One entry per 128 code points, rounded up: 0x2FA1E is 195102, which gives 1525 entries.
    EXPECT_EQ(DecodeRuns(streams.pageIndex, 1).size(), (0x2FA1Eu + 127) / 128);
    EXPECT_EQ(DecodeRuns(streams.categoryPages, 1).size(), streams.categoryPageCount * 128u);
    for (const Bytes* index : {&streams.lowerIndex, &streams.upperIndex, &streams.titleIndex})
        EXPECT_EQ(DecodeRuns(*index, 1).size(), (0x2FA1Eu + 511) / 512);
    const auto deltas = DecodeRuns(streams.deltaPool, 2);
    EXPECT_EQ(deltas.size(), streams.deltaPageCount * 512u);
    for (std::uint32_t delta : deltas)
        ASSERT_LT(delta, 0x8000u) << "a delta with its top bit set";
}

} // namespace
