/*
 * Tests CLangPack on the LANGPACK, LANGPCK2 and LANGPU16 file formats. Each load calls ReadHeader
 * and then LoadEntries on the same open file, as the manager does on selection. ReadHeader checks
 * the signature and version, reads the four header strings, and leaves the file at the entry
 * count. LoadEntries reads the count and the entries, using the entry version from the header to
 * choose the record layout. The cases pin down version limits, flag bit zero, the sign of the
 * entry version, the header length, cut files, duplicate keys and string termination.
 */
#include "langres/LangPack.h"
#include "langres/LangPack2.h"

#include "tests/support/PackFileBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

// Tells which of the two calls failed, so a test can expect a refused header apart from a broken
// table.
enum class Outcome
{
    HeaderRefused,
    TableBroken,
    Loaded,
};

// Used with EXPECT_STREQ so that a failure prints readable names. "?" covers any value outside the
// three cases.
const char* ToString(Outcome outcome)
{
    switch (outcome) {
    case Outcome::HeaderRefused: return "header refused";
    case Outcome::TableBroken: return "table broken";
    case Outcome::Loaded: return "loaded";
    }
    return "?";
}

class LangPackTest : public ::testing::Test
{
protected:
    std::wstring Write(const std::string& bytes, const std::wstring& name = L"pack.kvlLang")
    {
        const std::wstring path = m_folder / name;
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }

    // Reads only the header, so the test can check ReadHeader alone against cut or repeated
    // headers.
    bool ReadHeaderOf(CLangPack& pack, const std::wstring& path)
    {
        CFile file;
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        return pack.ReadHeader(file, m_version, m_entryVersion);
    }

    // Reads the header and the entries as the manager does when it selects
    // a pack.
    Outcome Load(CLangPack& pack, bool clearFirst = true)
    {
        CFile file;
        EXPECT_TRUE(file.Open(pack.GetFilePath(), CFile::modeRead));
        // LoadEntries goes on from where ReadHeader stopped in the same file. The entry version
        // that the header has just set decides how each entry is laid out.
        if (!pack.ReadHeader(file, m_version, m_entryVersion))
            return Outcome::HeaderRefused;
        return pack.LoadEntries(file, clearFirst, m_entryVersion) ? Outcome::Loaded : Outcome::TableBroken;
    }

    // Each call rewrites the same default file name, so only one of these packs exists on disk at
    // a time.
    Outcome LoadBytes(const std::string& bytes)
    {
        CLangPack pack(Write(bytes).c_str());
        return Load(pack);
    }

    static std::wstring TextOf(const CLangPack& pack, const wchar_t* key)
    {
        const wchar_t* text = pack.GetText(key);
        return text ? std::wstring(text) : std::wstring(L"(none)");
    }

    TempFolder m_folder;
    // Set to 99 so that a header which sets them to 0, as LANGPACK does, can be told from one that
    // never wrote them.
    uint32_t m_version = 99;
    uint32_t m_entryVersion = 99;
};

// A LANGPACK file carries no versions, so both come back 0. It has no tag, so the language id
// falls back to the native name. A placeholder such as %BURNDLL% is stored as written.
TEST_F(LangPackTest, LangpackFileHasNoVersionFieldsAndStoresEveryEntry)
{
    const std::string bytes = PackFileBuilder("LANGPACK")
                                  .Header(L"Zephrane", L"8", L"Deutsch", L"\u00dcbersetzung f\u00fcr Zephrane")
                                  .Entry(L"Menu.Options.Languages", L"Sprachen...")
                                  .Entry(L"Tolvex", L"Konnte %BURNDLL% nicht laden")
                                  .Entry(L"Empty", L"")
                                  .Bytes();
    CLangPack pack(Write(bytes).c_str());

    ASSERT_EQ(Load(pack), Outcome::Loaded);
    EXPECT_EQ(m_version, 0u);
    EXPECT_EQ(m_entryVersion, 0u);
    EXPECT_TRUE(pack.IsLoaded());
    EXPECT_EQ(pack.GetFormatKind(), 1);
    EXPECT_EQ(pack.GetAppIdFirst(), L"Zephrane");
    EXPECT_EQ(pack.GetAppIdSecond(), L"8");
    EXPECT_EQ(pack.GetNativeName(), L"Deutsch");
    EXPECT_EQ(pack.GetComment(), L"\u00dcbersetzung f\u00fcr Zephrane");
    EXPECT_STREQ(pack.GetLanguageTag().GetText(), L"");
    EXPECT_EQ(pack.GetLanguageId(), L"Deutsch");
    EXPECT_EQ(TextOf(pack, L"Menu.Options.Languages"), L"Sprachen...");
    EXPECT_EQ(TextOf(pack, L"Tolvex"), L"Konnte %BURNDLL% nicht laden");
    EXPECT_EQ(TextOf(pack, L"Empty"), L"");
    // Keys are compared exactly.
    EXPECT_EQ(TextOf(pack, L"menu.options.languages"), L"(none)");
    EXPECT_EQ(TextOf(pack, L"Missing"), L"(none)");
}

