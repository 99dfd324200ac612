/*
 * Checks how the application object reads settings from the registry. ReadSettingString and
 * ReadSettingInt try the current user's hive, then the machine's hive, then fall back to the
 * caller's default, and they accept only plain text or four-byte DWORD values. ReadRegistryString
 * and ReadRegistryDword are the per-hive readers underneath. ReadLanguageSetting reads a
 * per-language subkey from the user's hive only. Each test writes into a ScratchSettingsKey that
 * TestProductApp uses as its settings key, so no test sees another test's values; the last test
 * checks that framework profile writes land where these readers look first.
 */
#include "shell/ProductApp.h"
#include "shell/ProductSettings.h"

#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testing_support;

namespace {

// Application object pointed at a scratch settings key, so every read in these tests goes there
// instead of to the product's real key.
class TestProductApp : public CProductApp
{
public:
    explicit TestProductApp(const std::wstring& settingsKey)
    {
        m_strSettingsKey = settingsKey.c_str();
        // Must match the "Language Dependent" segment that LanguagePath builds; otherwise the
        // language tests would read a key nothing was written to.
        m_strLanguageDependentKey = L"Language Dependent";
    }
    const wchar_t* GetAppName() override { return L"Test Product"; }
};

class ProductSettingsTest : public ::testing::Test
{
protected:
    // Declared before m_app so it is constructed first, and its SettingsKey is ready when m_app is
    // initialised from it.
    ScratchSettingsKey m_key;
    TestProductApp m_app{ m_key.SettingsKey() };
};

// One row of the table: arrange fills a fresh scratch key, then ReadSettingString(subkey,
// "Version", "default") must return expected.
struct StringCase
{
    const char* name;
    std::function<void(const ScratchSettingsKey&)> arrange;
    const wchar_t* subkey;
    const wchar_t* expected;
};

TEST_F(ProductSettingsTest, StringSettingsPreferHkcuThenHklmThenTheDefault)
{
    // In "both hives", HKLM holds 9.1 and HKCU holds 9.2, and the user's 9.2 wins. A REG_EXPAND_SZ
    // value counts as missing in its hive, so the search moves on to HKLM or to the default and
    // never returns the unexpanded text.
    const StringCase cases[] = {
        { "neither hive", [](const ScratchSettingsKey&) {}, L"", L"default" },
        { "HKLM only",
          [](const ScratchSettingsKey& k) { SetRegistryText(HKEY_LOCAL_MACHINE, k.Path(), L"Version", L"9.1"); },
          L"", L"9.1" },
        { "both hives",
          [](const ScratchSettingsKey& k) {
              SetRegistryText(HKEY_LOCAL_MACHINE, k.Path(), L"Version", L"9.1");
              SetRegistryText(HKEY_CURRENT_USER, k.Path(), L"Version", L"9.2");
          },
          L"", L"9.2" },
        { "expandable text in HKCU counts as absent there",
          [](const ScratchSettingsKey& k) {
              SetRegistryText(HKEY_LOCAL_MACHINE, k.Path(), L"Version", L"9.1");
              SetRegistryText(HKEY_CURRENT_USER, k.Path(), L"Version", L"%TEMP%", REG_EXPAND_SZ);
          },
          L"", L"9.1" },
        { "expandable text in both hives gives the default",
          [](const ScratchSettingsKey& k) {
              SetRegistryText(HKEY_CURRENT_USER, k.Path(), L"Version", L"%TEMP%", REG_EXPAND_SZ);
              SetRegistryText(HKEY_LOCAL_MACHINE, k.Path(), L"Version", L"%TEMP%", REG_EXPAND_SZ);
          },
          L"", L"default" },
        { "a number is not a text",
          [](const ScratchSettingsKey& k) { SetRegistryDword(HKEY_CURRENT_USER, k.Path(), L"Version", 8); },
          L"", L"default" },
        { "subkey",
          [](const ScratchSettingsKey& k) {
              SetRegistryText(HKEY_CURRENT_USER, k.Path(L"General"), L"Version", L"in general");
              SetRegistryText(HKEY_CURRENT_USER, k.Path(), L"Version", L"at the top");
          },
          L"General", L"in general" },
        { "empty subkey reads the settings key itself",
          [](const ScratchSettingsKey& k) {
              SetRegistryText(HKEY_CURRENT_USER, k.Path(L"General"), L"Version", L"in general");
              SetRegistryText(HKEY_CURRENT_USER, k.Path(), L"Version", L"at the top");
          },
          L"", L"at the top" },
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own key and application rather than the fixture's, so values written
        // by an earlier case cannot leak into a later one.
        ScratchSettingsKey key;
        TestProductApp app(key.SettingsKey());
        c.arrange(key);
        EXPECT_EQ(app.ReadSettingString(c.subkey, L"Version", L"default"), c.expected);
    }
}

TEST_F(ProductSettingsTest, TextIsCutAtItsFirstNul)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, m_key.Path().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    // The literal contains an embedded NUL, and sizeof covers both parts plus the terminator, so
    // the stored REG_SZ data runs past "8.08"; the reader must stop at the first NUL.
    const wchar_t data[] = L"8.08\0tail";
    RegSetValueExW(key, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(data), sizeof(data));
    RegCloseKey(key);
    EXPECT_EQ(m_app.ReadSettingString(L"", L"Version", L"x"), L"8.08");
}

