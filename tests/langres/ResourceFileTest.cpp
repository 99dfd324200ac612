// Resource files read through the chunk-file library: the header records, the
// string table, the strings and the hash table's growth.
#include "langres/UResChunkFinder.h"
#include "langres/UResFile.h"
#include "langres/chf/ChunkErrors.h"
#include "tests/support/TempFolder.h"
#include "tests/support/chf/ChunkBytes.h"
#include "tests/support/chf/ChunkTestStreams.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Builds a lang record of three resource strings: the tag, the native name and a third string that
// GetThird returns.
std::string LangPayload(const std::wstring& tag, const std::wstring& name)
{
    return ResourceStringBytes(tag) + ResourceStringBytes(name) + ResourceStringBytes(L"third");
}

// A string table sits inside a "data" chunk nested in an "STMP" chunk.
std::string TableChunk(const std::vector<ResourceEntry>& entries)
{
    return ChunkBytes("STMP", ChunkBytes("data", StringTableBytes(entries)));
}

std::vector<ResourceEntry> NumberedEntries(const std::wstring& prefix, int count)
{
    std::vector<ResourceEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({prefix + std::to_wstring(i), L"text " + std::to_wstring(i)});
    return entries;
}

// Every entry of the table in walk order, as key -> texts.
std::multimap<std::wstring, std::wstring> Entries(const vemo::CResourceStringTable& table)
{
    // A multimap is used because a table can hold equal keys, and each of them must be kept.
    std::multimap<std::wstring, std::wstring> entries;
    vemo::CResourceStringTable::Iterator it(table);
    while (it.Next())
        entries.emplace(it.Current().key.GetText(), it.Current().text.GetText());
    return entries;
}

void LoadBytes(CUResFile& file, const std::string& bytes)
{
    auto stream = CMemoryChunkStream::Create(bytes);
    file.Load(*stream);
}

} // namespace

TEST(UResFile, ReadsHeaderAndTable)
{
    CUResFile file;
    // ResourceFileBytes also writes the app ID "Zephrane" / "8" and the comment "Sample", which
    // the later checks expect.
    LoadBytes(file, ResourceFileBytes(L"de-at", L"Deutsch (\u00d6sterreich)", {{L"Menu.Open", L"\u00d6ffnen"}, {L"Global.OkButton", L"&OK"}}));
    EXPECT_STREQ(file.GetLanguageTag().GetText(), L"de-at");
    EXPECT_EQ(file.GetLanguageTag().GetSubtagCount(), 2);
    EXPECT_STREQ(file.GetNativeName(), L"Deutsch (\u00d6sterreich)");
    EXPECT_STREQ(file.GetAppIdFirst(), L"Zephrane");
    EXPECT_STREQ(file.GetAppIdSecond(), L"8");
    EXPECT_STREQ(file.GetComment(), L"Sample");
    const auto entries = Entries(file.GetStringTable());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.find(L"Menu.Open")->second, L"\u00d6ffnen");
    EXPECT_EQ(entries.find(L"Global.OkButton")->second, L"&OK");
}

TEST(UResFile, ReadsFromARealFile)
{
    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder / L"pack.kvlLang", ResourceFileBytes(L"fr", L"Fran\u00e7ais", NumberedEntries(L"k", 50))));
    auto stream = CFileChunkStream::Open(folder / L"pack.kvlLang");
    CUResFile file;
    file.Load(*stream);
    EXPECT_STREQ(file.GetNativeName(), L"Fran\u00e7ais");
    EXPECT_EQ(file.GetStringTable().GetEntryCount(), 50u);
}

TEST(UResFile, HeaderOnlyLeavesTheTableEmpty)
{
    auto stream = CMemoryChunkStream::Create(ResourceFileBytes(L"en-us", L"English", NumberedEntries(L"k", 3)));
    CUResFile file;
    // LoadHeader reads the header records but no string table, so the entry count stays 0.
    file.LoadHeader(*stream);
    EXPECT_STREQ(file.GetLanguageTag().GetText(), L"en-us");
    EXPECT_EQ(file.GetStringTable().GetEntryCount(), 0u);
}

