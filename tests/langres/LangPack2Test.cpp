// Language packs stored as resource files: the header-only probe and the
// full load of the texts, from real files.
#include "langres/LangPack2.h"

#include "langres/chf/ReadAheadStream.h"
#include "tests/support/TempFolder.h"
#include "tests/support/chf/ChunkBytes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Builds a "lang" chunk from the tag, the native name and an absent third string. The probe takes
// it only as the first chunk of the file, as the test at 179 shows.
std::string LangChunk(const std::wstring& tag, const std::wstring& nativeName)
{
    return ChunkBytes("lang", ResourceStringBytes(tag) + ResourceStringBytes(nativeName) + AbsentStringBytes());
}

// Gives the header chunks that most tests share. The language record comes first, then "apid" with
// the two application strings, then "cmnt". The comment here is "Kommentar"; the "Sample" comment
// that other tests expect comes from ResourceFileBytes instead.
std::string HeaderChunks(const std::wstring& tag, const std::wstring& nativeName)
{
    return LangChunk(tag, nativeName) +
           ChunkBytes("apid", ResourceStringBytes(L"Zephrane") + ResourceStringBytes(L"8")) +
           ChunkBytes("cmnt", ResourceStringBytes(L"Kommentar"));
}

// One table entry whose key and text are given as their stored bytes.
std::string RawEntry(const std::string& keyBytes, const std::string& textBytes)
{
    // Every entry begins with the same leading value 7 and ends with the same two absent strings;
    // only the key and text bytes vary. Because callers pass raw bytes, they can write absent,
    // empty, cut or unterminated strings.
    return U32Bytes(7) + keyBytes + textBytes + AbsentStringBytes() + AbsentStringBytes();
}

std::string Table(uint32_t count, const std::string& entries)
{
    // The count is written as given, not taken from the entries. This lets a table claim more
    // entries than it holds, as the tests at 129 and 279 need.
    return ChunkBytes("STMP", ChunkBytes("data", U32Bytes(count) + entries));
}

// Gives count entries with keys "Key0" to "Key<count-1>" and texts "Text 0" onward. For example,
// Numbered(3) yields Key0, Key1 and Key2.
std::vector<ResourceEntry> Numbered(int count)
{
    std::vector<ResourceEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({L"Key" + std::to_wstring(i), L"Text " + std::to_wstring(i)});
    return entries;
}

// Maps a null from GetText to "(none)". EXPECT_EQ can then tell a missing key apart from a key
// whose text is empty.
std::wstring TextOf(const CLangPack& pack, const wchar_t* key)
{
    const wchar_t* text = pack.GetText(key);
    return text ? text : L"(none)";
}

class LangPack2Test : public ::testing::Test
{
protected:
    // Writes the bytes under the temporary folder and returns the path as a CString, the type that
    // the pack API takes. A failed write is reported, but the test goes on to the checks that
    // follow.
    CString Write(const std::string& bytes, const std::wstring& name = L"Zephrane-pack.kvlLang")
    {
        const std::wstring path = m_folder / name;
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return CString(path.c_str());
    }

    TempFolder m_folder;
    // These receive the versions from the probe. They start at 0 so that the value 2, which a
    // resource file reports, shows that the probe set them.
    uint32_t m_version = 0;
    uint32_t m_entryVersion = 0;
};

// The probe by path, and the one the pack manager uses: from the file it
// already opened and read the first bytes of.
enum class ProbeForm
{
    byPath,
    fromOpenFile,
};

// Google Test calls this to print the parameter in failure messages instead of raw bytes.
void PrintTo(ProbeForm form, std::ostream* out)
{
    *out << (form == ProbeForm::byPath ? "by path" : "from an open file");
}

