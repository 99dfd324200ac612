/*
 * Tests how a help file is chosen from an ordered list of candidate names in a language folder.
 * FirstHelpFileCandidate names the first candidate from the wanted language or a language pack,
 * and RemainingHelpFileCandidates lists the rest in order. ChooseHelpFile returns the first
 * candidate that exists as a file, or empty text when none does. MakeHelpFileNameSafe strips
 * separators and dot-dots, and no choice ever reaches a file outside the folder. The fixture
 * builds a HelpFileLanguage with or without a pack, and tests create and remove candidate files
 * around each call.
 */
#include "shell/HelpFile.h"

#include "foundation/win32/WinApi.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The default language and default help file that Choose passes to ChooseHelpFile.
const wchar_t kDefaultLanguage[] = L"fr-fr";
const wchar_t kDefaultHelpFile[] = L"Zephrane-en-us.chm";

class HelpFileTest : public ::testing::Test
{
protected:
    HelpFileTest() { CreateDirectoryW(m_lang.c_str(), nullptr); }

    HelpFileLanguage Language(bool withPack) const
    {
        // Without a pack, the pack path and native name stay empty; the modes table shows that the
        // pack-based candidates then drop out.
        HelpFileLanguage language{ m_lang.c_str(), L"Zephrane", L"de-at", CString(), CString() };
        if (withPack) {
            language.packFilePath = (m_lang + L"Zephrane_German.lng").c_str();
            language.packNativeName = L"Deutsch";
        }
        return language;
    }

    CString Choose(const HelpFileLanguage& language) const
    {
        return ChooseHelpFile(language, kDefaultLanguage, kDefaultHelpFile);
    }

    void Create(const std::wstring& name) const { ASSERT_TRUE(WriteFileBytes(m_lang + name, "ITSF")); }
    void RemoveAll(const std::vector<std::wstring>& names) const
    {
        for (const std::wstring& name : names)
            DeleteFileW((m_lang + name).c_str());
    }

    TempFolder m_folder;
    // Declared after m_folder, so it is initialized once the folder exists; the trailing backslash
    // lets names be appended directly.
    std::wstring m_lang = m_folder / L"lang\\";
};

struct Mode
{
    const char* name;
    bool withPack;
    std::vector<std::wstring> candidates; // in the order they are tried
    std::vector<std::wstring> ignored;    // present, but no candidate in this mode
};

TEST_F(HelpFileTest, FirstExistingCandidateWinsForEveryCombinationOfFiles)
{
    const Mode modes[] = {
        { "with a selected pack",
          true,
          { L"Zephrane_German.chm", L"Zephrane-de-at.chm", L"Zephrane-Deutsch.chm", L"Zephrane-fr-fr.chm",
            L"Zephrane-en-us.chm", L"english.chm" },
          { L"de-at.chm", L"Zephrane.chm", L"Zephrane-.chm" } },
        { "without a pack",
          false,
          { L"de-at.chm", L"Zephrane-de-at.chm", L"Zephrane-fr-fr.chm", L"Zephrane-en-us.chm", L"english.chm" },
          { L"Zephrane_German.chm", L"Zephrane-Deutsch.chm", L"Zephrane-.chm" } },
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        // The ignored names exist throughout each mode, which shows that a file that is no
        // candidate of that mode is never chosen.
        for (const std::wstring& name : mode.ignored)
            Create(name);
        // Every subset of candidates is tried: bit i of the mask means candidate i exists, and the
        // lowest set bit names the expected file, e.g. mask 0b010100 expects candidate 2 and mask
        // 0 expects empty text.
        const unsigned combinations = 1u << mode.candidates.size();
        for (unsigned present = 0; present < combinations; ++present) {
            SCOPED_TRACE(testing::Message() << "present files mask " << present);
            std::wstring expected;
            for (size_t i = 0; i < mode.candidates.size(); ++i) {
                if (present & (1u << i)) {
                    Create(mode.candidates[i]);
                    if (expected.empty())
                        expected = m_lang + mode.candidates[i];
                }
            }
            EXPECT_EQ(std::wstring(Choose(Language(mode.withPack))), expected);
            RemoveAll(mode.candidates);
        }
        RemoveAll(mode.ignored);
    }
}