TEST(UResFile, LanguageAfterAnotherChunkIsNotTaken)
{
    // The lang chunk comes after apid, so it is skipped: the tag stays the default empty tag with
    // one subtag, and neither lang string is marked present. The apid strings are still read.
    const std::string bytes = ChunkFileBytes(
        "URESFILE", ChunkBytes("apid", ResourceStringBytes(L"first") + ResourceStringBytes(L"second")) +
                        ChunkBytes("lang", LangPayload(L"de", L"Deutsch")));
    CUResFile file;
    LoadBytes(file, bytes);
    EXPECT_STREQ(file.GetLanguageTag().GetText(), L"");
    EXPECT_EQ(file.GetLanguageTag().GetSubtagCount(), 1);
    EXPECT_FALSE(file.GetLanguage().GetNativeName().IsPresent());
    EXPECT_FALSE(file.GetLanguage().GetTagText().IsPresent());
    EXPECT_STREQ(file.GetAppIdFirst(), L"first");
    EXPECT_STREQ(file.GetAppIdSecond(), L"second");
}

TEST(UResFile, LanguageAfterResourceSetIdsIsTaken)
{
    // An RSID chunk before lang does not stop the language record from being read.
    const std::string bytes = ChunkFileBytes(
        "URESFILE", ChunkBytes("RSID", ResourceStringBytes(L"set")) + ChunkBytes("lang", LangPayload(L"de", L"Deutsch")));
    CUResFile file;
    LoadBytes(file, bytes);
    EXPECT_STREQ(file.GetLanguageTag().GetText(), L"de");
    EXPECT_STREQ(file.GetLanguage().GetThird().GetText(), L"third");
}

TEST(UResFile, TheLastStringTableWithDataWins)
{
    // Of the two tables with data, the later five-entry one replaces the earlier one. The last
    // STMP holds only a "note" chunk, so it replaces nothing. The comment chunk between the tables
    // is still read.
    const std::string bytes = ChunkFileBytes(
        "URESFILE", TableChunk(NumberedEntries(L"a", 3)) + ChunkBytes("cmnt", ResourceStringBytes(L"between")) +
                        TableChunk(NumberedEntries(L"b", 5)) + ChunkBytes("STMP", ChunkBytes("note", "x")));
    CUResFile file;
    LoadBytes(file, bytes);
    const auto entries = Entries(file.GetStringTable());
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries.count(L"b4"), 1u);
    EXPECT_EQ(entries.count(L"a0"), 0u);
    EXPECT_STREQ(file.GetComment(), L"between");
}

TEST(UResFile, RefusesAnotherSignature)
{
    // Only the exact signature "URESFILE" is accepted, and case counts. Any other signature makes
    // LoadHeader throw.
    for (const char* signature : {"URESFILX", "LANGPU16", "uresfile"}) {
        auto stream = CMemoryChunkStream::Create(ChunkFileBytes(signature, ""));
        CUResFile file;
        EXPECT_THROW(file.LoadHeader(*stream), std::exception) << signature;
    }
}

struct BrokenCase {
    const char* name;
    std::string bytes;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.name;
}

class UResFileBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(UResFileBroken, FailsWithAnError)
{
    auto stream = CMemoryChunkStream::Create(GetParam().bytes);
    CUResFile file;
    EXPECT_THROW(file.Load(*stream), std::exception);
}

