// The stand-in burning component, loaded into the test process and driven
// with descriptors and callbacks made by the test.
#include "interfaces/MorlixInterface.h"

#include "tests/support/ProgramRun.h"
#include "tests/support/QendratStandin.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <thread>

using namespace testing_support;

namespace {

constexpr UINT kLanguagesCommand = 2000;
constexpr UINT kInternetCommand = 2010;

// What the test's callbacks saw.
struct CallbackLog
{
    std::vector<std::string> calls;
    HMENU menuBar = nullptr;
    HWND mainWindowDuringMenus = nullptr;
    bool quitOnInfoChecks = false;
};

CallbackLog g_log;
HMODULE g_component = nullptr;

template <typename Function>
Function Export(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

HWND CurrentMainWindow()
{
    return Export<GetZephraneMainWindowFunc>(g_component, kGetZephraneMainWindowExport)();
}

// Adds a languages item to the options menu and an Internet popup at
// position 2, as the shell does.
void WINAPI TestAddMenuItems(HMENU menuBar)
{
    g_log.calls.push_back("addMenuItems");
    g_log.menuBar = menuBar;
    g_log.mainWindowDuringMenus = CurrentMainWindow();
    AppendMenuW(GetSubMenu(menuBar, 1), MF_STRING, kLanguagesCommand, L"Languages...");
    HMENU internet = CreatePopupMenu();
    AppendMenuW(internet, MF_STRING | MF_GRAYED, kInternetCommand, L"Korvalis \"Home\"page");
    AppendMenuW(internet, MF_SEPARATOR, 0, nullptr);
    InsertMenuW(menuBar, 2, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(internet), L"Internet");
}

UINT WINAPI TestMenuCommand(UINT commandId, UINT unused)
{
    g_log.calls.push_back("menuCommand " + std::to_string(commandId) + " " + std::to_string(unused));
    return 0;
}

void WINAPI TestStartInfoChecks(UINT)
{
    g_log.calls.push_back("startInfoChecks");
    if (g_log.quitOnInfoChecks)
        PostQuitMessage(7);
}

class QendratStandinTest : public ::testing::Test
{
protected:
    QendratStandinTest()
        : m_environment({ { kQendratRecordVariable, m_folder / L"record.txt" },
                          { kQendratScriptVariable, m_folder / L"script.txt" } })
    {
        g_log = CallbackLog{};
        if (!g_component)
            g_component = LoadLibraryW((BuildOutputFolder() + L"qendrat.dll").c_str());
        m_descriptor.descriptorVersion = 21;
        m_descriptor.settingsRoot = HKEY_CURRENT_USER;
        m_descriptor.productName.wide = L"Stand-in Test";
        m_descriptor.onAddMenuItems = TestAddMenuItems;
        m_descriptor.onMenuCommand = TestMenuCommand;
        m_descriptor.onStartInfoChecks = TestStartInfoChecks;
    }

    // Runs one job with the script and answers the record.
    QendratRecord RunJob(const std::string& script, JobResults** results = nullptr)
    {
        WriteFileBytes(m_folder / L"script.txt", script);
        JobResults* ownResults = nullptr;
        JobResults** target = results ? results : &ownResults;
        Export<StartMorlixFunc>(g_component, kStartMorlixExport)(&m_descriptor, target);
        Export<FreeMorlixResultsFunc>(g_component, kFreeMorlixResultsExport)(*target);
        return QendratRecord::Load(m_folder / L"record.txt");
    }

    TempFolder m_folder;
    ScopedEnvironment m_environment;
    JobDescriptor m_descriptor = {};
};

std::vector<std::string> Events(const QendratRecord& record)
{
    std::vector<std::string> events;
    for (const std::string& event : record.Events()) {
        if (event != "GetZephraneMainWindow")
            events.push_back(event);
    }
    return events;
}

TEST_F(QendratStandinTest, ScriptChoosesCommandsAndRecordsTheMenuTree)
{
    const QendratRecord record = RunJob("# chosen by the test\n"
                                        "command 2000\n"
                                        "command 41101\n"
                                        "record-menu after\n"
                                        "close\n");

    EXPECT_EQ(Events(record), (std::vector<std::string>{ "StartMorlix", "onAddMenuItems", "onStartInfoChecks",
                                                         "onMenuCommand 2000", "onMenuCommand.return 2000 0",
                                                         "ownCommand 41101", "close", "StartMorlix.return",
                                                         "FreeMorlixResults" }));
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{ "addMenuItems", "startInfoChecks", "menuCommand 2000 0" }));
    EXPECT_NE(g_log.mainWindowDuringMenus, nullptr);
    EXPECT_EQ(GetMenu(g_log.mainWindowDuringMenus), nullptr) << "the window is gone after the job";
    EXPECT_EQ(CurrentMainWindow(), nullptr);