struct SettingCase
{
    const char* name;
    const wchar_t* defaultHelpFile;       // the "DefaultHelpFile" setting
    std::vector<std::wstring> folders;    // made in the help folder
    std::vector<std::wstring> files;      // made in the help folder
    const wchar_t* expected;              // name in the help folder, empty for none
};

TEST_F(HelpFileTest, FoldersAndNamesCleanedToNothingAreNeverTakenTheNextCandidateIs)
{
    // Names that clean to nothing, such as "..", "\\" or "/", are never looked up, and a folder
    // bearing a candidate's name is passed over; once nothing is left, the result is empty.
    const SettingCase cases[] = {
        { "empty setting", L"", {}, { L"english.chm" }, L"english.chm" },
        { "dot dot", L"..", {}, { L"english.chm" }, L"english.chm" },
        { "backslash", L"\\", {}, { L"english.chm" }, L"english.chm" },
        { "slash", L"/", {}, { L"english.chm" }, L"english.chm" },
        { "empty setting and no file at all", L"", {}, {}, L"" },
        { "a folder named like the help file", kDefaultHelpFile, { kDefaultHelpFile }, { L"english.chm" },
          L"english.chm" },
        { "a folder named english.chm", kDefaultHelpFile, { L"english.chm" }, {}, L"" },
        { "a folder named like the setting", L"custom.chm", { L"custom.chm" }, { L"english.chm" }, L"english.chm" },
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::wstring& folder : c.folders)
            ASSERT_TRUE(CreateDirectoryW((m_lang + folder).c_str(), nullptr));
        for (const std::wstring& file : c.files)
            Create(file);
        // An empty expected name means that no help file is found, so the result is empty text.
        const std::wstring expected = *c.expected ? m_lang + c.expected : std::wstring();
        EXPECT_EQ(std::wstring(ChooseHelpFile(Language(true), kDefaultLanguage, c.defaultHelpFile)), expected);
        RemoveAll(c.files);
        for (const std::wstring& folder : c.folders)
            RemoveDirectoryW((m_lang + folder).c_str());
    }
}

TEST_F(HelpFileTest, ACandidateNamingAFolderIsPassedOverForTheNextFile)
{
    const std::vector<std::wstring> candidates = { L"Zephrane_German.chm", L"Zephrane-de-at.chm",
                                                   L"Zephrane-Deutsch.chm", L"Zephrane-fr-fr.chm",
                                                   L"Zephrane-en-us.chm", L"english.chm" };
    // Each candidate in turn is a folder while the next one is a file, so the file must be chosen;
    // stopping one short leaves the last candidate to be that file.
    for (size_t i = 0; i + 1 < candidates.size(); ++i) {
        SCOPED_TRACE(WideToUtf8(candidates[i]));
        const std::wstring folder = m_lang + candidates[i];
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        Create(candidates[i + 1]);
        EXPECT_EQ(std::wstring(Choose(Language(true))), m_lang + candidates[i + 1]);
        // HelpFileExists reports false for a folder of that name.
        EXPECT_FALSE(HelpFileExists(folder.c_str()));
        RemoveAll({ candidates[i + 1] });
        RemoveDirectoryW(folder.c_str());
    }
}

TEST_F(HelpFileTest, PackWithAHelpFileOfTheSameTitleGetsItWhateverItsLanguage)
{
    Create(L"Zephrane_German.chm");
    Create(L"Zephrane-xx.chm");
    HelpFileLanguage language = Language(true);
    // With a pack, the pack's own title is tried first, even when the wanted language, here xx,
    // has a file of its own.
    language.wantedLanguage = L"xx";

    EXPECT_EQ(std::wstring(FirstHelpFileCandidate(language)), m_lang + L"Zephrane_German.chm");
    EXPECT_EQ(std::wstring(Choose(language)), m_lang + L"Zephrane_German.chm");
}