// Every case must throw. A 9-byte file is shorter than its header, and one chunk claims 1000
// bytes. Two cases give a string count that its chunk cannot hold: 3 units need 6 bytes but only 4
// are there. The pad chunks put enough bytes in the file, so the checks must use chunk bounds
// rather than the file's size.
INSTANTIATE_TEST_SUITE_P(
    Files, UResFileBroken,
    testing::Values(
        BrokenCase{"ShorterThanItsHeader", "URESFILE\x10"},
        BrokenCase{"TopLevelChunkTooLarge",
                   ChunkFileBytes("URESFILE", ChunkBytes("lang", LangPayload(L"de", L"Deutsch")) +
                                                  ChunkBytesSized("STMP", 1000, ChunkBytes("data", U32Bytes(0))))},
        BrokenCase{"StringCountBeyondItsChunk",
                   ChunkFileBytes("URESFILE", ChunkBytes("cmnt", U32Bytes(0xFFFFFFFF) + "ab") + ChunkBytes("pad.", std::string(40, 'p')))},
        BrokenCase{"StringCountOneUnitTooMany",
                   ChunkFileBytes("URESFILE", ChunkBytes("cmnt", U32Bytes(3) + std::string(4, 'a')) +
                                                  ChunkBytes("pad.", std::string(10, 'p')))},
        BrokenCase{"EntryCountBeyondTheData",
                   ChunkFileBytes("URESFILE", ChunkBytes("STMP", ChunkBytes("data", U32Bytes(0x7FFFFFFF))) +
                                                  ChunkBytes("pad.", std::string(100, 'p')))},
        BrokenCase{"NestedChunkTooLarge",
                   ChunkFileBytes("URESFILE", ChunkBytes("STMP", ChunkBytesSized("note", 50, "x")) +
                                                  ChunkBytes("pad.", std::string(100, 'p')))}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(UResFile, AShortTableKeepsTheEntriesBeforeTheCut)
{
    std::string data = StringTableBytes(NumberedEntries(L"k", 3));
    // The first four bytes hold the entry count; it now claims 5, but only 3 entries follow.
    data.replace(0, 4, U32Bytes(5));
    auto stream = CMemoryChunkStream::Create(data);
    vemo::CResourceStringTable table;
    // Load throws CFormatError when the data runs out, yet keeps the three entries it had already
    // read.
    EXPECT_THROW(table.Load(*stream), chf::CFormatError);
    EXPECT_EQ(table.GetEntryCount(), 3u);
    EXPECT_EQ(Entries(table).size(), 3u);
}

TEST(UResFile, AStringTableWithoutDataLeavesTheTable)
{
    const std::string bytes =
        ChunkFileBytes("URESFILE", TableChunk(NumberedEntries(L"a", 2)) + ChunkBytes("STMP", ChunkBytes("lang", "")));
    CUResFile file;
    LoadBytes(file, bytes);
    EXPECT_EQ(file.GetStringTable().GetEntryCount(), 2u);
}

struct StringCase {
    const char* name;
    std::string bytes;
    bool present;
    std::wstring text;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StringCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResourceStringRead : public testing::TestWithParam<StringCase> {};

// The count is in units and includes the terminator. Count 0 means absent and count 1 means
// present but empty. The last unit is always dropped, so count 3 over "a", "b", "c" gives "ab".
// Each read must consume all of its bytes.
TEST_P(ResourceStringRead, TakesTheLastUnitAsTerminator)
{
    const StringCase& c = GetParam();
    auto stream = CMemoryChunkStream::Create(c.bytes);
    vemo::CResourceString text;
    // The string starts as "old" so that every case shows Read replacing it, including the absent
    // case.
    text.Assign(L"old");
    text.Read(*stream);
    EXPECT_EQ(text.IsPresent(), c.present);
    EXPECT_EQ(text.GetText(), c.text);
    EXPECT_EQ(text.GetLength(), static_cast<int>(c.text.size()));
    EXPECT_EQ(stream->GetPosition(), c.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Strings, ResourceStringRead,
    testing::Values(StringCase{"CountZeroIsAbsent", U32Bytes(0), false, L""},
                    StringCase{"CountOneIsEmpty", U32Bytes(1) + std::string(2, '\0'), true, L""},
                    StringCase{"LastUnitNotZeroIsLost", U32Bytes(3) + std::string("a\0b\0c\0", 6), true, L"ab"},
                    StringCase{"Terminated", ResourceStringBytes(L"x\u20acy"), true, L"x\u20acy"}),
    [](const testing::TestParamInfo<StringCase>& info) { return std::string(info.param.name); });

TEST(ResourceStringRead, KeepsTheOldTextWhenTheCountDoesNotFit)
{
    // A count of 4 needs 8 bytes, but only 6 follow, so Read throws and the old text stays.
    auto stream = CMemoryChunkStream::Create(U32Bytes(4) + std::string(6, 'a'));
    vemo::CResourceString text;
    text.Assign(L"old");
    EXPECT_THROW(text.Read(*stream), chf::CFormatError);
    EXPECT_STREQ(text.GetText(), L"old");
}

TEST(ResourceStringTable, HashOfAB)
{
    // Tracing the reference arithmetic below: 'a' (97) gives 0 ^ (0 + 0 + 97) = 97. Then 'b' (98)
    // gives 97 ^ (3104 + 24 + 98) = 97 ^ 3226 = 3323. A null key and an empty key both hash to 0.
    EXPECT_EQ(vemo::CResourceStringTable::HashKey(L"ab"), 3323u);
    EXPECT_EQ(vemo::CResourceStringTable::HashKey(nullptr), 0u);
    EXPECT_EQ(vemo::CResourceStringTable::HashKey(L""), 0u);
}

TEST(ResourceStringTable, HashShiftsTheSignBitIn)
{
    // Reference arithmetic, unit by unit, with the sign-extending shift.
    const std::wstring key(40, L'\xFFFF');
    int64_t h = 0;
    for (wchar_t unit : key) {
        // The 0xFFFF units soon set the top bit. Shifting that bit as a signed value copies it
        // down, which gives a different result from an unsigned shift.
        const int32_t signedHash = static_cast<int32_t>(static_cast<uint32_t>(h));
        h = static_cast<uint32_t>(h) ^ static_cast<uint32_t>((static_cast<uint32_t>(h) << 5) +
                                                              static_cast<uint32_t>(signedHash >> 2) + unit);
    }
    EXPECT_EQ(vemo::CResourceStringTable::HashKey(key.c_str()), static_cast<uint32_t>(h));
}

TEST(ResourceStringTable, DoublesWhenThe801stEntryIsCounted)
{
    // 800 entries leave 1000 buckets, while 801 entries give 2000. Every entry must still be found
    // by walking the table.
    for (int count : {800, 801}) {
        auto stream = CMemoryChunkStream::Create(StringTableBytes(NumberedEntries(L"key", count)));
        vemo::CResourceStringTable table;
        table.Load(*stream);
        EXPECT_EQ(table.GetBucketCount(), count == 800 ? 1000u : 2000u) << count;
        EXPECT_EQ(Entries(table).size(), static_cast<size_t>(count));
    }
}

TEST(ResourceStringTable, EqualKeysComeInFileOrderAcrossGrowth)
{
    std::vector<ResourceEntry> entries;
    for (int i = 0; i < 3000; ++i)
        entries.push_back({i % 2 ? L"same" : L"k" + std::to_wstring(i), L"v" + std::to_wstring(i)});
    auto stream = CMemoryChunkStream::Create(StringTableBytes(entries));
    vemo::CResourceStringTable table;
    table.Load(*stream);
    // More than 2000 buckets shows that the table grew further than in the 801-entry case, so the
    // file order must hold across regrowth.
    EXPECT_GT(table.GetBucketCount(), 2000u);
    std::vector<std::wstring> sameTexts;
    vemo::CResourceStringTable::Iterator it(table);
    while (it.Next())
        if (std::wstring(it.Current().key.GetText()) == L"same")
            sameTexts.push_back(it.Current().text.GetText());
    ASSERT_EQ(sameTexts.size(), 1500u);
    for (size_t i = 0; i < sameTexts.size(); ++i)
        ASSERT_EQ(sameTexts[i], L"v" + std::to_wstring(2 * i + 1)) << i;
}

TEST(ResourceStringTable, LoadClearsFirstAndKeepsTheBucketCount)
{
    vemo::CResourceStringTable table;
    auto first = CMemoryChunkStream::Create(StringTableBytes(NumberedEntries(L"a", 900)));
    table.Load(*first);
    auto second = CMemoryChunkStream::Create(StringTableBytes(NumberedEntries(L"b", 2)));
    // The second Load drops the 900 earlier entries, but the bucket count stays at 2000, where the
    // first load left it.
    table.Load(*second);
    EXPECT_EQ(table.GetEntryCount(), 2u);
    EXPECT_EQ(table.GetBucketCount(), 2000u);
    EXPECT_EQ(Entries(table).size(), 2u);
}

TEST(UResCompareNoCase, FoldsCaseAndOrdersShorterFirst)
{
    // Case is folded for letters beyond ASCII too, as "Ä" against "ä" shows. When one string leads
    // the other, the shorter one orders first. Results are -1, 0 or 1.
    EXPECT_EQ(UResCompareNoCase(L"Menu.OPEN", L"menu.open"), 0);
    EXPECT_EQ(UResCompareNoCase(L"\u00c4rger", L"\u00e4RGER"), 0);
    EXPECT_EQ(UResCompareNoCase(L"abc", L"abcd"), -1);
    EXPECT_EQ(UResCompareNoCase(L"abcd", L"abc"), 1);
    EXPECT_EQ(UResCompareNoCase(L"abd", L"ABC"), 1);
    EXPECT_EQ(UResCompareNoCase(L"", L""), 0);
}

TEST(UResChunkFinder, FiltersByLanguageAndResourceSet)
{
    const std::string sequence =
        ChunkBytes("STMP", ChunkBytes("lang", LangPayload(L"fr", L"Fran\u00e7ais")) + ChunkBytes("data", U32Bytes(0))) +
        ChunkBytes("STMP", ChunkBytes("RSID", ResourceStringBytes(L"Menus")) +
                               ChunkBytes("lang", LangPayload(L"de-at", L"\u00d6sterreichisch")) +
                               ChunkBytes("data", U32Bytes(0))) +
        ChunkBytes("STMP", ChunkBytes("data", U32Bytes(0)));
    auto stream = CMemoryChunkStream::Create(ChunkFileBytes("URESFILE", sequence));
    auto root = chf::CChunkFile::Open(stream.Get());
    CUResChunkFinder finder(root);
    const uint32_t stmp = chf::MakeChunkId("STMP");

    // Which of the three chunks each filter finds, in order.
    struct FilterCase {
        const wchar_t* set;
        const wchar_t* tag;
        int mode;
        std::vector<uint64_t> found;
    };
    // Chunk starts are measured from the file's start. The second start is the first plus the
    // first chunk's nested bytes plus 12, the same step that leads from 16 to the first start.
    const uint64_t first = 16 + 12, second = first + (ChunkBytes("lang", LangPayload(L"fr", L"Fran\u00e7ais")) +
                                                       ChunkBytes("data", U32Bytes(0))).size() + 12;
    const FilterCase cases[] = {
        {nullptr, nullptr, 0, {first, second, 0}},
        {nullptr, L"de", 0, {second, 0}},     // de-at passes de (other is a prefix), no lang passes
        {nullptr, L"de-at-x", 0, {0}},         // only the chunk without a language record
        {nullptr, L"de-at-x", 4, {second, 0}}, // this tag is a prefix of the filter
        {L"menus", nullptr, 0, {second}},      // without case; chunks without RSID fail
        {L"Menu", nullptr, 0, {}},
    };
    for (const FilterCase& c : cases) {
        std::vector<uint64_t> found;
        // FindChunkFromStart starts a new search, and FindChunk then carries on after the chunk
        // last found, until it returns false.
        bool more = finder.FindChunkFromStart(stmp, c.set, c.tag, c.mode);
        while (more) {
            auto chunk = finder.GetIterator().OpenChunkStream();
            // The chunk without records is reported as 0 to keep the table short.
            found.push_back(chunk->GetStart() > second ? 0 : chunk->GetStart());
            more = finder.FindChunk(stmp, c.set, c.tag, c.mode);
        }
        EXPECT_EQ(found, c.found) << (c.set ? "set filter" : "") << (c.tag ? "tag filter" : "") << " mode " << c.mode;
    }
}
