/*
 * Tests the language pack manager. A folder scan keeps only this application's files whose header
 * probes well, and a single file can be added by path. GetPack checks the index, and FindPack
 * matches a native name before a language tag. FindBestPack falls back when nothing matches,
 * selection makes a pack current only once its texts load, and TranslateText reads through the
 * global manager. Packs come from files built with PackFileBuilder or ResourceFileBytes, or are
 * tagged packs put into the list through AppendPack that are never read from a file. Texts are
 * read from disk at selection, so a file deleted or damaged after the scan cannot be made current.
 */
#include "langres/Iso639.h"
#include "langres/LangPackMan.h"
#include "langres/TranslateText.h"

#include "framework/AfxException.h"
#include "tests/support/PackFileBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/chf/ChunkBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Builds a LANGPCK2 file with version 1, entry version 1 and application id "Zephrane"/"8". Its
// comment is made from the native name, and the given key/text pairs are added in order.
std::string LangpackBytes(const std::wstring& nativeName, const std::vector<std::pair<std::wstring, std::wstring>>& texts = {})
{
    PackFileBuilder builder("LANGPCK2", 1, 1);
    builder.Header(L"Zephrane", L"8", nativeName, L"comment of " + nativeName);
    for (const auto& text : texts)
        builder.Entry(text.first, text.second);
    return builder.Bytes();
}

// A pack that stands for a resource-file pack, which carries a tag; it never
// comes from a file.
class TaggedPack : public CLangPack
{
public:
    // The empty path keeps this pack from being read from a file. The tag and native name are set
    // straight on CLangPack's fields, which a subclass can reach.
    TaggedPack(const wchar_t* tag, const wchar_t* nativeName)
        : CLangPack(L"")
    {
        m_languageTag.Parse(tag);
        m_strNativeName = nativeName;
    }
};

// Reaches the manager's list directly, to hold tagged packs.
class TestPackMan : public CLangPackMan
{
public:
    using CLangPackMan::AppendPack;

    // Appends a tagged pack through the protected AppendPack, with an empty second argument.
    void AddTagged(const wchar_t* tag, const wchar_t* nativeName = L"")
    {
        AppendPack(std::make_unique<TaggedPack>(tag, nativeName), L"");
    }
};

class LangPackManTest : public ::testing::Test
{
protected:
    std::wstring Write(const std::wstring& name, const std::string& bytes)
    {
        const std::wstring path = m_folder / name;
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }

    // Collects the native names in list order. Callers sort them when order is not part of what
    // they check.
    std::vector<std::wstring> PackNames(const CLangPackMan& manager)
    {
        std::vector<std::wstring> names;
        for (int i = 0; i < manager.GetPackCount(); ++i)
            names.push_back(manager.GetPack(i).GetNativeName().Str());
        return names;
    }

    TempFolder m_folder;
    TestPackMan m_manager;
};

// Kept are "Zephrane-de", "Zephrane_fr", the bare "Zephrane" and the two resource files that probe
// well. Dropped are another application's file, a .txt file, files whose header fails (garbage, a
// cut resource file, empty, a 5-byte "URESF", "LANGPU1") and a directory that bears the extension.
TEST_F(LangPackManTest, ScanFolderKeepsTheApplicationsReadablePacksOnly)
{
    Write(L"Zephrane-de.kvlLang", LangpackBytes(L"Deutsch"));
    Write(L"Zephrane_fr.kvlLang", LangpackBytes(L"Fran\u00e7ais"));
    Write(L"Zephrane.kvlLang", LangpackBytes(L"English"));
    Write(L"Ostrel-it.kvlLang", LangpackBytes(L"Italiano"));
    Write(L"Zephrane-nl.txt", LangpackBytes(L"Nederlands"));
    Write(L"Zephrane-bad.kvlLang", "not a language pack at all");
    Write(L"Zephrane-res.kvlLang", std::string("URESFILE") + std::string(64, '\0'));
    Write(L"Zephrane-cutres.kvlLang", ResourceFileBytes(L"pl", L"Polski", {}).substr(0, 30));
    Write(L"Zephrane-pt.kvlLang", ResourceFileBytes(L"pt-br", L"Portugu\u00eas", { { L"k", L"v" } }));
    Write(L"Zephrane-empty.kvlLang", "");
    Write(L"Zephrane-shortres.kvlLang", "URESF");
    Write(L"Zephrane-shortlp.kvlLang", "LANGPU1");
    CreateDirectoryW((m_folder / L"Zephrane-dir.kvlLang").c_str(), nullptr);

    m_manager.ScanFolder(m_folder.Path().c_str(), L"Zephrane");

    // An empty resource file is a pack without a language record.
    std::vector<std::wstring> names = PackNames(m_manager);
    std::sort(names.begin(), names.end());
    // The "" is Zephrane-res: its signature is followed by zeros, so it probes as a resource file
    // without a language record.
    EXPECT_EQ(names, (std::vector<std::wstring>{ L"", L"Deutsch", L"English", L"Fran\u00e7ais", L"Portugu\u00eas" }));
    for (int i = 0; i < m_manager.GetPackCount(); ++i) {
        const CLangPack& pack = m_manager.GetPack(i);
        const bool resourceFile = pack.GetFilePath().Find(L"Zephrane-pt") >= 0 || pack.GetFilePath().Find(L"Zephrane-res") >= 0;
        EXPECT_EQ(pack.GetFilePath().Left(m_folder.Path().size()), m_folder.Path().c_str());
        // Resource-file packs report format kind 2, and the LANGPCK2 packs report 1.
        EXPECT_EQ(pack.GetFormatKind(), resourceFile ? 2 : 1);
        EXPECT_FALSE(pack.IsLoaded()) << "texts are read only when a pack is selected";
    }
    EXPECT_EQ(m_manager.GetCurrentPack(), nullptr);
}