class LangPack2ProbeTest : public LangPack2Test, public ::testing::WithParamInterface<ProbeForm>
{
protected:
    // Probes in the form the test runs under. In the open-file form, the file is opened with
    // shareDenyWrite and its first 8 bytes are read, as the pack manager does. The file is then
    // moved into ProbeHeader, and the helper checks that the probe has closed it.
    bool Probe(CLangPack2& pack, const CString& path, uint32_t& version, uint32_t& entryVersion)
    {
        if (GetParam() == ProbeForm::byPath)
            return pack.ProbeHeader(path, version, entryVersion);
        CFile file;
        EXPECT_TRUE(file.Open(path, CFile::modeRead | CFile::shareDenyWrite));
        // Reading the 8-byte signature first leaves the file positioned past it. The open-file
        // probe must work from that position.
        char magic[8];
        file.Read(magic, sizeof magic);
        const bool probed = pack.ProbeHeader(std::move(file), path, version, entryVersion);
        EXPECT_TRUE(IsFileFree(path.Str())) << "the probe closes the file";
        return probed;
    }
};

// Runs every probe test once by path and once from an open file. The lambda supplies the suffixes
// shown in the test names.
INSTANTIATE_TEST_SUITE_P(Forms, LangPack2ProbeTest, ::testing::Values(ProbeForm::byPath, ProbeForm::fromOpenFile),
                         [](const ::testing::TestParamInfo<ProbeForm>& info) {
                             return info.param == ProbeForm::byPath ? "ByPath" : "FromOpenFile";
                         });

// The pack is made with another path. The probe replaces that path with the probed file's path
// (see 123) and fills in every header field. Both versions come back as 2 for a resource file.
TEST_P(LangPack2ProbeTest, ProbeTakesTheHeaderAndNoTexts)
{
    const CString path = Write(ResourceFileBytes(L"en-us", L"English (US)", Numbered(3)));
    CLangPack2 pack(L"elsewhere");

    ASSERT_TRUE(Probe(pack, path, m_version, m_entryVersion));

    EXPECT_EQ(m_version, 2u);
    EXPECT_EQ(m_entryVersion, 2u);
    EXPECT_STREQ(pack.GetLanguageTag().GetText(), L"en-us");
    EXPECT_EQ(pack.GetLanguageTag().GetSubtagCount(), 2);
    EXPECT_EQ(pack.GetLanguageId(), L"en-us");
    EXPECT_EQ(pack.GetNativeName(), L"English (US)");
    EXPECT_EQ(pack.GetAppIdFirst(), L"Zephrane");
    EXPECT_EQ(pack.GetAppIdSecond(), L"8");
    EXPECT_EQ(pack.GetComment(), L"Sample");
    EXPECT_EQ(pack.GetFilePath(), path);
    EXPECT_EQ(pack.GetFormatKind(), 2);
    // The probe reads only the header, so the pack stays unloaded and key lookups find nothing.
    EXPECT_FALSE(pack.IsLoaded());
    EXPECT_EQ(pack.GetText(L"Key0"), nullptr);
}

TEST_P(LangPack2ProbeTest, ProbeReadsNoStringTable)
{
    // The table claims a million entries it does not hold: only the full
    // load reads it and fails.
    const CString path = Write(ChunkFileBytes("URESFILE", HeaderChunks(L"de", L"Deutsch") +
                                                              Table(1000000, RawEntry(ResourceStringBytes(L"k"),
                                                                                      ResourceStringBytes(L"v")))));
    CLangPack2 pack(path);

    EXPECT_TRUE(Probe(pack, path, m_version, m_entryVersion));
    EXPECT_EQ(pack.GetNativeName(), L"Deutsch");
    // The table claims 1000000 entries but holds one, so the full load runs out of bytes and
    // fails. The probe succeeded only because it never reaches the table.
    EXPECT_FALSE(pack.LoadTexts(path, true));
    EXPECT_FALSE(pack.IsLoaded());
}

