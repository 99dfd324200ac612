// Start-up with language packs in the "lang" folder beside the program.
#include "tests/support/PackFileBuilder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/QendratStandin.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

const std::wstring kGeneral = std::wstring(ProductSettingsGuard::kSettingsPath) + L"\\General";

// A good pack of the wanted language beside a cut one whose name contains
// the wanted text, one whose header claims more than the file holds, and
// one of no known layout.
class LanguagePackStartupTest : public ::testing::Test
{
protected:
    LanguagePackStartupTest()
    {
        const std::wstring lang = m_folder / L"lang\\";
        EXPECT_TRUE(CreateDirectoryW(lang.c_str(), nullptr));
        // The wanted pack translates the component message; the loader's own
        // message is never looked up.
        EXPECT_TRUE(PackFileBuilder("LANGPCK2", 1, 1)
                        .Header(L"Zephrane", L"8", L"Deutsch", L"")
                        .Entry(L"Tolvex", L"Konnte %BURNDLL% nicht laden")
                        .Entry(L"Tolvex.UpgradeName", L"der Nachfolger von %APP_NAME%")
                        .WriteTo(lang + L"Zephrane-de.kvlLang"));
        const std::string cut = PackFileBuilder("LANGPU16", 1, 1)
                                    .Header(L"Zephrane", L"8", L"Deutsch (Schweiz)", L"")
                                    .Entry(L"Tolvex", L"Chan %BURNDLL% n\u00f6d lade")
                                    .Bytes();
        EXPECT_TRUE(WriteFileBytes(lang + L"Zephrane-ch.kvlLang", cut.substr(0, cut.size() - 7)));
        EXPECT_TRUE(WriteFileBytes(lang + L"Zephrane-huge.kvlLang", std::string("LANGPACK") + PackU32(0xFFFFFFF0) +
                                                                        PackU32(0xFFFFFFF0) + "Deutsch"));
        EXPECT_TRUE(WriteFileBytes(lang + L"Zephrane-junk.kvlLang", std::string(5000, '\xff')));
        EXPECT_TRUE(SetRegistryText(HKEY_CURRENT_USER, kGeneral, L"Language", L"Deutsch"));
    }

    ProductSettingsGuard m_settings;
    TempFolder m_folder;
};

TEST_F(LanguagePackStartupTest, PacksGoodAndCorruptLeaveTheLoaderMessagesInEnglish)
{
    CopyFromBuild(m_folder.Path(), { L"zephrane8.exe", L"kvl_inet.dll" });

    ProgramResult result = RunProgram(m_folder / L"zephrane8.exe");

    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    ASSERT_EQ(result.boxes.size(), 2u);
    EXPECT_EQ(result.boxes[0].text, L"Could not load kvl_spti.dll");
    EXPECT_EQ(result.boxes[1].text, L"Could not load qendrat.dll");
    // The choice is read, never written, at start-up.
    EXPECT_EQ(GetRegistryText(HKEY_CURRENT_USER, kGeneral, L"Language"), L"Deutsch");
}

TEST_F(LanguagePackStartupTest, TheGoodPackOfTheWantedNameIsSelected)
{
    CopyFromBuild(m_folder.Path(), { L"zephrane8.exe", L"kvl_inet.dll", L"kvl_spti.dll", L"qendrat.dll" });
    ASSERT_TRUE(WriteFileBytes(m_folder / L"script.txt", "close\n"));
    ScopedEnvironment environment({ { kQendratRecordVariable, m_folder / L"record.txt" },
                                    { kQendratScriptVariable, m_folder / L"script.txt" },
                                    { L"KVL_INET_RECORD", m_folder / L"inet.txt" } });

    ProgramResult result = RunProgram(m_folder / L"zephrane8.exe");

    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.boxes.empty());
    const QendratRecord record = QendratRecord::Load(m_folder / L"record.txt");
    EXPECT_EQ(record.Text("descriptor.languagePackFile"), m_folder / L"lang\\Zephrane-de.kvlLang");
    EXPECT_EQ(record.Text("descriptor.languageId"), L"Deutsch");
    // Without an "UpgradeName" setting the pack names the upgrade.
    EXPECT_EQ(record.Text("descriptor.upgradeName"), L"der Nachfolger von %APP_NAME%");
}

} // namespace