TEST_F(ProductSettingsTest, IntegerSettingsTakeOnlyDwordValues)
{
    // With nothing stored in either hive, the default kDefaultUpdateType is returned, which is 2
    // here.
    EXPECT_EQ(m_app.ReadSettingInt(L"", settings::kUpdateType, settings::kDefaultUpdateType), 2u);

    // Text "1" in HKCU is not a DWORD, so it is ignored and the result stays 2.
    SetRegistryText(HKEY_CURRENT_USER, m_key.Path(), settings::kUpdateType, L"1");
    EXPECT_EQ(m_app.ReadSettingInt(L"", settings::kUpdateType, settings::kDefaultUpdateType), 2u);

    // A DWORD in HKLM is used when HKCU holds no DWORD for the name, so the result becomes 3.
    SetRegistryDword(HKEY_LOCAL_MACHINE, m_key.Path(), settings::kUpdateType, 3);
    EXPECT_EQ(m_app.ReadSettingInt(L"", settings::kUpdateType, settings::kDefaultUpdateType), 3u);

    // Zero is a real value, not "unset": a user's 0 overrides the machine's 3.
    SetRegistryDword(HKEY_CURRENT_USER, m_key.Path(), settings::kUpdateType, 0);
    EXPECT_EQ(m_app.ReadSettingInt(L"", settings::kUpdateType, settings::kDefaultUpdateType), 0u);
}

TEST(ProductSettingsSizeTest, OnlyFourBytesOfDwordCountAndAWrongSizeIsAbsentInItsHive)
{
    const std::string bytes("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    // The first four bytes of bytes read as a little-endian DWORD; this is what a valid four-byte
    // value must come back as.
    const DWORD fourBytes = 0x04030201;
    const DWORD kMachine = 7, kDefault = 2;
    struct SizeCase
    {
        size_t size;
        bool counts;
    };
    // Only exactly four bytes count. Values of 0 to 3 bytes, or 8 bytes, are typed REG_DWORD yet
    // are treated as absent.
    const SizeCase cases[] = { { 0, false }, { 1, false }, { 2, false }, { 3, false }, { 4, true }, { 8, false } };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes");
        ScratchSettingsKey key;
        TestProductApp app(key.SettingsKey());
        const std::string data = bytes.substr(0, c.size);

        ASSERT_TRUE(SetRegistryBytes(HKEY_CURRENT_USER, key.Path(), settings::kUpdateType, REG_DWORD, data));
        // 42 is a sentinel: if it survives, the reader did not write the output when it failed.
        DWORD value = 42;
        EXPECT_EQ(app.ReadRegistryDword(HKEY_CURRENT_USER, L"", settings::kUpdateType, value), c.counts);
        EXPECT_EQ(value, c.counts ? fourBytes : 42u) << "the output is untouched on failure";
        // With nothing for the machine, the built-in default.
        EXPECT_EQ(app.ReadSettingInt(L"", settings::kUpdateType, kDefault), c.counts ? fourBytes : kDefault);
        // A user's value of the wrong size leaves the machine's value in force.
        SetRegistryDword(HKEY_LOCAL_MACHINE, key.Path(), settings::kUpdateType, kMachine);
        // After HKLM gets 7, a wrong-size HKCU value falls through to the machine's 7, while a
        // valid HKCU value still wins.
        EXPECT_EQ(app.ReadSettingInt(L"", settings::kUpdateType, kDefault), c.counts ? fourBytes : kMachine);

        // The same size in the machine's hive alone.
        ScratchSettingsKey machineOnly;
        // A second scratch key written only in HKLM checks that the same size rule applies to the
        // machine hive.
        TestProductApp machineApp(machineOnly.SettingsKey());
        ASSERT_TRUE(SetRegistryBytes(HKEY_LOCAL_MACHINE, machineOnly.Path(), settings::kUpdateType, REG_DWORD, data));
        EXPECT_EQ(machineApp.ReadSettingInt(L"", settings::kUpdateType, kDefault), c.counts ? fourBytes : kDefault);
    }
}