// A second scan replaces the list and drops the current pack. Scanning a folder that does not
// exist leaves an empty list.
TEST_F(LangPackManTest, ScanFolderReplacesTheListAndFindsNothingInAMissingFolder)
{
    Write(L"Zephrane-de.kvlLang", LangpackBytes(L"Deutsch"));
    m_manager.ScanFolder(m_folder.Path().c_str(), L"Zephrane");
    m_manager.SelectPack(0);
    ASSERT_NE(m_manager.GetCurrentPack(), nullptr);

    m_manager.ScanFolder((m_folder / L"missing\\").c_str(), L"Zephrane");
    EXPECT_EQ(m_manager.GetPackCount(), 0);
    EXPECT_EQ(m_manager.GetCurrentPack(), nullptr);
}

// A missing file and a LANGPCK2 file declaring version 2 are not added. A file is judged by its
// content, so "any name.bin" is accepted.
TEST_F(LangPackManTest, AddPackFileSkipsMissingAndForeignFiles)
{
    m_manager.AddPackFile((m_folder / L"missing.kvlLang").c_str());
    m_manager.AddPackFile(Write(L"foreign.kvlLang", "LANGPCK2\x02\0\0\0").c_str());
    EXPECT_EQ(m_manager.GetPackCount(), 0);

    const std::wstring path = Write(L"any name.bin", LangpackBytes(L"Deutsch"));
    m_manager.AddPackFile(path.c_str());
    ASSERT_EQ(m_manager.GetPackCount(), 1);
    EXPECT_EQ(m_manager.GetPack(0).GetFilePath(), path.c_str());
}

// GetPack throws CInvalidArgException for an index past the end or a negative one, instead of
// returning a pack.
TEST_F(LangPackManTest, GetPackRefusesIndicesOutsideTheList)
{
    m_manager.AddPackFile(Write(L"a.kvlLang", LangpackBytes(L"Deutsch")).c_str());
    EXPECT_NO_THROW(m_manager.GetPack(0));
    EXPECT_THROW(m_manager.GetPack(1), CInvalidArgException);
    EXPECT_THROW(m_manager.GetPack(-1), CInvalidArgException);
}

// Exact matches win. Next comes a more general tag: "de-at" finds "de", and for "de-de" the "de"
// at 1 beats the more specific "de-de-x" at 0. Only then does a more specific tag count: "de"
// finds "de-de", or the first of "de-ch" and "de-at". Tags compare case-sensitively, so "en" and
// "EN" do not match.
TEST_F(LangPackManTest, FindPackPrefersExactThenMoreGeneralThenMoreSpecificTags)
{
    const struct
    {
        std::vector<const wchar_t*> tags;
        const wchar_t* wanted;
        int found;
    } cases[] = {
        { { L"de", L"de-de", L"en" }, L"de-de", 1 },
        { { L"de", L"de-de", L"en" }, L"de-at", 0 },
        { { L"de", L"de-de", L"en" }, L"de", 0 },
        { { L"de-de", L"en" }, L"de", 0 },
        { { L"en", L"de-de", L"de" }, L"de-de", 1 },
        { { L"de-ch", L"de-at" }, L"de", 0 },
        { { L"de-de-x", L"de" }, L"de-de", 1 },
        { { L"de", L"en" }, L"fr", -1 },
        { { L"en" }, L"EN", -1 },
        { { L"EN" }, L"en", -1 },
        { { L"x-klingon" }, L"x-klingon-tlh", 0 },
        { {}, L"de", -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.wanted)));
        TestPackMan manager;
        for (const wchar_t* tag : c.tags)
            manager.AddTagged(tag);
        EXPECT_EQ(manager.FindPack(c.wanted), c.found);
    }
}