// A good file is probed first so that there is a known state to compare against. The versions
// preset to 9 must also come back unchanged.
TEST_P(LangPack2ProbeTest, FailedProbeLeavesThePackAsItWas)
{
    const CString good = Write(ResourceFileBytes(L"de-at", L"Deutsch (\u00d6sterreich)", {}), L"good.kvlLang");
    const std::string header = HeaderChunks(L"fr", L"Fran\u00e7ais");
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "other signature", ChunkFileBytes("URESFILX", header) },
        { "shorter than its header", "URESFILE\x10" },
        { "sequence beyond the file", ChunkFileBytes("URESFILE", header).substr(0, 40) },
        { "chunk beyond its sequence", ChunkFileBytes("URESFILE", header + ChunkBytesSized("STMP", 5000, "")) },
        { "string beyond its chunk", ChunkFileBytes("URESFILE", ChunkBytes("lang", U32Bytes(0x7FFFFFFF) + "ab")) },
        { "LANGPACK pack", "LANGPACK" + std::string(40, '\0') },
    };
    CLangPack2 pack(L"before");
    ASSERT_TRUE(Probe(pack, good, m_version, m_entryVersion));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t version = 9, entryVersion = 9;
        EXPECT_FALSE(Probe(pack, Write(c.bytes, L"bad.kvlLang"), version, entryVersion));
        EXPECT_EQ(version, 9u);
        EXPECT_EQ(entryVersion, 9u);
        EXPECT_STREQ(pack.GetLanguageTag().GetText(), L"de-at");
        EXPECT_EQ(pack.GetNativeName(), L"Deutsch (\u00d6sterreich)");
        EXPECT_EQ(pack.GetComment(), L"Sample");
        EXPECT_EQ(pack.GetFilePath(), good);
    }
    // The missing file is tried only in the by-path form. The open-file form would first fail its
    // own EXPECT_TRUE on opening the file.
    if (GetParam() == ProbeForm::byPath) {
        EXPECT_FALSE(Probe(pack, CString((m_folder / L"missing.kvlLang").c_str()), m_version, m_entryVersion));
        EXPECT_EQ(pack.GetFilePath(), good);
    }
}

// The language record stands after the "apid" chunk here. The probe still succeeds and reads the
// application id, but the tag, the native name and the language id stay empty.
TEST_P(LangPack2ProbeTest, LanguageRecordAfterAnotherChunkIsNotTaken)
{
    const CString path = Write(ChunkFileBytes(
        "URESFILE", ChunkBytes("apid", ResourceStringBytes(L"Zephrane") + ResourceStringBytes(L"8")) +
                        LangChunk(L"de", L"Deutsch") + Table(1, RawEntry(ResourceStringBytes(L"k"), ResourceStringBytes(L"v")))));
    CLangPack2 pack(path);

    ASSERT_TRUE(Probe(pack, path, m_version, m_entryVersion));
    EXPECT_STREQ(pack.GetLanguageTag().GetText(), L"");
    EXPECT_EQ(pack.GetNativeName(), L"");
    EXPECT_EQ(pack.GetAppIdFirst(), L"Zephrane");
    EXPECT_EQ(pack.GetLanguageId(), L"");
}

TEST_P(LangPack2ProbeTest, HeaderLargerThanTheReadAheadBlockIsReadWhole)
{
    // The language record begins beyond the first block; the comment alone
    // is larger than a block.
    const std::wstring comment = std::wstring(5000, L'c') + L"end";
    const std::string header = ChunkBytes("RSID", ResourceStringBytes(std::wstring(3000, L's'))) +
                               LangChunk(L"de-ch", L"Schwiizerd\u00fctsch") +
                               ChunkBytes("apid", ResourceStringBytes(std::wstring(600, L'z')) + ResourceStringBytes(L"8")) +
                               ChunkBytes("cmnt", ResourceStringBytes(comment));
    // The header must span more than three read-ahead blocks, and the 5003-character comment alone
    // crosses a block boundary. The assertion keeps this true if kBlockSize grows.
    ASSERT_GT(header.size(), 3 * chf::CReadAheadStream::kBlockSize);
    const CString path =
        Write(ChunkFileBytes("URESFILE", header + Table(1, RawEntry(ResourceStringBytes(L"k"), ResourceStringBytes(L"v")))));
    CLangPack2 pack(path);

    ASSERT_TRUE(Probe(pack, path, m_version, m_entryVersion));
    EXPECT_STREQ(pack.GetLanguageTag().GetText(), L"de-ch");
    EXPECT_EQ(pack.GetNativeName(), L"Schwiizerd\u00fctsch");
    EXPECT_EQ(pack.GetAppIdFirst(), std::wstring(600, L'z').c_str());
    EXPECT_EQ(pack.GetAppIdSecond(), L"8");
    EXPECT_EQ(pack.GetComment(), comment.c_str());
    // The header is read whole, but the probe still reads no texts.
    EXPECT_EQ(pack.GetText(L"k"), nullptr);
}