    const std::vector<QendratMenuEntry> tree = record.MenuTree("after");
    std::vector<std::string> popups;
    for (const QendratMenuEntry& entry : tree) {
        if (entry.path.find('.') == std::string::npos)
            popups.push_back(entry.kind + " " + WideToUtf8(entry.text));
    }
    EXPECT_EQ(popups, (std::vector<std::string>{ "popup &Project", "popup &Options", "popup Internet", "popup &Extras",
                                                 "popup &Help" }));
    auto find = [&tree](const std::string& path) {
        for (const QendratMenuEntry& entry : tree) {
            if (entry.path == path)
                return entry;
        }
        return QendratMenuEntry{};
    };
    EXPECT_EQ(find("1.1").id, kLanguagesCommand);
    EXPECT_EQ(find("1.1").text, L"Languages...");
    EXPECT_EQ(find("1.1").kind, "item");
    EXPECT_EQ(find("2.0").text, L"Korvalis \"Home\"page");
    EXPECT_NE(find("2.0").state & MFS_GRAYED, 0u);
    EXPECT_EQ(find("1.1").state & MFS_GRAYED, 0u);
    EXPECT_EQ(find("2.1").kind, "separator");
    EXPECT_GE(tree.size(), 15u);
}

TEST_F(QendratStandinTest, ScriptShapesTheMenuBar)
{
    QendratRecord record = RunJob("menubar 2 1\nrecord-menu bar\nclose\n");
    std::vector<std::string> paths;
    for (const QendratMenuEntry& entry : record.MenuTree("bar"))
        paths.push_back(entry.path + " " + entry.kind + " " + std::to_string(entry.id));
    // The test's callback put its popup at position 2, behind the two.
    EXPECT_EQ(paths, (std::vector<std::string>{ "0 popup 0", "0.0 item 41001", "0.1 item 41002", "1 popup 0",
                                                "1.0 item 41101", "1.1 item 2000", "2 popup 0", "2.0 item 2010",
                                                "2.1 separator 0" }));
    EXPECT_TRUE(record.Raw("script.error") == std::nullopt);
}

TEST_F(QendratStandinTest, UnknownScriptLinesAreRecorded)
{
    QendratRecord record = RunJob("jump 3\ncommand\nclose\n");
    std::vector<std::string> errors;
    for (const auto& line : record.WithPrefix("script.error"))
        errors.push_back(line.second);
    EXPECT_EQ(errors, (std::vector<std::string>{ "jump 3", "command" }));
}