// Text not shaped like a tag is searched in native names, ignoring case: "schweiz" finds pack 1
// and "english" finds pack 0. "deu" and "de-Deutsch" are shaped like tags, and tags compare
// case-sensitively. So "Deu" finds nothing, although "Deutsch" contains it. "lish (UK-" has its
// "-" at index 8, so it is searched as a name.
TEST_F(LangPackManTest, FindPackTakesLongerTextsAsNamesFoundInTheNativeName)
{
    m_manager.AddPackFile(Write(L"a.kvlLang", LangpackBytes(L"English (UK-GB)")).c_str());
    m_manager.AddPackFile(Write(L"b.kvlLang", LangpackBytes(L"Deutsch (Schweiz)")).c_str());
    m_manager.AddPackFile(Write(L"c.kvlLang", LangpackBytes(L"Deutsch")).c_str());
    m_manager.AddTagged(L"deu", L"Tagged");
    ASSERT_EQ(m_manager.GetPackCount(), 4);

    const struct
    {
        const wchar_t* wanted;
        int found;
    } cases[] = {
        { L"Deutsch (", 1 }, { L"schweiz", 1 }, { L"english", 0 },
        { L"Espa\u00f1ol", -1 },
        // Three letters or a "-" at index 1 to 3 make a tag.
        { L"deu", 3 },      { L"Deu", -1 },    { L"de-Deutsch", -1 }, { L"lish (UK-", 0 },
        // An empty tag is the tag of every pack of this family.
        { L"", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.wanted)));
        EXPECT_EQ(m_manager.FindPack(c.wanted), c.found);
    }
}

TEST_F(LangPackManTest, FindPackTakesANativeNameEqualToTheWantedTextFirst)
{
    // What the language dialog stores for a pack without a tag is its native
    // name: that pack is found whatever the name's length and whatever other
    // names contain it. The packs store their names in UTF-16.
    const struct
    {
        std::vector<const wchar_t*> nativeNames;
        const wchar_t* wanted;
        int found;
    } cases[] = {
        { { L"Deutsch (Schweiz)", L"Deutsch" }, L"Deutsch", 1 },
        { { L"Deutsch (Schweiz)", L"Deutsch" }, L"DEUTSCH", 1 },
        { { L"Deutsch (Schweiz)", L"Deutsch" }, L"deutsch (schweiz)", 0 },
        { { L"English", L"\u4e2d\u6587" }, L"\u4e2d\u6587", 1 },
        { { L"English", L"Ido" }, L"ido", 1 },
        { { L"English", L"Ido" }, L"id", -1 },
        { { L"Deutsch", L"Deutsch" }, L"deutsch", 0 },
        { { L"Deutsch (Schweiz)" }, L"Deutsch", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.wanted)));
        TestPackMan manager;
        for (size_t i = 0; i < c.nativeNames.size(); ++i)
            manager.AddPackFile(Write(L"p" + std::to_wstring(i) + L".kvlLang",
                                      PackFileBuilder("LANGPU16", 1, 1)
                                          .Header(L"Zephrane", L"8", c.nativeNames[i], L"")
                                          .Bytes())
                                    .c_str());
        ASSERT_EQ(manager.GetPackCount(), static_cast<int>(c.nativeNames.size()));
        EXPECT_EQ(manager.FindPack(c.wanted), c.found);
    }
}

// Pack 1's native name "de" equals the wanted text, so it beats pack 0's tag "de". "de-at" equals
// no name, so tag matching finds the more general "de".
TEST_F(LangPackManTest, FindPackTakesANativeNameBeforeATag)
{
    m_manager.AddTagged(L"de", L"Deutsch");
    m_manager.AddTagged(L"ido", L"de");
    EXPECT_EQ(m_manager.FindPack(L"de"), 1) << "a pack named like the wanted text";
    EXPECT_EQ(m_manager.FindPack(L"de-at"), 0) << "no name: the tag rules";
}

