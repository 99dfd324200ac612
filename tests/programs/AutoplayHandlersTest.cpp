// The autoplay handler entries that the programs write at start-up.
#include "tests/support/ProgramRun.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// A key path under HKEY_LOCAL_MACHINE; each entry's name is appended to it.
const std::wstring kHandlers =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers\\Handlers\\";

struct HandlerEntry
{
    const wchar_t* key;
    const wchar_t* action;
};

// The three handler keys, each with the Action text the main program is expected to write.
const HandlerEntry kEntries[] = {
    { L"KVLKorvalis_Zephrane_8BURNONARRIVAL", L"Burn CD/DVD" },
    { L"KVLKorvalis_Zephrane_8COPYONARRIVAL", L"Copy CD/DVD" },
    { L"KVLKorvalis_Zephrane_8RIPONARRIVAL", L"Rip Audio-CD" },
};

class AutoplayHandlersTest : public ::testing::Test
{
protected:
    // The entries are removed before and after each test, so every test starts without them and
    // leaves none behind.
    AutoplayHandlersTest() { RemoveEntries(); }
    ~AutoplayHandlersTest() override { RemoveEntries(); }

    static void RemoveEntries()
    {
        for (const HandlerEntry& entry : kEntries)
            DeleteRegistryTree(HKEY_LOCAL_MACHINE, kHandlers + entry.key);
    }

    // The program with every library it loads; a library without the
    // component's exports stands in for the burning component, so start-up
    // reaches the steps that need a loaded component.
    ProgramResult Run(const std::wstring& program)
    {
        CopyFromBuild(m_folder.Path(), { program, L"kvl_spti.dll", L"kvl_inet.dll" });
        CopyFromBuildAs(m_folder.Path(), L"kvl_spti_noentry.dll", L"qendrat.dll");
        // Waits up to 60000 ms for the program to end.
        return RunProgram(m_folder / program, L"", 60000);
    }

    ProductSettingsGuard m_settings;
    TempFolder m_folder;
};

TEST_F(AutoplayHandlersTest, MainProgramWritesTheActionOfEachHandler)
{
    ProgramResult result = Run(L"zephrane8.exe");

    EXPECT_FALSE(result.timedOut);
    for (const HandlerEntry& entry : kEntries) {
        SCOPED_TRACE(WideToUtf8(entry.key));
        EXPECT_EQ(GetRegistryText(HKEY_LOCAL_MACHINE, kHandlers + entry.key, L"Action"),
                  std::optional<std::wstring>(entry.action));
    }
}

TEST_F(AutoplayHandlersTest, MainProgramReplacesOnlyTheAction)
{
    const HandlerEntry& burn = kEntries[0];
    // Preset values show that the program overwrites Action but leaves another value of the same
    // key alone.
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kHandlers + burn.key, L"Action", L"old text"));
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kHandlers + burn.key, L"Provider", L"installer"));

    Run(L"zephrane8.exe");

    EXPECT_EQ(GetRegistryText(HKEY_LOCAL_MACHINE, kHandlers + burn.key, L"Action"),
              std::optional<std::wstring>(burn.action));
    EXPECT_EQ(GetRegistryText(HKEY_LOCAL_MACHINE, kHandlers + burn.key, L"Provider"),
              std::optional<std::wstring>(L"installer"));
}

TEST_F(AutoplayHandlersTest, BackupRestoreProgramLeavesTheEntriesUntouched)
{
    const HandlerEntry& burn = kEntries[0];
    // The backup program must write nothing here: a preset Action stays as it is, and the other
    // two keys are not created.
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kHandlers + burn.key, L"Action", L"installer's text"));

    ProgramResult result = Run(L"ostrel8.exe");

    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(GetRegistryText(HKEY_LOCAL_MACHINE, kHandlers + burn.key, L"Action"),
              std::optional<std::wstring>(L"installer's text"));
    for (const HandlerEntry& entry : { kEntries[1], kEntries[2] }) {
        SCOPED_TRACE(WideToUtf8(entry.key));
        HKEY key = nullptr;
        // Opening the key must fail because it does not exist; a key that did open is closed
        // again.
        EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, (kHandlers + entry.key).c_str(), 0, KEY_READ, &key),
                  ERROR_SUCCESS);
        if (key)
            RegCloseKey(key);
    }
}

} // namespace