TEST_F(QendratStandinTest, AnswersAsTheScriptSays)
{
    const struct
    {
        const char* script;
        bool block;
        int succeeded;
    } cases[] = {
        { "close\n", true, 1 },
        { "answer success\nclose\n", true, 1 },
        { "answer fail\nclose\n", true, 0 },
        { "answer none\nclose\n", false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        DeleteFileW((m_folder / L"record.txt").c_str());
        JobResults* results = nullptr;
        WriteFileBytes(m_folder / L"script.txt", c.script);
        Export<StartMorlixFunc>(g_component, kStartMorlixExport)(&m_descriptor, &results);
        ASSERT_EQ(results != nullptr, c.block);
        if (results) {
            EXPECT_EQ(results->succeeded, c.succeeded);
        }
        Export<FreeMorlixResultsFunc>(g_component, kFreeMorlixResultsExport)(results);
        const QendratRecord record = QendratRecord::Load(m_folder / L"record.txt");
        EXPECT_EQ(record.Raw("free.block"), std::optional<std::string>(c.block ? "issued" : "null"));
        if (c.block) {
            EXPECT_EQ(record.Number("free.succeeded"), c.succeeded);
        }
    }
}

TEST_F(QendratStandinTest, FreeingABlockItDidNotIssueIsRecorded)
{
    JobResults foreign = { 1 };
    Export<FreeMorlixResultsFunc>(g_component, kFreeMorlixResultsExport)(&foreign);
    EXPECT_EQ(QendratRecord::Load(m_folder / L"record.txt").Raw("free.block"), std::optional<std::string>("foreign"));
}

TEST_F(QendratStandinTest, QuitMessageEndsTheJobBeforeTheScriptRuns)
{
    g_log.quitOnInfoChecks = true;
    const QendratRecord record = RunJob("command 2000\nclose\n");
    EXPECT_EQ(Events(record), (std::vector<std::string>{ "StartMorlix", "onAddMenuItems", "onStartInfoChecks",
                                                         "quit 7", "StartMorlix.return", "FreeMorlixResults" }));
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit message was consumed";
}

TEST_F(QendratStandinTest, ScriptQuitAndWait)
{
    const DWORD start = GetTickCount();
    const QendratRecord record = RunJob("wait 300\ncommand 5\nquit 3\ncommand 6\n");
    EXPECT_GE(GetTickCount() - start, 250u);
    EXPECT_EQ(Events(record), (std::vector<std::string>{ "StartMorlix", "onAddMenuItems", "onStartInfoChecks",
                                                         "onMenuCommand 5", "onMenuCommand.return 5 0", "quit 3",
                                                         "StartMorlix.return", "FreeMorlixResults" }));
}

TEST_F(QendratStandinTest, RecordsEveryDescriptorFieldAndTheRecordsHungFromIt)
{
    const wchar_t* awkward = L"A \"quoted\" C:\\path\nline\t\x00e4\x4e2d\x01";
    m_descriptor.productName.wide = awkward;
    m_descriptor.reserved68 = 7;
    m_descriptor.maskB = 0x1CFFBBFF;
    m_descriptor.jobKind = kJobKindDataCd;
    m_descriptor.startMode = 2;

    HelpTopic topics[kHelpTopicCapacity] = {};
    topics[0] = { 0, 600, { L"::/a.htm" } };
    topics[1] = { 0, 10640, { L"::/b.htm" } };
    topics[5].helpContextId = 1;
    HelpTopicTable table = { 2, 2, topics, 0, { L"" } };
    m_descriptor.helpTopics = &table;

    LOGFONTW font = {};
    font.lfHeight = -12;
    font.lfWeight = 700;
    wcscpy_s(font.lfFaceName, L"MS Shell Dlg");
    m_descriptor.font = &font;

    static const wchar_t kRoot[] = L"\\";
    DataItem items[2] = { { 0, { L"C:\\a.txt" }, { kRoot } }, { 3, { L"C:\\dir\\*.*" }, { kRoot } } };
    DataItemList list = { 0, 0, 2, items };
    m_descriptor.jobParameters = &list;

    JobResults* results = reinterpret_cast<JobResults*>(&list);   // not null on entry
    const QendratRecord record = RunJob("close\n", &results);

    EXPECT_EQ(record.Number("start.resultPointerWasNull"), 0);
    EXPECT_EQ(record.Number("start.onLoaderThread"), 1);
    EXPECT_EQ(record.Raw("start.textForm"), std::optional<std::string>("wide"));
    EXPECT_EQ(record.Text("descriptor.productName"), std::wstring(awkward));
    EXPECT_EQ(record.Number("descriptor.descriptorVersion"), 21);
    EXPECT_EQ(record.Raw("descriptor.settingsRoot"), std::optional<std::string>("HKEY_CURRENT_USER"));
    EXPECT_EQ(record.Number("descriptor.maskB"), 0x1CFFBBFF);
    EXPECT_EQ(record.Number("descriptor.reserved68"), 7);
    EXPECT_EQ(record.WithPrefix("descriptor.reserved").size(), 20u);
    EXPECT_TRUE(record.IsNull("descriptor.settingsKey"));
    EXPECT_EQ(record.Raw("descriptor.largeIcon"), std::optional<std::string>("null"));
    EXPECT_EQ(record.Raw("descriptor.onMenuCommand"), std::optional<std::string>("program"));
    EXPECT_EQ(record.Raw("descriptor.instance"), std::optional<std::string>("null"));
    EXPECT_EQ(record.WithPrefix("descriptor.").size(), 72u) << "every field of the descriptor";

    EXPECT_EQ(record.Number("help.topicCount"), 2);
    EXPECT_EQ(record.Number("help.topic.1.contextId"), 10640);
    EXPECT_EQ(record.Text("help.topic.1.url"), std::wstring(L"::/b.htm"));
    EXPECT_FALSE(record.Has("help.topic.2.contextId"));
    EXPECT_EQ(record.Number("help.usedBeyondCount"), 1);
    EXPECT_EQ(record.Text("help.helpFile"), std::wstring());

    EXPECT_EQ(record.Number("font.height"), -12);
    EXPECT_EQ(record.Number("font.weight"), 700);
    EXPECT_EQ(record.Text("font.faceName"), std::wstring(L"MS Shell Dlg"));

    EXPECT_EQ(record.Number("data.count"), 2);
    EXPECT_EQ(record.Number("data.item.1.type"), 3);
    EXPECT_EQ(record.Text("data.item.1.path"), std::wstring(L"C:\\dir\\*.*"));
    EXPECT_EQ(record.Raw("data.item.0.targetFolderBytes"), std::optional<std::string>("5C000000"));
    EXPECT_EQ(record.Raw("free.jobLists"), std::optional<std::string>("kept"));
}

TEST_F(QendratStandinTest, ReadsTheFirstStartFlagBelowTheDescriptorsSettingsKey)
{
    ScratchSettingsKey key;
    const std::wstring settingsKey = key.Path();
    m_descriptor.settingsKey.wide = settingsKey.c_str();
    EXPECT_EQ(RunJob("close\n").Raw("start.firstStart"), std::optional<std::string>("absent"));

    SetRegistryDword(HKEY_CURRENT_USER, key.Path(L"General"), L"FirstStart", 0);
    DeleteFileW((m_folder / L"record.txt").c_str());
    EXPECT_EQ(RunJob("close\n").Number("start.firstStart"), 0);
}

TEST_F(QendratStandinTest, NotesAJobStartedOnAnotherThread)
{
    WriteFileBytes(m_folder / L"script.txt", "close\n");
    std::thread other([this] {
        JobResults* results = nullptr;
        Export<StartMorlixFunc>(g_component, kStartMorlixExport)(&m_descriptor, &results);
        Export<FreeMorlixResultsFunc>(g_component, kFreeMorlixResultsExport)(results);
    });
    other.join();
    EXPECT_EQ(QendratRecord::Load(m_folder / L"record.txt").Number("start.onLoaderThread"), 0);
}

TEST(QendratVariantsTest, EachVariantLacksItsExportAndNamesAreUndecorated)
{
    const struct
    {
        const wchar_t* file;
        bool mainWindow;
        bool freeResults;
    } cases[] = {
        { L"qendrat.dll", true, true },
        { L"qendrat_nomainwindow.dll", false, true },
        { L"qendrat_nofree.dll", true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.file));
        HMODULE module = LoadLibraryW((BuildOutputFolder() + c.file).c_str());
        ASSERT_NE(module, nullptr);
        EXPECT_NE(GetProcAddress(module, "StartMorlix"), nullptr);
        EXPECT_EQ(GetProcAddress(module, "GetZephraneMainWindow") != nullptr, c.mainWindow);
        EXPECT_EQ(GetProcAddress(module, "FreeMorlixResults") != nullptr, c.freeResults);
        EXPECT_EQ(GetProcAddress(module, "StartMorlix@8"), nullptr);
    }
}

TEST(QendratRecordTest, ParsesNumbersTextsAndNulls)
{
    const QendratRecord record = QendratRecord::Parse("a 12\n"
                                                      "b 0x80000001\n"
                                                      "c -12\n"
                                                      "d \"x\\\"y\\\\z\\n\\t\\x01\xC3\xA4\"\n"
                                                      "e null\n"
                                                      "f set\n"
                                                      "g 18446744073709551615\n"
                                                      "event one\n"
                                                      "event two 2\n");
    EXPECT_EQ(record.Number("a"), 12);
    EXPECT_EQ(record.Number("b"), 0x80000001LL);
    EXPECT_EQ(record.Number("c"), -12);
    EXPECT_EQ(record.Text("d"), std::wstring(L"x\"y\\z\n\t\x01\x00e4"));
    EXPECT_TRUE(record.IsNull("e"));
    EXPECT_EQ(record.Text("e"), std::nullopt);
    EXPECT_EQ(record.Number("f"), std::nullopt);
    EXPECT_EQ(record.Number("g"), -1);
    EXPECT_FALSE(record.Has("h"));
    EXPECT_EQ(record.Events(), (std::vector<std::string>{ "one", "two 2" }));
}

} // namespace