// Even before any file is read, CLangPack2 reports format kind 2.
TEST_F(LangPackTest, NewPackIsEmptyAndUnloaded)
{
    CLangPack pack(L"C:\\somewhere\\Zephrane.kvlLang");
    EXPECT_FALSE(pack.IsLoaded());
    EXPECT_EQ(pack.GetFilePath(), L"C:\\somewhere\\Zephrane.kvlLang");
    EXPECT_TRUE(pack.GetNativeName().IsEmpty());
    EXPECT_TRUE(pack.GetLanguageId().IsEmpty());
    EXPECT_EQ(pack.GetText(L"Tolvex"), nullptr);

    CLangPack2 resourcePack(L"C:\\somewhere\\Zephrane.kvlLang");
    EXPECT_EQ(resourcePack.GetFormatKind(), 2);
}

// With entry version 1, each entry has a flags field. Any bytes after the flags are skipped, 300
// bytes of 0xff included, and the next entry still reads correctly.
TEST_F(LangPackTest, RecordsSkipExtraBytesAfterTheFlags)
{
    const std::string bytes = PackFileBuilder("LANGPCK2", 1, 1)
                                  .Header(L"Zephrane", L"", L"Deutsch", L"")
                                  .Entry(L"a", L"A", 1, "\x01\x02\x03 later fields")
                                  .Entry(L"b", L"B", 1, std::string(300, '\xff'))
                                  .Entry(L"c", L"C")
                                  .Bytes();
    CLangPack pack(Write(bytes).c_str());

    ASSERT_EQ(Load(pack), Outcome::Loaded);
    EXPECT_EQ(m_version, 1u);
    EXPECT_EQ(m_entryVersion, 1u);
    EXPECT_EQ(TextOf(pack, L"a"), L"A");
    EXPECT_EQ(TextOf(pack, L"b"), L"B");
    EXPECT_EQ(TextOf(pack, L"c"), L"C");
}

// Only bit zero of the flags decides: 0, 2 and 0xFFFFFFFE are left out, while 1, 3 and 0xFFFFFFFF
// are stored.
TEST_F(LangPackTest, OnlyEntriesWithFlagBitZeroAreStored)
{
    const struct
    {
        uint32_t flags;
        bool stored;
    } cases[] = { { 0, false }, { 1, true }, { 2, false }, { 3, true }, { 0xFFFFFFFE, false }, { 0xFFFFFFFF, true } };
    PackFileBuilder builder("LANGPCK2", 0, 1);
    builder.Header(L"Zephrane", L"", L"Deutsch", L"");
    for (const auto& c : cases)
        builder.Entry(std::to_wstring(c.flags), L"text", c.flags);
    CLangPack pack(Write(builder.Bytes()).c_str());

    ASSERT_EQ(Load(pack), Outcome::Loaded);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(pack.GetText(std::to_wstring(c.flags).c_str()) != nullptr, c.stored);
    }
}

