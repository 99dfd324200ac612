// Start-up with language packs in the "lang" folder beside the program.
#include "tests/support/PackFileBuilder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

TEST(LanguagePackStartupTest, PacksGoodAndCorruptLeaveTheLoaderMessagesInEnglish)
{
    ProductSettingsGuard settings;
    TempFolder folder;
    CopyFromBuild(folder.Path(), { L"zephrane8.exe", L"kvl_inet.dll" });
    const std::wstring lang = folder / L"lang\\";
    ASSERT_TRUE(CreateDirectoryW(lang.c_str(), nullptr));

    // The wanted pack translates the component message; the loader's own
    // message is never looked up.
    ASSERT_TRUE(PackFileBuilder("LANGPCK2", 1, 1)
                    .Header(L"Zephrane", L"8", L"Deutsch", L"")
                    .Entry(L"Tolvex", L"Konnte %BURNDLL% nicht laden")
                    .WriteTo(lang + L"Zephrane-de.kvlLang"));
    const std::string cut = PackFileBuilder("LANGPU16", 1, 1)
                                .Header(L"Zephrane", L"8", L"Deutsch (Schweiz)", L"")
                                .Entry(L"Tolvex", L"Chan %BURNDLL% n\u00f6d lade")
                                .Bytes();
    ASSERT_TRUE(WriteFileBytes(lang + L"Zephrane-ch.kvlLang", cut.substr(0, cut.size() - 7)));
    ASSERT_TRUE(WriteFileBytes(lang + L"Zephrane-huge.kvlLang",
                               std::string("LANGPACK") + PackU32(0xFFFFFFF0) + PackU32(0xFFFFFFF0) + "Deutsch"));
    ASSERT_TRUE(WriteFileBytes(lang + L"Zephrane-junk.kvlLang", std::string(5000, '\xff')));
    ASSERT_TRUE(SetRegistryText(HKEY_CURRENT_USER, std::wstring(ProductSettingsGuard::kSettingsPath) + L"\\General",
                                L"Language", L"Deutsch"));

    ProgramResult result = RunProgram(folder / L"zephrane8.exe");

    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    ASSERT_EQ(result.boxes.size(), 2u);
    EXPECT_EQ(result.boxes[0].text, L"Could not load kvl_spti.dll");
    EXPECT_EQ(result.boxes[1].text, L"Could not load qendrat.dll");
    // The choice is read, never written, at start-up.
    EXPECT_EQ(GetRegistryText(HKEY_CURRENT_USER, std::wstring(ProductSettingsGuard::kSettingsPath) + L"\\General",
                              L"Language"),
              L"Deutsch");
}

} // namespace
