// The sample packs that the build puts beside the programs load like any
// installed pack.
#include "langres/LangPackMan.h"
#include "langres/TranslateText.h"

#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

namespace {

TEST(SamplePacksTest, EnglishIsChosenByDefaultGermanByNameAndFrenchByTag)
{
    CLangPackMan manager;
    // The second argument is passed exactly as given, and the test expects exactly three sample
    // packs in the lang folder beside the built programs.
    manager.ScanFolder((testing_support::BuildOutputFolder() + L"lang\\").c_str(), L"Zephrane");
    ASSERT_EQ(manager.GetPackCount(), 3);

    // No sample pack carries the tag "xx-yy", yet a pack must still be found, and the test expects
    // it to be English.
    const int english = manager.FindBestPack(L"xx-yy");
    ASSERT_GE(english, 0);
    EXPECT_EQ(manager.GetPack(english).GetNativeName(), L"English");

    const int german = manager.FindPack(L"Deutsch");
    ASSERT_GE(german, 0);
    manager.SelectPack(german);
    ASSERT_NE(manager.GetCurrentPack(), nullptr);
    EXPECT_EQ(manager.GetCurrentPack()->GetLanguageId(), L"Deutsch");
    EXPECT_STREQ(manager.GetCurrentPack()->GetText(L"Menu.Options.Languages"), L"Sprachen...");

    // No pack is tagged "fr-ca"; the test expects it to reach the pack whose id is just "fr".
    const int french = manager.FindBestPack(L"fr-ca");
    ASSERT_GE(french, 0);
    EXPECT_EQ(manager.GetPack(french).GetFormatKind(), 2);
    manager.SelectPack(french);
    ASSERT_NE(manager.GetCurrentPack(), nullptr);
    EXPECT_EQ(manager.GetCurrentPack()->GetLanguageId(), L"fr");
    EXPECT_EQ(manager.GetCurrentPack()->GetNativeName(), L"Fran\u00e7ais");
    EXPECT_STREQ(manager.GetCurrentPack()->GetText(L"Menu.Options.Languages"), L"Langues...");
}

} // namespace