// A positive entry version, even 0x7FFFFFFF, means records with flags, so "two" with flags 0 is
// dropped. Zero or a negative value, as 0x80000000 and 0xFFFFFFFF are when signed, means no flags,
// so all three are stored. The raw value is reported back unchanged.
TEST_F(LangPackTest, EntryVersionIsTakenAsSignedForTheLayout)
{
    // With records, the entry whose flags are 0 is left out; without them
    // every entry is stored.
    const struct
    {
        uint32_t entryVersion;
        size_t stored;
    } cases[] = { { 0, 3 }, { 1, 2 }, { 5, 2 }, { 0x7FFFFFFF, 2 }, { 0x80000000, 3 }, { 0xFFFFFFFF, 3 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entryVersion);
        const std::string bytes = PackFileBuilder("LANGPCK2", 0, c.entryVersion)
                                      .Header(L"Zephrane", L"", L"Deutsch", L"")
                                      .Entry(L"one", L"1")
                                      .Entry(L"two", L"2", 0)
                                      .Entry(L"three", L"3")
                                      .Bytes();
        CLangPack pack(Write(bytes).c_str());
        ASSERT_EQ(Load(pack), Outcome::Loaded);
        EXPECT_EQ(m_entryVersion, c.entryVersion);
        EXPECT_EQ(TextOf(pack, L"one"), L"1");
        EXPECT_EQ(TextOf(pack, L"three"), L"3");
        EXPECT_EQ(pack.GetText(L"two") != nullptr, c.stored == 3);
    }
}

// Version 0x80000000 is refused with version 2. Unlike the entry version, it is not treated as
// negative.
TEST_F(LangPackTest, VersionsAboveOneAreRefused)
{
    const struct
    {
        const char* magic;
        uint32_t version;
        Outcome outcome;
    } cases[] = {
        { "LANGPCK2", 0, Outcome::Loaded },         { "LANGPCK2", 1, Outcome::Loaded },
        { "LANGPCK2", 2, Outcome::HeaderRefused },  { "LANGPCK2", 0x80000000, Outcome::HeaderRefused },
        { "LANGPU16", 1, Outcome::Loaded },         { "LANGPU16", 2, Outcome::HeaderRefused },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.magic) + " " + std::to_string(c.version));
        const std::string bytes =
            PackFileBuilder(c.magic, c.version, 1).Header(L"Zephrane", L"", L"Deutsch", L"").Entry(L"k", L"t").Bytes();
        EXPECT_STREQ(ToString(LoadBytes(bytes)), ToString(c.outcome));
    }
}

// Empty, 7-byte, lower-case, URESFILE and LANGPCK3 files are all refused at the header.
TEST_F(LangPackTest, OtherMagicsAndFilesShorterThanTheMagicAreRefused)
{
    const std::string good = PackFileBuilder("LANGPACK").Header(L"Zephrane", L"", L"Deutsch", L"").Bytes();
    const std::string cases[] = { "", "LANGPAC", "langpack" + good.substr(8), "URESFILE" + good.substr(8),
                                  "LANGPCK3" + good.substr(8) };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 8));
        EXPECT_EQ(LoadBytes(bytes), Outcome::HeaderRefused);
    }
}

// A header length larger than the strings is allowed, and the surplus bytes are skipped. A length
// shorter than the strings, by even one byte, or past the end of the file is refused.
TEST_F(LangPackTest, SurplusHeaderBytesAreSkippedAndAShortHeaderLengthIsRefused)
{
    const struct
    {
        const char* name;
        std::string extra;
        int delta;
        Outcome outcome;
    } cases[] = {
        { "surplus bytes skipped", std::string("future header fields\0\x01\x02", 23), 0, Outcome::Loaded },
        { "length one short of the strings", "", -1, Outcome::HeaderRefused },
        { "length far short of the strings", "", -20, Outcome::HeaderRefused },
        { "length beyond the end of the file", "", 1000, Outcome::HeaderRefused },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = PackFileBuilder("LANGPCK2", 1, 1)
                                      .Header(L"Zephrane", L"8", L"Deutsch", L"comment")
                                      .HeaderExtra(c.extra)
                                      .HeaderLengthDelta(c.delta)
                                      .Entry(L"Tolvex", L"Text")
                                      .Bytes();
        CLangPack pack(Write(bytes).c_str());
        ASSERT_STREQ(ToString(Load(pack)), ToString(c.outcome));
        if (c.outcome == Outcome::Loaded) {
            EXPECT_EQ(TextOf(pack, L"Tolvex"), L"Text");
        }
    }
}

