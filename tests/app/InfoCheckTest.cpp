// The information check and the update manager, driven in-process against the
// internet stand-in that this program loads.
#include "tests/app/TestApp.h"

#include "shell/AppCallbacks.h"

#include "tests/support/ProgramRun.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace testing_support;
using namespace app_tests;

namespace {

using Lines = std::vector<std::string>;

// Prints a window handle the way the record lines do: lowercase hex after "0x", so a null handle
// gives "0x0", the text the update cases at 252 also expect; 32 chars hold "0x", 16 hex digits and
// the terminator.
std::string HexWindow(HWND window)
{
    char text[32];
    std::snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

// A real window of this thread standing for the component's main window.
class ComponentWindow
{
public:
    // A message-only STATIC window (parent HWND_MESSAGE) is never shown, yet it is a real handle
    // of this thread that the application can hand on as a parent.
    ComponentWindow()
        : m_window(CreateWindowExW(0, L"STATIC", L"component", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                   nullptr))
    {
        SetComponentMainWindow(m_window);
    }
    // The registration is cleared before the window goes, so the application is never left holding
    // a destroyed handle.
    ~ComponentWindow()
    {
        SetComponentMainWindow(nullptr);
        DestroyWindow(m_window);
    }
    // Copying is deleted because two copies would each unregister and destroy the same window.
    ComponentWindow(const ComponentWindow&) = delete;
    ComponentWindow& operator=(const ComponentWindow&) = delete;

    HWND Handle() const { return m_window; }

private:
    HWND m_window;
};

class InfoCheckTest : public ::testing::Test
{
protected:
    // TheApp() is one object shared by every test, so each field the tests compare is reset here;
    // m_hInfoCheck 0 means no check exists yet. The loop drains quit messages an earlier test left
    // behind, so TakeQuitMessage reports only what this test posts.
    InfoCheckTest()
    {
        UseSettingsKey(m_key);
        m_app.m_strProductCode = L"1810";
        m_app.m_strVersion = L"8.08";
        m_app.m_strEdition = L"";
        m_app.m_strLanguageId = L"de-at";
        m_app.m_hInfoCheck = 0;
        m_app.m_hBurnModule = nullptr;
        while (TakeQuitMessage()) {
        }
    }

    // Each case at 163 calls this again with a fresh key, so no InfoChannelsEnabled value from an
    // earlier case is seen.
    void UseSettingsKey(const ScratchSettingsKey& key) { m_app.m_strSettingsKey = key.SettingsKey().c_str(); }
    // The settings key of the library, as the stand-in records it.
    std::string LibraryKey() const { return "\"" + WideToUtf8(m_key.Path(L"kvl_inet")) + "\""; }
    // ClearRecord deletes the file, so the next Record holds only the lines written after it; case
    // 174 expects an empty list when nothing was called.
    Lines Record() const { return ReadRecordLines(m_record); }
    void ClearRecord() const { DeleteFileW(m_record.c_str()); }

    CTolvexApp& m_app = TheApp();
    ScratchSettingsKey m_key;
    TempFolder m_folder;
    // The record path is built from m_folder and feeds m_environment, so the three members must
    // stay declared in this order.
    std::wstring m_record = m_folder / L"inet.txt";
    // The answer and switch variables start empty; single tests set them with their own
    // ScopedEnvironment, which is undone when it goes out of scope.
    ScopedEnvironment m_environment{ {
        { L"KVL_INET_RECORD", m_record },
        { L"KVL_INET_NO_INFOCHECK", L"" },
        { L"KVL_INET_NO_UPDATEMANAGER", L"" },
        { L"KVL_INET_STARTALLAUTO", L"" },
        { L"KVL_INET_MODALCHECK", L"" },
    } };
};

TEST_F(InfoCheckTest, InitCreatesTheCheckAndHandsItTheProduct)
{
    // A fixed settings key lets the expected key be spelled out: "SOFTWARE\" in front and
    // "\kvl_inet" behind, the same text for HKLM and HKCU.
    m_app.m_strSettingsKey = L"korvalis\\Korvalis Zephrane 8";

    m_app.InitInfoCheck();

    // 4097 is the handle the library answers for the check, and every later call in the record
    // carries it.
    EXPECT_EQ(m_app.m_hInfoCheck, 4097u);
    const std::string key = "\"SOFTWARE\\korvalis\\Korvalis Zephrane 8\\kvl_inet\"";
    EXPECT_EQ(Record(), (Lines{
                            "kvnet_Init",
                            "kvnet_InfoCheckCreate",
                            "kvnet_InfoCheckSetRegistryKey 4097 HKLM " + key,
                            "kvnet_InfoCheckSetUserRegistryKey 4097 HKCU " + key,
                            "kvnet_InfoCheckSetProduct 4097 \"1810\"",
                            "kvnet_InfoCheckSetProductVersion 4097 \"8.08\"",
                            "kvnet_InfoCheckSetProductEdition 4097 \"\"",
                            "kvnet_InfoCheckSetProductLang 4097 \"de-at\"",
                        }));
}

// The texts show in the record as UTF-8 bytes, e.g. U+00C9 as C3 89. Each literal is split after
// its escape because 'd' and 'a' are hex digits and would otherwise extend the \x escape.
TEST_F(InfoCheckTest, TextsGoToTheLibraryInTheAnsiCodePage)
{
    m_app.m_strEdition = L"\u00c9dition sp\u00e9ciale";
    m_app.m_strLanguageId = L"fran\u00e7ais";

    m_app.InitInfoCheck();

    const Lines record = Record();
    ASSERT_EQ(record.size(), 8u);
    EXPECT_EQ(record[6], "kvnet_InfoCheckSetProductEdition 4097 \"\xc3\x89" "dition sp\xc3\xa9" "ciale\"");
    EXPECT_EQ(record[7], "kvnet_InfoCheckSetProductLang 4097 \"fran\xc3\xa7" "ais\"");
}

// With the library creating no check, no later step adds a line and no quit is posted. The module
// and window are set so ConfigureInfoChannels would otherwise have a parent to pass.
TEST_F(InfoCheckTest, WithoutACheckNothingIsCalledOnIt)
{
    ScopedEnvironment noCheck({ { std::wstring(L"KVL_INET_NO_INFOCHECK"), L"1" } });
    ComponentWindow window;
    m_app.m_hBurnModule = TestProgramModule();

    m_app.InitInfoCheck();
    m_app.StartInfoChecks();
    OnStartInfoChecks(0);
    m_app.ConfigureInfoChannels();

    EXPECT_EQ(m_app.m_hInfoCheck, 0u);
    EXPECT_EQ(Record(), (Lines{ "kvnet_Init", "kvnet_InfoCheckCreate" }));
    EXPECT_FALSE(TakeQuitMessage());
}

struct StartCase
{
    const char* name;
    // enabledHklm takes the same -1 for no value. answer becomes KVL_INET_STARTALLAUTO; called
    // says whether kvnet_InfoCheckStartAllAuto is expected; quits whether a quit message is.
    int enabledHkcu; // -1: no value
    int enabledHklm;
    const wchar_t* answer;
    bool called;
    bool quits;
};

TEST_F(InfoCheckTest, AutomaticChecksStartWhenEnabledAndMayEndTheProgram)
{
    // Start happens only when no scope holds an InfoChannelsEnabled other than 1: a user 0 blocks
    // even with the machine at 1, and 2 blocks too. Only an answer of -1 quits; "1" and "-2" do
    // not.
    const StartCase cases[] = {
        { "no setting, library goes on", -1, -1, L"0", true, false },
        { "no setting, library asks to quit", -1, -1, L"-1", true, true },
        { "enabled for the machine, quit", -1, 1, L"-1", true, true },
        { "other answers are ignored", -1, -1, L"1", true, false },
        { "answer -2 is no quit", -1, -1, L"-2", true, false },
        { "disabled for the user", 0, 1, L"-1", false, false },
        { "disabled for the machine", -1, 0, L"-1", false, false },
        { "only 1 enables", 2, -1, L"-1", false, false },
    };
    // The check is created once, so every case runs against handle 4097 while the key changes per
    // case.
    m_app.InitInfoCheck();
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchSettingsKey key;
        UseSettingsKey(key);
        if (c.enabledHkcu >= 0)
            SetRegistryDword(HKEY_CURRENT_USER, key.Path(), L"InfoChannelsEnabled", c.enabledHkcu);
        if (c.enabledHklm >= 0)
            SetRegistryDword(HKEY_LOCAL_MACHINE, key.Path(), L"InfoChannelsEnabled", c.enabledHklm);
        ScopedEnvironment answer({ { std::wstring(L"KVL_INET_STARTALLAUTO"), c.answer } });
        ClearRecord();

        // The component reaches the application object through its callback.
        OnStartInfoChecks(0);

        EXPECT_EQ(Record(), c.called ? Lines{ "kvnet_InfoCheckStartAllAuto 4097" } : Lines{});
        EXPECT_EQ(TakeQuitMessage(), c.quits);
        // A second TakeQuitMessage returning false shows at most one quit was posted.
        EXPECT_FALSE(TakeQuitMessage());
    }
}

// Where the component module is missing, or lacks the export, the parent printed is "0x0";
// kernel32 serves as a loaded module without it.
TEST_F(InfoCheckTest, ChannelConfigurationGetsTheComponentWindowOrNone)
{
    m_app.InitInfoCheck();
    ComponentWindow window;

    struct ParentCase
    {
        const char* name;
        HMODULE component;
        // The expected parent as it appears in the record line.
        std::string parent;
    };
    const ParentCase cases[] = {
        { "no component", nullptr, "0x0" },
        { "component without the export", GetModuleHandleW(L"kernel32.dll"), "0x0" },
        { "component with the export", TestProgramModule(), HexWindow(window.Handle()) },
    };
    for (const ParentCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_app.m_hBurnModule = c.component;
        ClearRecord();

        m_app.ConfigureInfoChannels();

        EXPECT_EQ(Record(), Lines{ "kvnet_InfoCheckDoConfig 4097 " + c.parent });
    }
    EXPECT_FALSE(TakeQuitMessage());
}

// The update manager is made per call with handle 8193, set up like the check with the library
// key, asked for a modal check with the component window and the flags (0xB19 printed as 0xb19),
// then destroyed. Answer 3 posts a quit.
TEST_F(InfoCheckTest, UpdateCheckSetsUpRunsAndDestroysItsManager)
{
    ComponentWindow window;
    m_app.m_hBurnModule = TestProgramModule();
    ScopedEnvironment answer({ { std::wstring(L"KVL_INET_MODALCHECK"), L"3" } });

    m_app.RunUpdateCheck(0xB19);

    EXPECT_EQ(Record(), (Lines{
                            "kvnet_UpdateManagerCreate",
                            "kvnet_UpdateManagerSetRegistryKey 8193 HKLM " + LibraryKey(),
                            "kvnet_UpdateManagerSetUserRegistryKey 8193 HKCU " + LibraryKey(),
                            "kvnet_UpdateManagerSetProduct 8193 \"1810\"",
                            "kvnet_UpdateManagerSetProductVersion 8193 \"8.08\"",
                            "kvnet_UpdateManagerSetProductEdition 8193 \"\"",
                            "kvnet_UpdateManagerSetProductLang 8193 \"de-at\"",
                            "kvnet_UpdateManagerDoModalCheck 8193 " + HexWindow(window.Handle()) + " 0xb19",
                            "kvnet_UpdateManagerDestroy 8193",
                        }));
    EXPECT_TRUE(TakeQuitMessage());
}

// m_hBurnModule stays null from the fixture and no component window exists, so the parent prints
// as 0x0. Whatever the flags, only answer 3 quits.
TEST_F(InfoCheckTest, OnlyAnswerThreeOfTheUpdateCheckEndsTheProgram)
{
    struct UpdateCase
    {
        DWORD flags;
        const wchar_t* answer;
        bool quits;
    };
    const UpdateCase cases[] = {
        { 0xB19, L"0", false }, { 0x719, L"3", true }, { 0x319, L"3", true },
        { 0x319, L"-1", false }, { 0x719, L"2", false },
    };
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.answer));
        ScopedEnvironment answer({ { std::wstring(L"KVL_INET_MODALCHECK"), c.answer } });
        ClearRecord();

        m_app.RunUpdateCheck(c.flags);

        const Lines record = Record();
        // Nine lines: create, six setup calls, the modal check, destroy.
        ASSERT_EQ(record.size(), 9u);
        // %lx prints lowercase hex like HexWindow; 96 chars leave room for the prefix and any
        // 32-bit value.
        char expected[96];
        std::snprintf(expected, sizeof(expected), "kvnet_UpdateManagerDoModalCheck 8193 0x0 0x%lx",
                      static_cast<unsigned long>(c.flags));
        EXPECT_EQ(record[7], expected);
        EXPECT_EQ(record[8], "kvnet_UpdateManagerDestroy 8193");
        EXPECT_EQ(TakeQuitMessage(), c.quits);
    }
}

// When no manager is created nothing more is called, so answer 3 never gets asked and no quit
// follows.
TEST_F(InfoCheckTest, WithoutAnUpdateManagerTheCheckDoesNothing)
{
    ScopedEnvironment noManager({ { L"KVL_INET_NO_UPDATEMANAGER", L"1" }, { L"KVL_INET_MODALCHECK", L"3" } });

    m_app.RunUpdateCheck(0x319);

    EXPECT_EQ(Record(), Lines{ "kvnet_UpdateManagerCreate" });
    EXPECT_FALSE(TakeQuitMessage());
}

} // namespace