// A stored count of n holds n two-byte units, the last being the terminator. Count 1 with two zero
// bytes gives "". Count 3 over "a\0b\0c\0" gives "ab", because the unit "c" sits in the
// terminator's place. Count 4 over "x\0\0\0y\0\0\0" gives "x", ending at the first NUL. An absent
// text stores nothing. An absent key stores its text under the empty key.
TEST_F(LangPack2Test, LoadStoresPresentTextsOnly)
{
    const std::string entries = RawEntry(ResourceStringBytes(L"Menu.Open"), ResourceStringBytes(L"\u00d6ffnen")) +
                                RawEntry(ResourceStringBytes(L"Absent"), AbsentStringBytes()) +
                                RawEntry(ResourceStringBytes(L"Empty"), U32Bytes(1) + std::string(2, '\0')) +
                                // The last unit is the terminator, whatever it holds.
                                RawEntry(ResourceStringBytes(L"Cut"), U32Bytes(3) + std::string("a\0b\0c\0", 6)) +
                                RawEntry(ResourceStringBytes(L"Inner"), U32Bytes(4) + std::string("x\0\0\0y\0\0\0", 8)) +
                                RawEntry(AbsentStringBytes(), ResourceStringBytes(L"no key"));
    const CString path = Write(ChunkFileBytes("URESFILE", HeaderChunks(L"de", L"Deutsch") + Table(6, entries)));
    CLangPack2 pack(L"elsewhere");

    // LoadTexts reads the header as well, so the native name and the file path are set even though
    // the pack was made with another path.
    ASSERT_TRUE(pack.LoadTexts(path, true));

    EXPECT_TRUE(pack.IsLoaded());
    EXPECT_EQ(pack.GetNativeName(), L"Deutsch");
    EXPECT_EQ(pack.GetFilePath(), path);
    EXPECT_EQ(TextOf(pack, L"Menu.Open"), L"\u00d6ffnen");
    EXPECT_EQ(TextOf(pack, L"menu.open"), L"(none)") << "keys compare exactly";
    EXPECT_EQ(TextOf(pack, L"Absent"), L"(none)");
    EXPECT_EQ(TextOf(pack, L"Empty"), L"");
    EXPECT_EQ(TextOf(pack, L"Cut"), L"ab");
    EXPECT_EQ(TextOf(pack, L"Inner"), L"x");
    EXPECT_EQ(TextOf(pack, L""), L"no key");
}