TEST_F(LangPackTest, FileEndingInsideItsHeaderIsRefused)
{
    for (const char* magic : { "LANGPACK", "LANGPCK2", "LANGPU16" }) {
        const PackFileBuilder builder =
            PackFileBuilder(magic, 1, 1).Header(L"Zephrane", L"8", L"Deutsch", L"comment").HeaderExtra("xyz");
        const std::string bytes = builder.Bytes();
        // The 4 bytes before the first entry hold the entry count, so headerEnd is where the
        // header itself ends. Every shorter cut is refused by ReadHeader.
        const size_t headerEnd = builder.EntryOffset(0) - 4;
        for (size_t cut = 0; cut < headerEnd; ++cut) {
            SCOPED_TRACE(std::string(magic) + " cut at " + std::to_string(cut));
            CLangPack pack(Write(bytes.substr(0, cut)).c_str());
            EXPECT_FALSE(ReadHeaderOf(pack, pack.GetFilePath().Str()));
        }
        // A complete header without the entry count: the header is fine, the
        // table is not.
        CLangPack pack(Write(bytes.substr(0, headerEnd)).c_str());
        EXPECT_EQ(Load(pack), Outcome::TableBroken);
        EXPECT_FALSE(pack.IsLoaded());
    }
}

// Each string length after the prefix exceeds the 8 bytes that follow, from 0xFFFFFFFF down to 9.
// Length 8 fits, but the file then ends before the next string.
TEST_F(LangPackTest, HeaderStringLongerThanTheFileIsRefused)
{
    const std::string prefix = std::string("LANGPACK") + PackU32(64);
    for (uint32_t length : { 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 0x10000u, 9u }) {
        SCOPED_TRACE(length);
        EXPECT_EQ(LoadBytes(prefix + PackU32(length) + "Zephrane"), Outcome::HeaderRefused);
    }
    EXPECT_EQ(LoadBytes(prefix + PackU32(8) + "Zephrane"), Outcome::HeaderRefused) << "ends after the first string";
}

TEST_F(LangPackTest, TableCutInTheThirdEntryKeepsTheFirstTwoTexts)
{
    for (uint32_t entryVersion : { 0u, 1u }) {
        const PackFileBuilder builder = PackFileBuilder("LANGPCK2", 1, entryVersion)
                                            .Header(L"Zephrane", L"", L"Deutsch", L"")
                                            .Entry(L"first", L"1")
                                            .Entry(L"second", L"2")
                                            .Entry(L"third", L"3");
        const std::string bytes = builder.Bytes();
        // The file is cut at every point from the third entry's start up to the last byte. Texts
        // read before the break stay, yet the pack is marked unloaded.
        for (size_t cut = builder.EntryOffset(2); cut < bytes.size(); ++cut) {
            SCOPED_TRACE("entry version " + std::to_string(entryVersion) + ", cut at " + std::to_string(cut));
            CLangPack pack(Write(bytes.substr(0, cut)).c_str());
            ASSERT_EQ(Load(pack), Outcome::TableBroken);
            EXPECT_FALSE(pack.IsLoaded());
            EXPECT_EQ(TextOf(pack, L"first"), L"1");
            EXPECT_EQ(TextOf(pack, L"second"), L"2");
            EXPECT_EQ(TextOf(pack, L"third"), L"(none)");
        }
    }
}

// Bytes after the last counted entry are ignored, and a count of 0 loads an empty table. Counts of
// 2 and 0xFFFFFFFF exceed the single entry and break the table. Count changes the builder, so each
// line rebuilds from the same entries.
TEST_F(LangPackTest, EntryCountBeyondTheTableBreaksItAndBytesAfterTheLastEntryAreIgnored)
{
    PackFileBuilder builder("LANGPCK2", 1, 1);
    builder.Header(L"Zephrane", L"", L"Deutsch", L"").Entry(L"k", L"t");
    EXPECT_EQ(LoadBytes(builder.Bytes() + "trailing bytes"), Outcome::Loaded);
    EXPECT_EQ(LoadBytes(builder.Count(0).Bytes()), Outcome::Loaded);
    EXPECT_EQ(LoadBytes(builder.Count(2).Bytes()), Outcome::TableBroken);
    EXPECT_EQ(LoadBytes(builder.Count(0xFFFFFFFF).Bytes()), Outcome::TableBroken);
}