// With no packs, the result is -1. "Klingon" matches nothing, so the pack whose name contains
// "english" is taken, index 1. A pack tagged "en" then wins, index 2, and a pack with the system
// language's tag wins over that, index 3. A direct match for the wanted text still comes first.
TEST_F(LangPackManTest, FindBestPackFallsBackToTheSystemLanguageThenEnglish)
{
    EXPECT_EQ(m_manager.FindBestPack(L"de"), -1);

    m_manager.AddPackFile(Write(L"a.kvlLang", LangpackBytes(L"Deutsch")).c_str());
    m_manager.AddPackFile(Write(L"b.kvlLang", LangpackBytes(L"British ENGLISH")).c_str());
    EXPECT_EQ(m_manager.FindBestPack(L"Deutsch"), 0);
    EXPECT_EQ(m_manager.FindBestPack(L"Klingon"), 1) << "no pack for the system language or en";

    m_manager.AddTagged(L"en", L"tagged");
    EXPECT_EQ(m_manager.FindBestPack(L"Klingon"), 2);

    m_manager.AddTagged(CLangPackMan::GetSystemLanguageTag(), L"system");
    EXPECT_EQ(m_manager.FindBestPack(L"Klingon"), 3);
    EXPECT_EQ(m_manager.FindBestPack(L"Deutsch"), 0);
}

// The system tag is lower case. Its primary subtag has two or three letters and is listed in the
// ISO 639 table.
TEST_F(LangPackManTest, SystemLanguageTagIsALowerCaseIsoLanguageTag)
{
    const CString text = CLangPackMan::GetSystemLanguageTag();
    const CLanguageTag tag(text);
    CString lowered = text;
    EXPECT_EQ(lowered.MakeLower(), text);
    const std::wstring primary = tag.GetPrimarySubtag();
    ASSERT_TRUE(primary.size() == 2 || primary.size() == 3) << testing::PrintToString(primary);
    EXPECT_GE(FindIso639(std::string(primary.begin(), primary.end()).c_str()), 0);
}

// The LANGPACK file is cut 5 bytes into its second entry. The scan still lists it, since only the
// header is read then, but selecting it fails when the entries are loaded.
TEST_F(LangPackManTest, SelectPackMakesOnlyASuccessfullyLoadedPackCurrent)
{
    const std::wstring german = Write(L"Zephrane-de.kvlLang", LangpackBytes(L"Deutsch", { { L"k", L"Text" } }));
    const PackFileBuilder broken = PackFileBuilder("LANGPACK")
                                       .Header(L"Zephrane", L"", L"Broken", L"")
                                       .Entry(L"k", L"Kaputt")
                                       .Entry(L"cut", L"off");
    const std::string brokenBytes = broken.Bytes();
    Write(L"Zephrane-xx.kvlLang", brokenBytes.substr(0, broken.EntryOffset(1) + 5));
    m_manager.ScanFolder(m_folder.Path().c_str(), L"Zephrane");
    ASSERT_EQ(m_manager.GetPackCount(), 2);
    const int germanIndex = m_manager.FindPack(L"Deutsch");
    const int brokenIndex = m_manager.FindPack(L"Broken");

    m_manager.SelectPack(germanIndex);
    ASSERT_EQ(m_manager.GetCurrentPack(), &m_manager.GetPack(germanIndex));
    EXPECT_TRUE(m_manager.GetCurrentPack()->IsLoaded());
    EXPECT_STREQ(m_manager.GetCurrentPack()->GetText(L"k"), L"Text");

    // The German pack is made current before each try, so a null afterwards shows that the failed
    // selection cleared it. The values tested are the broken pack, -1, the count 2 and 1000.
    for (int index : { brokenIndex, -1, 2, 1000 }) {
        SCOPED_TRACE(index);
        m_manager.SelectPack(germanIndex);
        m_manager.SelectPack(index);
        EXPECT_EQ(m_manager.GetCurrentPack(), nullptr);
    }

    // A file that went away after the scan cannot be selected.
    ASSERT_TRUE(DeleteFileW(german.c_str()));
    m_manager.SelectPack(germanIndex);
    EXPECT_EQ(m_manager.GetCurrentPack(), nullptr);

    // RemoveAll empties the list and clears the current pack.
    m_manager.RemoveAll();
    EXPECT_EQ(m_manager.GetPackCount(), 0);
    EXPECT_EQ(m_manager.GetCurrentPack(), nullptr);
}

