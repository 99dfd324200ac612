/*
 * Tests ChooseLanguagePack, which reads the wanted language and default language id from the
 * registry below a settings key, looks in a folder for pack files of the named program, loads them
 * into a pack manager and returns a LanguageChoice. Each test builds pack files with
 * PackFileBuilder and writes registry values below a scratch key. It then checks the returned
 * wanted language, pack file and default language, and what TranslateText gives afterwards.
 * TearDown empties the global g_langPackMan, so packs loaded in one test do not reach the next.
 */
#include "shell/LanguageChoice.h"

#include "langres/LangPackMan.h"
#include "langres/TranslateText.h"
#include "shell/ProductApp.h"
#include "tests/support/PackFileBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testing_support;

namespace {

// An app that reads the scratch key and reports "xx-system" as the system language tag, so falling
// back to the system language is visible in results.
class SettingsApp : public CProductApp
{
public:
    explicit SettingsApp(const std::wstring& settingsKey)
    {
        m_strSettingsKey = settingsKey.c_str();
        // The tag is an unmistakable value that no pack or setting uses.
        m_strSystemLanguageTag = L"xx-system";
    }
    const wchar_t* GetAppName() override { return L"Language Test"; }
};

// Writes a "LANGPCK2" pack for program "Zephrane", version "8", with the given native name and one
// "Tolvex" entry translating to text. A failed write is reported but the path is still returned.
std::wstring WritePack(const TempFolder& folder, const std::wstring& name, const std::wstring& nativeName,
                       const std::wstring& text)
{
    const std::wstring path = folder / name;
    EXPECT_TRUE(PackFileBuilder("LANGPCK2", 1, 1)
                    .Header(L"Zephrane", L"8", nativeName, L"")
                    .Entry(L"Tolvex", text)
                    .WriteTo(path));
    return path;
}

void SetLanguage(const ScratchSettingsKey& key, HKEY hive, const wchar_t* language)
{
    SetRegistryText(hive, key.Path(L"General"), L"Language", language);
}

// A settings key, a pack folder and an application that reads that key.
struct ChoiceSetting
{
    // Every choice looks in the folder for packs of the program "Zephrane".
    LanguageChoice Choose(CLangPackMan& packs)
    {
        return ChooseLanguagePack(app, packs, folder.Path().c_str(), L"Zephrane");
    }

    ScratchSettingsKey key;
    // key is declared before app, so the app is built from an existing scratch key.
    SettingsApp app{ key.SettingsKey() };
    TempFolder folder;
};

class LanguageChoiceTest : public ::testing::Test
{
protected:
    // Some tests load into g_langPackMan, which outlives each test.
    void TearDown() override { g_langPackMan.RemoveAll(); }