TEST_F(LangPackTest, LoadWithoutClearingKeepsTheLoadedFlagWhenTheTableBreaks)
{
    const std::wstring complete = Write(PackFileBuilder("LANGPACK")
                                            .Header(L"Zephrane", L"", L"Deutsch", L"")
                                            .Entry(L"old", L"kept")
                                            .Bytes(),
                                        L"complete.kvlLang");
    const PackFileBuilder broken = PackFileBuilder("LANGPACK")
                                       .Header(L"Zephrane", L"", L"Deutsch", L"")
                                       .Entry(L"new", L"added")
                                       .Entry(L"cut", L"never");
    const std::string brokenBytes = broken.Bytes();
    // The cut falls 6 bytes into the second entry, so only "new" can be read.
    const std::wstring brokenPath = Write(brokenBytes.substr(0, broken.EntryOffset(1) + 6), L"broken.kvlLang");

    CLangPack pack(complete.c_str());
    ASSERT_EQ(Load(pack), Outcome::Loaded);
    {
        CFile file;
        ASSERT_TRUE(file.Open(brokenPath.c_str(), CFile::modeRead));
        // Positioned at the entry count by hand, so the texts read so far stay.
        ASSERT_GE(file.Seek(static_cast<LONGLONG>(broken.EntryOffset(0) - 4), CFile::begin), 0);
        // clearFirst is false, so the failed load leaves the earlier loaded state and "old"
        // untouched, and it adds "new".
        EXPECT_FALSE(pack.LoadEntries(file, false, 0));
    }
    EXPECT_TRUE(pack.IsLoaded());
    EXPECT_EQ(TextOf(pack, L"old"), L"kept");
    EXPECT_EQ(TextOf(pack, L"new"), L"added");
    {
        CFile file;
        ASSERT_TRUE(file.Open(brokenPath.c_str(), CFile::modeRead));
        ASSERT_GE(file.Seek(static_cast<LONGLONG>(broken.EntryOffset(0) - 4), CFile::begin), 0);
        // clearFirst is true, so "old" goes and the pack is unloaded. "new" is read again before
        // the break and stays.
        EXPECT_FALSE(pack.LoadEntries(file, true, 0));
    }
    EXPECT_FALSE(pack.IsLoaded());
    EXPECT_EQ(TextOf(pack, L"old"), L"(none)");
    EXPECT_EQ(TextOf(pack, L"new"), L"added");
}

// Reading a header again empties the texts and marks the pack unloaded, even for the same file.
TEST_F(LangPackTest, ReadingTheHeaderEmptiesTheTexts)
{
    CLangPack pack(Write(PackFileBuilder("LANGPACK").Header(L"Z", L"", L"Deutsch", L"").Entry(L"k", L"t").Bytes())
                       .c_str());
    ASSERT_EQ(Load(pack), Outcome::Loaded);
    ASSERT_TRUE(ReadHeaderOf(pack, pack.GetFilePath().Str()));
    EXPECT_FALSE(pack.IsLoaded());
    EXPECT_EQ(pack.GetText(L"k"), nullptr);
}

// A later "key" replaces the first one, and "KEY" is a separate key. SetText replaces a text in
// the same way.
TEST_F(LangPackTest, LaterEntryWithTheSameKeyReplacesTheText)
{
    CLangPack pack(Write(PackFileBuilder("LANGPACK")
                             .Header(L"Z", L"", L"Deutsch", L"")
                             .Entry(L"key", L"first")
                             .Entry(L"KEY", L"other case")
                             .Entry(L"key", L"second")
                             .Bytes())
                       .c_str());
    ASSERT_EQ(Load(pack), Outcome::Loaded);
    EXPECT_EQ(TextOf(pack, L"key"), L"second");
    EXPECT_EQ(TextOf(pack, L"KEY"), L"other case");

    pack.SetText(L"key", L"set");
    EXPECT_EQ(TextOf(pack, L"key"), L"set");
}