TEST_F(HelpFileTest, LanguageSettingEnglishWithoutAPackNamesEnglishChmFirst)
{
    HelpFileLanguage language = Language(false);
    language.wantedLanguage = L"english";
    // Without a pack, the first candidate is the wanted language plus .chm, so english gives
    // english.chm.
    EXPECT_EQ(std::wstring(FirstHelpFileCandidate(language)), m_lang + L"english.chm");
}

TEST_F(HelpFileTest, CandidatesAfterTheFirstFollowTheirOrder)
{
    auto names = [this](const std::vector<CString>& paths) {
        std::vector<std::wstring> result;
        for (const CString& path : paths)
            result.push_back(std::wstring(path).substr(m_lang.size()));
        return result;
    };
    // The default help file, here custom.chm, takes its place in the order just before
    // english.chm, and the first candidate is not in this list.
    EXPECT_EQ(names(RemainingHelpFileCandidates(Language(true), kDefaultLanguage, L"custom.chm")),
              (std::vector<std::wstring>{ L"Zephrane-de-at.chm", L"Zephrane-Deutsch.chm", L"Zephrane-fr-fr.chm",
                                          L"custom.chm", L"english.chm" }));
    EXPECT_EQ(names(RemainingHelpFileCandidates(Language(false), kDefaultLanguage, L"custom.chm")),
              (std::vector<std::wstring>{ L"Zephrane-de-at.chm", L"Zephrane-fr-fr.chm", L"custom.chm",
                                          L"english.chm" }));
}

TEST_F(HelpFileTest, NamesFromSettingsAndPacksCannotLeaveTheHelpFolder)
{
    // Files outside the help folder that unchecked names would reach.
    ASSERT_TRUE(WriteFileBytes(m_folder / L"outside.chm", "ITSF"));

    HelpFileLanguage language = Language(true);
    language.wantedLanguage = L"..\\outside";
    language.packNativeName = L"../outside";
    // Each input (wanted language, native name, default language and default help file) tries to
    // climb out; after cleaning, none reaches outside.chm, so the result is empty.
    EXPECT_EQ(std::wstring(ChooseHelpFile(language, L"..\\..\\outside", L"..\\outside.chm")), L"");

    HelpFileLanguage noPack = Language(false);
    noPack.wantedLanguage = L"..\\outside";
    // A leading slash before the dot-dot is stripped too.
    EXPECT_EQ(std::wstring(ChooseHelpFile(noPack, L"x", L"/..\\outside.chm")), L"");

    // The same names stripped of their path steps are found inside it.
    Create(L"outside.chm");
    // none.chm is absent, so the match comes from the wanted language ..\outside cleaned to
    // outside, which is the first candidate without a pack.
    EXPECT_EQ(std::wstring(ChooseHelpFile(noPack, L"x", L"none.chm")), m_lang + L"outside.chm");
}

TEST(HelpFileNameTest, PathSeparatorsAndDotDotAreRemoved)
{
    struct NameCase
    {
        const wchar_t* name;
        const wchar_t* expected;
    };
    // Slashes and backslashes go, and each ".." pair goes, but a lone dot stays: "...." becomes
    // empty and ".../x.chm" becomes ".x.chm"; a drive colon is kept.
    const NameCase cases[] = {
        { L"Zephrane-de-at.chm", L"Zephrane-de-at.chm" },
        { L"a\\b/c.chm", L"abc.chm" },
        { L"..\\..\\x.chm", L"x.chm" },
        { L"....", L"" },
        { L".../x.chm", L".x.chm" },
        { L"C:\\x.chm", L"C:x.chm" },
        { L"", L"" },
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.name));
        EXPECT_EQ(std::wstring(MakeHelpFileNameSafe(c.name)), c.expected);
    }
}

} // namespace
