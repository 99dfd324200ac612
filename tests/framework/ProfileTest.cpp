/*
 * Checks how CWinApp stores profile values in the registry under HKEY_CURRENT_USER\Software, below
 * a key made unique for each process and removed again in TearDown. The profile name adds one key
 * level between the registry key and the section. Reads fall back to the default when a value is
 * missing or has the other type, and null arguments delete values. AfxMessageBox is checked
 * through a watcher that records each box and supplies the button answer.
 */
#include "framework/WinApp.h"

#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

class ProfileTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Removes the whole tree, so no value written by a test survives into the next.
        DeleteRegistryTree(HKEY_CURRENT_USER, L"Software\\" + m_key);
    }

    // The process id keeps test programs that run side by side from sharing a key.
    std::wstring m_key = L"ZephraneTests\\framework" + std::to_wstring(GetCurrentProcessId());
    CWinApp m_app;
};

TEST_F(ProfileTest, EmptyProfileNameWritesBelowTheRegistryKeyItself)
{
    m_app.SetRegistryKey(m_key.c_str());
    // An empty profile name puts the sections directly below the registry key.
    m_app.SetProfileName(L"");

    ASSERT_TRUE(m_app.WriteProfileInt(L"General", L"FirstStart", 0));
    ASSERT_TRUE(m_app.WriteProfileString(L"General", L"Language", L"de-de"));

    EXPECT_EQ(GetRegistryDword(HKEY_CURRENT_USER, L"Software\\" + m_key + L"\\General", L"FirstStart"), 0u);
    EXPECT_EQ(GetRegistryText(HKEY_CURRENT_USER, L"Software\\" + m_key + L"\\General", L"Language"), L"de-de");
    EXPECT_EQ(m_app.GetProfileInt(L"General", L"FirstStart", 7), 0u);
    EXPECT_EQ(m_app.GetProfileString(L"General", L"Language"), L"de-de");
}

TEST_F(ProfileTest, ProfileNameAddsOneKeyLevelAndStartsAsTheAppName)
{
    // Without SetProfileName, the profile level is named after the application.
    m_app.SetAppName(L"Some App");
    m_app.SetRegistryKey(m_key.c_str());
    ASSERT_TRUE(m_app.WriteProfileInt(L"Section", L"Count", 3));
    EXPECT_EQ(GetRegistryDword(HKEY_CURRENT_USER, L"Software\\" + m_key + L"\\Some App\\Section", L"Count"), 3u);

    m_app.SetProfileName(L"Other");
    ASSERT_TRUE(m_app.WriteProfileInt(L"Section", L"Count", 4));
    EXPECT_EQ(GetRegistryDword(HKEY_CURRENT_USER, L"Software\\" + m_key + L"\\Other\\Section", L"Count"), 4u);
}

TEST_F(ProfileTest, ReadsOfMissingOrMistypedValuesGiveTheDefault)
{
    m_app.SetRegistryKey(m_key.c_str());
    m_app.SetProfileName(L"");
    SetRegistryText(HKEY_CURRENT_USER, L"Software\\" + m_key + L"\\General", L"Number", L"12");
    SetRegistryDword(HKEY_CURRENT_USER, L"Software\\" + m_key + L"\\General", L"Text", 5);

    // A text value is not read as a number, and a number is not read as text: both reads give the
    // default.
    EXPECT_EQ(m_app.GetProfileInt(L"General", L"Number", 9), 9u);
    EXPECT_EQ(m_app.GetProfileInt(L"Missing", L"Number", 8), 8u);
    EXPECT_EQ(m_app.GetProfileString(L"General", L"Text", L"fallback"), L"fallback");
    EXPECT_EQ(m_app.GetProfileString(L"General", L"Absent", L"fallback"), L"fallback");
}

TEST_F(ProfileTest, NullValueDeletesTheEntryAndNullEntryTheSection)
{
    m_app.SetRegistryKey(m_key.c_str());
    m_app.SetProfileName(L"");
    m_app.WriteProfileString(L"General", L"A", L"1");
    m_app.WriteProfileString(L"General", L"B", L"2");

    // A null value deletes that entry alone and leaves its neighbour in place.
    EXPECT_TRUE(m_app.WriteProfileString(L"General", L"A", nullptr));
    EXPECT_FALSE(GetRegistryText(HKEY_CURRENT_USER, L"Software\\" + m_key + L"\\General", L"A").has_value());
    EXPECT_EQ(GetRegistryText(HKEY_CURRENT_USER, L"Software\\" + m_key + L"\\General", L"B"), L"2");

    // A null entry deletes the whole section, taking B with it.
    EXPECT_TRUE(m_app.WriteProfileString(L"General", nullptr, nullptr));
    EXPECT_FALSE(GetRegistryText(HKEY_CURRENT_USER, L"Software\\" + m_key + L"\\General", L"B").has_value());
}

TEST(MessageBoxTest, CaptionIsTheProgramNameUntilTheAppNameIsSet)
{
    CWinApp app;
    {
        MessageBoxWatcher watcher;
        // Before SetAppName, the caption is the name of the test program.
        AfxMessageBox(L"first", MB_OK | MB_ICONERROR);
        app.SetAppName(L"Korvalis Zephrane 8");
        AfxMessageBox(L"second", MB_OK);
        auto seen = watcher.Seen();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].caption, L"test_framework");
        EXPECT_EQ(seen[0].text, L"first");
        EXPECT_EQ(seen[0].icon, BoxIcon::Error);
        EXPECT_EQ(seen[1].caption, L"Korvalis Zephrane 8");
        EXPECT_EQ(seen[1].text, L"second");
        EXPECT_EQ(seen[1].icon, BoxIcon::None);
    }
}

TEST(MessageBoxTest, AnswersTheButtonPressed)
{
    CWinApp app;
    // The watcher answers IDNO, and AfxMessageBox hands that answer back.
    MessageBoxWatcher watcher([](const SeenMessageBox&) { return IDNO; });
    EXPECT_EQ(AfxMessageBox(L"question", MB_YESNO | MB_ICONQUESTION), IDNO);
    auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].icon, BoxIcon::Question);
}

} // namespace