// An empty header string keeps the value from the previous header: the application id and comment
// stay. A non-empty native name replaces the old one.
TEST_F(LangPackTest, EmptyHeaderStringLeavesTheFieldAsItWas)
{
    const std::wstring full =
        Write(PackFileBuilder("LANGPACK").Header(L"Zephrane", L"8", L"Deutsch", L"first comment").Bytes(), L"a.kvl");
    const std::wstring sparse = Write(PackFileBuilder("LANGPACK").Header(L"", L"", L"Fran\u00e7ais", L"").Bytes(), L"b.kvl");
    CLangPack pack(full.c_str());
    ASSERT_TRUE(ReadHeaderOf(pack, full));
    ASSERT_TRUE(ReadHeaderOf(pack, sparse));
    EXPECT_EQ(pack.GetAppIdFirst(), L"Zephrane");
    EXPECT_EQ(pack.GetAppIdSecond(), L"8");
    EXPECT_EQ(pack.GetNativeName(), L"Fran\u00e7ais");
    EXPECT_EQ(pack.GetComment(), L"first comment");
}

// LANGPACK texts are one byte per character, and LANGPU16 texts are little-endian two-byte units.
// A text without a terminating NUL becomes "". A text ends at its first NUL, and an odd byte after
// the terminator is ignored. A surrogate pair is kept as two units. Since "next" always reads as
// "ok", the text's stored size, not its NUL, decides where the next entry starts.
TEST_F(LangPackTest, TextsMustEndInNulAndEndAtTheirFirstNul)
{
    const struct
    {
        const char* magic;
        std::string bytes;
        const wchar_t* text;
    } cases[] = {
        { "LANGPACK", std::string("abc", 3), L"" },
        { "LANGPACK", std::string("ab\0", 3), L"ab" },
        { "LANGPACK", std::string("a\0b\0", 4), L"a" },
        { "LANGPACK", std::string("\0", 1), L"" },
        { "LANGPACK", std::string(), L"" },
        { "LANGPU16", std::string("a\0b\0c\0", 6), L"" },
        { "LANGPU16", std::string("a\0b\0\0\0", 6), L"ab" },
        { "LANGPU16", std::string("a\0b\0\0\0X", 7), L"ab" },
        { "LANGPU16", std::string("a\0b\0X", 5), L"" },
        { "LANGPU16", std::string("a\0\0\0b\0\0\0", 8), L"a" },
        { "LANGPU16", std::string("\0", 1), L"" },
        { "LANGPU16", std::string("X", 1), L"" },
        { "LANGPU16", std::string("\xe4\0\x3d\xd8\x00\xde\0\0", 8), L"\u00e4\xd83d\xde00" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.magic) + " " + testing::PrintToString(c.bytes));
        PackFileBuilder builder(c.magic, 1, 1);
        builder.Header(L"Zephrane", L"", L"Deutsch", L"");
        const std::string bytes = builder.RawEntry(builder.Encode(L"key"), c.bytes).Entry(L"next", L"ok").Bytes();
        CLangPack pack(Write(bytes).c_str());
        ASSERT_EQ(Load(pack), Outcome::Loaded);
        EXPECT_EQ(TextOf(pack, L"key"), c.text);
        EXPECT_EQ(TextOf(pack, L"next"), L"ok");
    }
}

// Both the header strings and the texts of a LANGPU16 pack are decoded as UTF-16. The language id
// falls back to the native name.
TEST_F(LangPackTest, Utf16PackDecodesHeaderAndTextsAsUtf16)
{
    const std::string bytes = PackFileBuilder("LANGPU16", 1, 1)
                                  .Header(L"Zephrane", L"8", L"\u65e5\u672c\u8a9e", L"\u00e9t\u00e9")
                                  .Entry(L"Menu.Internet", L"\u30a4\u30f3\u30bf\u30fc\u30cd\u30c3\u30c8")
                                  .Bytes();
    CLangPack pack(Write(bytes).c_str());
    ASSERT_EQ(Load(pack), Outcome::Loaded);
    EXPECT_EQ(pack.GetAppIdFirst(), L"Zephrane");
    EXPECT_EQ(pack.GetNativeName(), L"\u65e5\u672c\u8a9e");
    EXPECT_EQ(pack.GetComment(), L"\u00e9t\u00e9");
    EXPECT_EQ(pack.GetLanguageId(), L"\u65e5\u672c\u8a9e");
    EXPECT_EQ(TextOf(pack, L"Menu.Internet"), L"\u30a4\u30f3\u30bf\u30fc\u30cd\u30c3\u30c8");
}

} // namespace