// The wanted texts are chosen to trace FindBestPack into SelectPack. "de-at" takes the general
// "de", "fr" takes the more specific "fr-ca", "Deutsch" goes by native name, and the LANGPCK2 pack
// reports its native name as its language id.
TEST_F(LangPackManTest, ResourceFilePacksAreFoundByTagAndSelected)
{
    // Resource-file packs beside a LANGPACK pack, each translating one key.
    Write(L"Zephrane-1.kvlLang", ResourceFileBytes(L"de", L"Deutsch", { { L"Menu.Internet", L"Internet (de)" } }));
    Write(L"Zephrane-2.kvlLang", ResourceFileBytes(L"fr-ca", L"Fran\u00e7ais", { { L"Menu.Internet", L"Internet (fr-ca)" } }));
    Write(L"Zephrane-3.kvlLang", LangpackBytes(L"English", { { L"Menu.Internet", L"Internet (en)" } }));
    m_manager.ScanFolder(m_folder.Path().c_str(), L"Zephrane");
    ASSERT_EQ(m_manager.GetPackCount(), 3);

    const struct
    {
        const wchar_t* wanted;
        const wchar_t* text;
        const wchar_t* languageId;
    } cases[] = {
        { L"de", L"Internet (de)", L"de" },
        { L"de-at", L"Internet (de)", L"de" },
        { L"fr", L"Internet (fr-ca)", L"fr-ca" },
        { L"Deutsch", L"Internet (de)", L"de" },
        { L"English", L"Internet (en)", L"English" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.wanted)));
        m_manager.SelectPack(m_manager.FindBestPack(c.wanted));
        const CLangPack* pack = m_manager.GetCurrentPack();
        ASSERT_NE(pack, nullptr);
        EXPECT_TRUE(pack->IsLoaded());
        EXPECT_STREQ(pack->GetText(L"Menu.Internet"), c.text);
        EXPECT_EQ(pack->GetLanguageId(), c.languageId);
    }

    // A resource file that was damaged after the scan is not made current.
    const int german = m_manager.FindPack(L"de");
    // The 90-byte prefix ends inside the rewritten file, which had probed well during the scan.
    // Selecting it now fails, and the pack is left unloaded.
    Write(L"Zephrane-1.kvlLang", ResourceFileBytes(L"de", L"Deutsch", { { L"k", L"v" } }).substr(0, 90));
    m_manager.SelectPack(german);
    EXPECT_EQ(m_manager.GetCurrentPack(), nullptr);
    EXPECT_FALSE(m_manager.GetPack(german).IsLoaded());
}

class TranslateTextTest : public LangPackManTest
{
protected:
    // Empties the global manager, which TranslateText reads, so that no pack or selection carries
    // over into later tests.
    void TearDown() override { g_langPackMan.RemoveAll(); }
};

// The default is returned as the same pointer (EXPECT_EQ compares pointers) when no pack is
// current or the key is missing. A null default comes back as null. A stored empty text is
// returned instead of the default. Keys compare case-sensitively, and SelectPack(-1) makes the
// defaults return.
TEST_F(TranslateTextTest, GivesTheCurrentPacksTextOrTheCallersDefault)
{
    const wchar_t* const defaultText = L"Languages...";
    EXPECT_EQ(TranslateText(L"Menu.Options.Languages", defaultText), defaultText);

    Write(L"Zephrane-de.kvlLang",
          LangpackBytes(L"Deutsch", { { L"Menu.Options.Languages", L"Sprachen..." }, { L"Empty", L"" } }));
    g_langPackMan.ScanFolder(m_folder.Path().c_str(), L"Zephrane");
    EXPECT_EQ(TranslateText(L"Menu.Options.Languages", defaultText), defaultText) << "no pack selected yet";

    g_langPackMan.SelectPack(g_langPackMan.FindBestPack(L"Deutsch"));
    EXPECT_STREQ(TranslateText(L"Menu.Options.Languages", defaultText), L"Sprachen...");
    EXPECT_STREQ(TranslateText(L"Empty", defaultText), L"");
    EXPECT_EQ(TranslateText(L"menu.options.languages", defaultText), defaultText);
    EXPECT_EQ(TranslateText(L"Missing", defaultText), defaultText);
    EXPECT_EQ(TranslateText(L"Missing", nullptr), nullptr);

    g_langPackMan.SelectPack(-1);
    EXPECT_EQ(TranslateText(L"Menu.Options.Languages", defaultText), defaultText);
}

} // namespace
