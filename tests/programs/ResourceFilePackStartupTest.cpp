// Start-up with resource-file language packs in the "lang" folder: the pack
// chosen at each level of the tag search, and its texts in the running
// program.
#include "foundation/win32/WinApi.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/QendratStandin.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/chf/ChunkBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace testing_support;

namespace {

// Key where the program reads the wanted language from its Language value.
const std::wstring kGeneral = std::wstring(ProductSettingsGuard::kSettingsPath) + L"\\General";

// A pack to place in the "lang" folder: its file name, the tag the record must report as the
// language id, and its native name.
struct ResourcePack
{
    const wchar_t* fileName;
    const wchar_t* tag;
    const wchar_t* nativeName;
};

const ResourcePack kGerman = { L"Zephrane-de.kvlLang", L"de", L"Deutsch" };
const ResourcePack kGermanGermany = { L"Zephrane-de-de.kvlLang", L"de-de", L"Deutsch (Deutschland)" };
const ResourcePack kEnglish = { L"Zephrane-en.kvlLang", L"en", L"English" };

// The packs translate the menus; each names itself in its texts.
std::string PackBytes(const ResourcePack& pack)
{
    // The tag goes into both texts, so "de" gives "Internet [de]" and the menus show which pack
    // supplied them.
    const std::wstring tag = pack.tag;
    return ResourceFileBytes(tag, pack.nativeName,
                             { { L"Menu.Internet", L"Internet [" + tag + L"]" },
                               { L"Menu.Options.Languages", L"Sprachen [" + tag + L"]..." } });
}

// The bar's popups and the options popup's items as the component saw them.
std::vector<std::wstring> MenuTexts(const QendratRecord& record)
{
    // Walks every level of the bar's tree and drops entries with empty text.
    std::vector<std::wstring> texts;
    for (const QendratMenuEntry& entry : record.MenuTree("bar"))
        if (!entry.text.empty())
            texts.push_back(entry.text);
    return texts;
}

bool Contains(const std::vector<std::wstring>& texts, const std::wstring& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class ResourceFilePackStartupTest : public ::testing::Test
{
protected:
    ResourceFilePackStartupTest()
    {
        // Only the empty "lang" folder is made here; each test decides which packs go in it with
        // Install.
        CopyFromBuild(m_folder.Path(), { L"zephrane8.exe", L"kvl_spti.dll", L"kvl_inet.dll", L"qendrat.dll" });
        EXPECT_TRUE(WriteFileBytes(m_folder / L"script.txt", "record-menu bar\nclose\n"));
        const std::wstring lang = m_folder / L"lang\\";
        EXPECT_TRUE(CreateDirectoryW(lang.c_str(), nullptr));
    }

    void Install(const ResourcePack& pack)
    {
        EXPECT_TRUE(WriteFileBytes(m_folder / (std::wstring(L"lang\\") + pack.fileName), PackBytes(pack)));
    }

    // Runs the program to its end with more environment variables; the
    // component's record.
    QendratRecord Run(std::vector<std::pair<std::wstring, std::wstring>> environment = {})
    {
        // The three record and script paths are always appended to whatever variables the caller
        // passes.
        environment.push_back({ kQendratRecordVariable, m_folder / L"record.txt" });
        environment.push_back({ kQendratScriptVariable, m_folder / L"script.txt" });
        environment.push_back({ L"KVL_INET_RECORD", m_folder / L"inet.txt" });
        ScopedEnvironment scoped(environment);
        const ProgramResult result = RunProgram(m_folder / L"zephrane8.exe");
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, 0u);
        // A start-up that found its pack is expected to show no message box.
        EXPECT_TRUE(result.boxes.empty());
        return QendratRecord::Load(m_folder / L"record.txt");
    }

    void ExpectPackInUse(const QendratRecord& record, const ResourcePack& pack)
    {
        const std::wstring tag = pack.tag;
        // The pack is checked three ways: by its file path, by the language id taken from its tag,
        // and by both translated menu texts.
        EXPECT_EQ(record.Text("descriptor.languagePackFile"), m_folder / (std::wstring(L"lang\\") + pack.fileName));
        EXPECT_EQ(record.Text("descriptor.languageId"), tag);
        const std::vector<std::wstring> menus = MenuTexts(record);
        EXPECT_TRUE(Contains(menus, L"Internet [" + tag + L"]")) << testing::PrintToString(menus);
        EXPECT_TRUE(Contains(menus, L"Sprachen [" + tag + L"]...")) << testing::PrintToString(menus);
    }

    ProductSettingsGuard m_settings;
    TempFolder m_folder;
};

TEST_F(ResourceFilePackStartupTest, MoreGeneralPackServesTheWantedRegionalLanguage)
{
    // "de-at" has no pack of its own; the expected choice is "de" over "de-de" and "en", and the
    // stored value stays "de-at".
    Install(kEnglish);
    Install(kGermanGermany);
    Install(kGerman);
    ASSERT_TRUE(SetRegistryText(HKEY_CURRENT_USER, kGeneral, L"Language", L"de-at"));

    ExpectPackInUse(Run(), kGerman);
    EXPECT_EQ(GetRegistryText(HKEY_CURRENT_USER, kGeneral, L"Language"), L"de-at");
}

TEST_F(ResourceFilePackStartupTest, MoreSpecificPackServesTheWantedLanguage)
{
    // With no pack for "de" itself, the expected choice is the "de-de" pack.
    Install(kEnglish);
    Install(kGermanGermany);
    ASSERT_TRUE(SetRegistryText(HKEY_CURRENT_USER, kGeneral, L"Language", L"de"));

    ExpectPackInUse(Run(), kGermanGermany);
}

// Runs where the user interface language is German: the ctest
// test_programs_on_a_german_system starts the tests so.
TEST_F(ResourceFilePackStartupTest, SystemLanguageChoosesThePackWhenNoLanguageIsSetOnAGermanSystem)
{
    // Skipped unless the user interface language is German (Germany); with no Language value,
    // "de-de" is expected, and no value may be written back.
    if (GetUserDefaultUILanguage() != MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN))
        GTEST_SKIP() << "the user interface language is not German";
    Install(kEnglish);
    Install(kGermanGermany);

    ExpectPackInUse(Run(), kGermanGermany);
    EXPECT_EQ(GetRegistryText(HKEY_CURRENT_USER, kGeneral, L"Language"), std::nullopt);
}

} // namespace
