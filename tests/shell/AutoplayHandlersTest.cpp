/*
 * Tests how autoplay handlers are named and written to the registry. MakeAutoplayHandlers yields
 * burn, copy and rip handlers, each with its action text. Each key name joins KVL, the product
 * name with every blank turned into an underscore, and a suffix per action. WriteAutoplayHandlers
 * creates each named key below a parent path, sets its Action string, and goes on past a key it
 * cannot create. The tests write below a ScratchSettingsKey path and read the values back with
 * GetRegistryText.
 */
#include "shell/AutoplayHandlers.h"

#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

TEST(AutoplayHandlersTest, KeyNamesJoinKvlTheProductNameAndTheSuffix)
{
    const std::vector<AutoplayHandler> handlers = MakeAutoplayHandlers(L"Korvalis Zephrane 8");
    ASSERT_EQ(handlers.size(), 3u);
    EXPECT_EQ(handlers[0].keyName, L"KVLKorvalis_Zephrane_8BURNONARRIVAL");
    EXPECT_EQ(handlers[0].action, L"Burn CD/DVD");
    EXPECT_EQ(handlers[1].keyName, L"KVLKorvalis_Zephrane_8COPYONARRIVAL");
    EXPECT_EQ(handlers[1].action, L"Copy CD/DVD");
    EXPECT_EQ(handlers[2].keyName, L"KVLKorvalis_Zephrane_8RIPONARRIVAL");
    EXPECT_EQ(handlers[2].action, L"Rip Audio-CD");

    // Every blank becomes an underscore, leading, trailing and doubled ones included: " a  b "
    // gives "_a__b_".
    EXPECT_EQ(MakeAutoplayHandlers(L" a  b ")[0].keyName, L"KVL_a__b_BURNONARRIVAL");
}

TEST(AutoplayHandlersTest, EachKeyGetsItsActionAndKeepsItsOtherValues)
{
    ScratchSettingsKey scratch;
    const std::wstring parent = scratch.Path(L"Handlers");
    // An old Action and an unrelated Provider value are set first, so the test shows that Action
    // is overwritten and Provider is left as it was.
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, parent + L"\\KVLxCOPY", L"Action", L"old"));
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, parent + L"\\KVLxCOPY", L"Provider", L"installer"));

    WriteAutoplayHandlers(HKEY_LOCAL_MACHINE, parent.c_str(),
                          { { L"KVLxBURN", L"Brennen" }, { L"KVLxCOPY", L"Kopieren" }, { L"KVLxRIP", L"" } });

    EXPECT_EQ(GetRegistryText(HKEY_LOCAL_MACHINE, parent + L"\\KVLxBURN", L"Action"),
              std::optional<std::wstring>(L"Brennen"));
    EXPECT_EQ(GetRegistryText(HKEY_LOCAL_MACHINE, parent + L"\\KVLxCOPY", L"Action"),
              std::optional<std::wstring>(L"Kopieren"));
    EXPECT_EQ(GetRegistryText(HKEY_LOCAL_MACHINE, parent + L"\\KVLxCOPY", L"Provider"),
              std::optional<std::wstring>(L"installer"));
    // An empty action is still written, as an empty string.
    EXPECT_EQ(GetRegistryText(HKEY_LOCAL_MACHINE, parent + L"\\KVLxRIP", L"Action"),
              std::optional<std::wstring>(L""));
}

TEST(AutoplayHandlersTest, ActionIsAStringWithItsTerminator)
{
    ScratchSettingsKey scratch;
    const std::wstring parent = scratch.Path(L"Handlers");
    WriteAutoplayHandlers(HKEY_LOCAL_MACHINE, parent.c_str(), { { L"KVLxBURN", L"Burn CD/DVD" } });

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, (parent + L"\\KVLxBURN").c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    // A null data buffer makes the query return only the value's type and byte size.
    EXPECT_EQ(RegQueryValueExW(key, L"Action", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // sizeof of a wide literal counts its terminator: 11 characters plus one, times
    // sizeof(wchar_t).
    EXPECT_EQ(size, sizeof(L"Burn CD/DVD"));
}

TEST(AutoplayHandlersTest, KeyThatCannotBeCreatedIsSkipped)
{
    ScratchSettingsKey scratch;
    const std::wstring parent = scratch.Path(L"Handlers");
    // A key name longer than the registry allows.
    const CString tooLong(L'x', 300);
    // Confirms that creation really fails for this name, so the write below takes its skip path.
    ASSERT_FALSE(CreateRegistryKey(HKEY_LOCAL_MACHINE, parent + L"\\" + tooLong.GetString()));

    // The failing key sits between two good ones, so the keys before and after it must both still
    // be written.
    WriteAutoplayHandlers(HKEY_LOCAL_MACHINE, parent.c_str(),
                          { { L"KVLxBURN", L"Burn" }, { tooLong, L"never" }, { L"KVLxRIP", L"Rip" } });

    EXPECT_EQ(GetRegistryText(HKEY_LOCAL_MACHINE, parent + L"\\KVLxBURN", L"Action"),
              std::optional<std::wstring>(L"Burn"));
    EXPECT_EQ(GetRegistryText(HKEY_LOCAL_MACHINE, parent + L"\\KVLxRIP", L"Action"),
              std::optional<std::wstring>(L"Rip"));
}

} // namespace