TEST_F(ProductSettingsTest, RegistryReadersReportFailureForMissingKeysAndWrongTypes)
{
    CString text;
    DWORD value = 42;
    // A missing subkey makes both per-hive readers fail, and the DWORD output keeps its 42.
    EXPECT_FALSE(m_app.ReadRegistryString(HKEY_CURRENT_USER, L"NoSuchKey", L"Version", text));
    EXPECT_FALSE(m_app.ReadRegistryDword(HKEY_CURRENT_USER, L"NoSuchKey", L"UpdateType", value));
    EXPECT_EQ(value, 42u);

    SetRegistryText(HKEY_CURRENT_USER, m_key.Path(), L"Version", L"%X%", REG_EXPAND_SZ);
    // The per-hive string reader rejects REG_EXPAND_SZ itself, which is why ReadSettingString
    // falls through to the next hive.
    EXPECT_FALSE(m_app.ReadRegistryString(HKEY_CURRENT_USER, L"", L"Version", text));
    SetRegistryText(HKEY_CURRENT_USER, m_key.Path(), L"Version", L"8.1");
    EXPECT_TRUE(m_app.ReadRegistryString(HKEY_CURRENT_USER, L"", L"Version", text));
    EXPECT_EQ(text, L"8.1");
}

class LanguageSettingTest : public ProductSettingsTest
{
protected:
    std::wstring LanguagePath(const std::wstring& language, const std::wstring& subkey)
    {
        // Builds <settings key>\Language Dependent\<language>\<subkey>, the layout
        // ReadLanguageSetting reads.
        return m_key.Path(L"Language Dependent\\" + language + L"\\" + subkey);
    }
};

TEST_F(LanguageSettingTest, ReadsTheCurrentLanguagesKey)
{
    // m_strLanguageId picks which language subkey ReadLanguageSetting opens.
    m_app.m_strLanguageId = L"de-de";
    SetRegistryText(HKEY_CURRENT_USER, LanguagePath(L"de-de", L"Links"), L"Homepage", L"http://de.example/");
    SetRegistryText(HKEY_CURRENT_USER, LanguagePath(L"DefaultLanguage", L"Links"), L"Homepage", L"http://en/");
    EXPECT_EQ(m_app.ReadLanguageSetting(L"Links", L"Homepage", L"default"), L"http://de.example/");
}

TEST_F(LanguageSettingTest, FallsBackToDefaultLanguageOnlyWhenTheLanguageKeyIsMissing)
{
    m_app.m_strLanguageId = L"fr-fr";
    SetRegistryText(HKEY_CURRENT_USER, LanguagePath(L"DefaultLanguage", L"Links"), L"Homepage", L"http://en/");
    EXPECT_EQ(m_app.ReadLanguageSetting(L"Links", L"Homepage", L"default"), L"http://en/");

    // Once the fr-fr key exists, even empty, DefaultLanguage is no longer consulted: the missing
    // value yields the caller's default.
    CreateRegistryKey(HKEY_CURRENT_USER, LanguagePath(L"fr-fr", L"Links"));
    EXPECT_EQ(m_app.ReadLanguageSetting(L"Links", L"Homepage", L"default"), L"default");
}

TEST_F(LanguageSettingTest, ReadsHkcuOnlyAndTakesAnyValueType)
{
    m_app.m_strLanguageId = L"de-de";
    // The machine hive is never consulted for language settings, so this value is not found.
    SetRegistryText(HKEY_LOCAL_MACHINE, LanguagePath(L"de-de", L"Links"), L"Homepage", L"machine");
    EXPECT_EQ(m_app.ReadLanguageSetting(L"Links", L"Homepage", L"default"), L"default");

    // Any value type is returned as stored text, so %HOME% comes back unexpanded, unlike with
    // ReadSettingString.
    SetRegistryText(HKEY_CURRENT_USER, LanguagePath(L"de-de", L"Links"), L"Homepage", L"%HOME%", REG_EXPAND_SZ);
    EXPECT_EQ(m_app.ReadLanguageSetting(L"Links", L"Homepage", L"default"), L"%HOME%");
}

TEST_F(ProductSettingsTest, FrameworkProfileWritesLandWhereTheSettingsReadersLookFirst)
{
    // With the registry key set to the scratch settings key and an empty profile name, the
    // framework's profile writes are expected to go under the scratch key in HKCU.
    m_app.SetRegistryKey(m_key.SettingsKey().c_str());
    m_app.SetProfileName(L"");
    // HKLM holds 1 for kFirstStart, so reading back 0, rather than 1 or the default 5, shows the
    // HKCU write takes precedence.
    SetRegistryDword(HKEY_LOCAL_MACHINE, m_key.Path(L"General"), settings::kFirstStart, 1);

    ASSERT_TRUE(m_app.WriteProfileInt(settings::kGeneralSection, settings::kFirstStart, 0));
    ASSERT_TRUE(m_app.WriteProfileString(settings::kGeneralSection, settings::kLanguage, L"fr"));

    EXPECT_EQ(m_app.ReadSettingInt(settings::kGeneralSection, settings::kFirstStart, 5), 0u);
    EXPECT_EQ(m_app.ReadSettingString(settings::kGeneralSection, settings::kLanguage, L"en"), L"fr");
    CString text;
    // Confirms the written text sits in HKCU specifically, not only somewhere that
    // ReadSettingString can find it.
    EXPECT_TRUE(m_app.ReadRegistryString(HKEY_CURRENT_USER, settings::kGeneralSection, settings::kLanguage, text));
}

} // namespace