TEST_F(LangPack2Test, LaterEntryWithTheSameKeyWinsHoweverOftenTheTableGrew)
{
    // 801 entries make the table grow once, 1601 twice; the duplicates sit
    // before and after each growth.
    for (int count : { 3, 801, 1601, 3300 }) {
        SCOPED_TRACE(count);
        // "Twice" comes before the numbered keys and again after them. "Thrice" comes four times,
        // the third time with an absent text. The later present text wins, and an absent text does
        // not remove an earlier one. The header count is count + 6: two "Twice", count numbered
        // entries and four "Thrice".
        std::string entries = RawEntry(ResourceStringBytes(L"Twice"), ResourceStringBytes(L"first"));
        for (int i = 0; i < count; ++i)
            entries += RawEntry(ResourceStringBytes(L"K" + std::to_wstring(i)), ResourceStringBytes(L"T"));
        entries += RawEntry(ResourceStringBytes(L"Twice"), ResourceStringBytes(L"second")) +
                   RawEntry(ResourceStringBytes(L"Thrice"), ResourceStringBytes(L"1")) +
                   RawEntry(ResourceStringBytes(L"Thrice"), ResourceStringBytes(L"2")) +
                   RawEntry(ResourceStringBytes(L"Thrice"), AbsentStringBytes()) +
                   RawEntry(ResourceStringBytes(L"Thrice"), ResourceStringBytes(L"3"));
        const CString path =
            Write(ChunkFileBytes("URESFILE", HeaderChunks(L"de", L"Deutsch") + Table(count + 6, entries)));
        CLangPack2 pack(path);
        ASSERT_TRUE(pack.LoadTexts(path, true));
        EXPECT_EQ(TextOf(pack, L"Twice"), L"second");
        EXPECT_EQ(TextOf(pack, L"Thrice"), L"3");
        // The last numbered key checks that entries stored before each growth of the table survive
        // it.
        EXPECT_EQ(TextOf(pack, (L"K" + std::to_wstring(count - 1)).c_str()), L"T");
    }
}

// Both tables carry a data chunk, and only the second one's texts remain, so a later table
// replaces the earlier one instead of adding to it. The trailing STMP has only a "note" chunk and
// does not replace the second table.
TEST_F(LangPack2Test, LastStringTableWithDataIsLoaded)
{
    const std::string first = Table(1, RawEntry(ResourceStringBytes(L"a"), ResourceStringBytes(L"from the first")));
    const std::string second = Table(1, RawEntry(ResourceStringBytes(L"b"), ResourceStringBytes(L"from the second")));
    const CString path = Write(ChunkFileBytes("URESFILE", HeaderChunks(L"de", L"Deutsch") + first + second +
                                                              ChunkBytes("STMP", ChunkBytes("note", "no data"))));
    CLangPack2 pack(path);

    ASSERT_TRUE(pack.LoadTexts(path, true));
    EXPECT_EQ(TextOf(pack, L"a"), L"(none)");
    EXPECT_EQ(TextOf(pack, L"b"), L"from the second");
}

// "cut" claims 3 entries but holds one. "missing" does not exist. Each pack is first loaded from
// the good file holding "Kept".
TEST_F(LangPack2Test, FailedLoadLeavesThePackUnloaded)
{
    const CString good = Write(ResourceFileBytes(L"de", L"Deutsch", { { L"Kept", L"bleibt" } }), L"good.kvlLang");
    const std::string cutTable = Table(3, RawEntry(ResourceStringBytes(L"k"), ResourceStringBytes(L"v")));
    const CString cut = Write(ChunkFileBytes("URESFILE", HeaderChunks(L"de", L"Deutsch") + cutTable), L"cut.kvlLang");
    const CString missing((m_folder / L"missing.kvlLang").c_str());

    for (const CString* path : { &cut, &missing }) {
        CLangPack2 pack(good);
        ASSERT_TRUE(pack.LoadTexts(good, true));
        // When asked not to clear, a failed load still marks the pack unloaded, yet it keeps the
        // texts read earlier.
        EXPECT_FALSE(pack.LoadTexts(*path, false));
        EXPECT_FALSE(pack.IsLoaded());
        EXPECT_EQ(TextOf(pack, L"Kept"), L"bleibt") << "not cleared when not asked to";
        // When asked to clear, the earlier texts are gone even though this load also fails.
        EXPECT_FALSE(pack.LoadTexts(*path, true));
        EXPECT_EQ(TextOf(pack, L"Kept"), L"(none)");
    }
}

} // namespace