    ChoiceSetting m_setting;
};

// The setting "Deutsch" picks the pack whose native name is "Deutsch (Deutschland)", and the
// returned wanted language is that full name. Both packs are loaded, and TranslateText then gives
// the German entry.
TEST_F(LanguageChoiceTest, ChosenPackGivesTheLanguageIdTheFileAndTheTexts)
{
    WritePack(m_setting.folder, L"Zephrane-en.kvlLang", L"English", L"Could not load %BURNDLL%");
    const std::wstring german = WritePack(m_setting.folder, L"Zephrane-de.kvlLang", L"Deutsch (Deutschland)",
                                          L"Konnte %BURNDLL% nicht laden");
    // Only the user hive is set here.
    SetLanguage(m_setting.key, HKEY_CURRENT_USER, L"Deutsch");

    const LanguageChoice choice = m_setting.Choose(g_langPackMan);

    EXPECT_EQ(choice.wantedLanguage, L"Deutsch (Deutschland)");
    EXPECT_EQ(choice.packFile, german.c_str());
    EXPECT_EQ(choice.defaultLanguage, L"xx-system");
    EXPECT_EQ(g_langPackMan.GetPackCount(), 2);
    EXPECT_STREQ(TranslateText(L"Tolvex", L"Could not load %BURNDLL%"), L"Konnte %BURNDLL% nicht laden");
}

// No pack matches "Klingon", so the English pack is chosen and its full native name is returned.
TEST_F(LanguageChoiceTest, WantedLanguageWithoutAPackFallsBackToEnglish)
{
    WritePack(m_setting.folder, L"Zephrane-de.kvlLang", L"Deutsch", L"Konnte nicht laden");
    const std::wstring english =
        WritePack(m_setting.folder, L"Zephrane-en.kvlLang", L"English (US)", L"Could not load");
    SetLanguage(m_setting.key, HKEY_CURRENT_USER, L"Klingon");

    // A local manager is used, so this test leaves g_langPackMan untouched.
    CLangPackMan packs;
    const LanguageChoice choice = m_setting.Choose(packs);

    EXPECT_EQ(choice.wantedLanguage, L"English (US)");
    EXPECT_EQ(choice.packFile, english.c_str());
}

// In every case no pack can be used. The registry alone decides both languages, the pack file
// stays empty and TranslateText returns its source text.
TEST_F(LanguageChoiceTest, WithoutAUsablePackTheSettingsDecide)
{
    const struct
    {
        const char* name;
        std::function<void(ChoiceSetting&)> arrange;
        const wchar_t* defaultLanguage;
        const wchar_t* wanted;
    } cases[] = {
        { "nothing set: the system language", [](ChoiceSetting&) {}, L"xx-system", L"xx-system" },
        { "DefaultLangID",
          [](ChoiceSetting& s) { SetRegistryText(HKEY_LOCAL_MACHINE, s.key.Path(), L"DefaultLangID", L"fr-fr"); },
          L"fr-fr", L"fr-fr" },
        { "Language in HKLM",
          [](ChoiceSetting& s) {
              // DefaultLangID is read from the user hive as well: fr-fr set there becomes the
              // default language.
              SetRegistryText(HKEY_CURRENT_USER, s.key.Path(), L"DefaultLangID", L"fr-fr");
              SetLanguage(s.key, HKEY_LOCAL_MACHINE, L"Italiano");
          },
          L"fr-fr", L"Italiano" },
        { "Language in HKCU over HKLM",
          [](ChoiceSetting& s) {
              // With Language set in both hives, the user hive's value wins.
              SetLanguage(s.key, HKEY_LOCAL_MACHINE, L"Italiano");
              SetLanguage(s.key, HKEY_CURRENT_USER, L"Deutsch");
          },
          L"xx-system", L"Deutsch" },
        { "a pack with a cut table is not taken",
          [](ChoiceSetting& s) {
              SetLanguage(s.key, HKEY_CURRENT_USER, L"Deutsch");
              // A pack with the older "LANGPACK" magic, whose last three bytes are then cut off,
              // so its entry table is incomplete.
              const std::string bytes = PackFileBuilder("LANGPACK")
                                            .Header(L"Zephrane", L"", L"Deutsch", L"")
                                            .Entry(L"Tolvex", L"Konnte nicht laden")
                                            .Bytes();
              // Dropping three bytes cuts into the last entry.
              WriteFileBytes(s.folder / L"Zephrane-de.kvlLang", bytes.substr(0, bytes.size() - 3));
          },
          L"xx-system", L"Deutsch" },
        { "another program's pack is not taken",
          [](ChoiceSetting& s) {
              SetLanguage(s.key, HKEY_CURRENT_USER, L"Deutsch");
              // The "Ostrel-" prefix names another program, so the pack is ignored even though its
              // language matches.
              WritePack(s.folder, L"Ostrel-de.kvlLang", L"Deutsch", L"Konnte nicht laden");
          },
          L"xx-system", L"Deutsch" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scratch key and folder per case keep registry values and files from leaking into
        // later cases.
        ChoiceSetting setting;
        c.arrange(setting);

        const LanguageChoice choice = setting.Choose(g_langPackMan);

        EXPECT_EQ(choice.defaultLanguage, c.defaultLanguage);
        EXPECT_EQ(choice.wantedLanguage, c.wanted);
        EXPECT_TRUE(choice.packFile.IsEmpty());
        // With no pack loaded, the source text comes back unchanged.
        EXPECT_EQ(std::wstring(TranslateText(L"Tolvex", L"Could not load")), L"Could not load");
    }
}

} // namespace
