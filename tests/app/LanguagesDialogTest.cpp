// The "Languages..." command and its dialog in this process: the command is
// chosen through the component's callback on this thread, and a driver on a
// second thread works the dialog with real messages meanwhile.
#include "tests/app/TestApp.h"

#include "langres/LangPackMan.h"
#include "shell/AppCallbacks.h"
#include "shell/AppMenus.h"

#include "tests/support/LanguagesDialogDriver.h"
#include "tests/support/PackFileBuilder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace testing_support;
using namespace app_tests;

namespace {

using Texts = std::vector<std::pair<std::wstring, std::wstring>>;
using Names = std::vector<std::wstring>;

// Both texts are the English ones the dialog shows when the current pack has no translation for
// them.
constexpr wchar_t kNoPacksMessage[] =
    L"No language packs are installed. The language of the program will be english.";
constexpr wchar_t kNewLanguageMessage[] =
    L"The application will use the new language the next time the application is started";

// A pack that stands for a resource-file pack, which carries a language tag.
class TaggedPack : public CLangPack
{
public:
    // The empty path means no file is read; the tag and names are set directly, as a read would
    // fill them.
    TaggedPack(const wchar_t* tag, const wchar_t* nativeName, const wchar_t* comment) : CLangPack(L"")
    {
        m_languageTag.Parse(tag);
        m_strNativeName = nativeName;
        m_strComment = comment;
    }
};

// Reaches the pack manager's list, which only files fill otherwise.
struct PackListAccess : CLangPackMan
{
    // Naming AppendPack through the derived class makes the protected member reachable; the
    // pointer has the base's member type, so it can be applied to the global manager.
    static void Append(CLangPackMan& manager, std::unique_ptr<CLangPack> pack)
    {
        (manager.*(&PackListAccess::AppendPack))(std::move(pack), L"");
    }
};

class LanguagesDialogTest : public ::testing::Test
{
protected:
    // Registry and settings key both point at the scratch key, so StoredLanguage reads
    // General\Language under it. The app name is the caption later message boxes must show.
    // g_langPackMan is global, so it is emptied before and after each test.
    LanguagesDialogTest()
    {
        m_app.SetRegistryKey(m_key.SettingsKey().c_str());
        m_app.SetProfileName(L"");
        m_app.SetAppName(L"Korvalis Zephrane 8");
        m_app.m_strSettingsKey = m_key.SettingsKey().c_str();
        g_langPackMan.RemoveAll();
    }
    ~LanguagesDialogTest() override { g_langPackMan.RemoveAll(); }

    // A pack of the LANGPACK family read from a file; answers its index.
    int AddFilePack(const std::wstring& nativeName, const Texts& texts = {}, const std::wstring& comment = L"")
    {
        // m_files gives every file its own name, so later packs do not overwrite earlier ones. The
        // index returned assumes AddPackFile appended the pack at the end.
        PackFileBuilder builder("LANGPCK2", 1, 1);
        builder.Header(L"Zephrane", L"8", nativeName, comment);
        for (const auto& text : texts)
            builder.Entry(text.first, text.second);
        const std::wstring path = m_folder / (L"Zephrane-" + std::to_wstring(++m_files) + L".kvlLang");
        EXPECT_TRUE(builder.WriteTo(path));
        g_langPackMan.AddPackFile(path.c_str());
        return g_langPackMan.GetPackCount() - 1;
    }

    int AddTaggedPack(const wchar_t* tag, const wchar_t* nativeName, const wchar_t* comment = L"")
    {
        PackListAccess::Append(g_langPackMan, std::make_unique<TaggedPack>(tag, nativeName, comment));
        return g_langPackMan.GetPackCount() - 1;
    }

    // A failing ASSERT here returns only from this helper; the test itself goes on.
    void MakeCurrent(int index)
    {
        g_langPackMan.SelectPack(index);
        ASSERT_EQ(g_langPackMan.GetCurrentPack(), &g_langPackMan.GetPack(index));
    }

    // Chooses "Languages..." as the component does, while the script drives
    // the dialog; whatever the script leaves open is cancelled or closed.
    void ChooseLanguages(const std::function<void(LanguagesDialogDriver&)>& script)
    {
        // The driver thread finds the dialog by process id and runs the script, then
        // CloseEverything keeps dismissing what is open until done is set. done is set only after
        // the command returns, and found is read only after join, which orders the driver's write
        // before the read.
        std::atomic<bool> done{ false };
        bool found = false;
        std::thread driver([&] {
            LanguagesDialogDriver dialog(GetCurrentProcessId());
            found = dialog.Found();
            if (found)
                script(dialog);
            dialog.CloseEverything([&done] { return done.load(); });
        });
        EXPECT_EQ(OnAppMenuCommand(kCmdLanguages, 0), 0u);
        done = true;
        driver.join();
        EXPECT_TRUE(found) << "the dialog never showed";
    }

    // No value (nullopt) means nothing was written under General.
    std::optional<std::wstring> StoredLanguage() const
    {
        return GetRegistryText(HKEY_CURRENT_USER, m_key.Path(L"General"), L"Language");
    }

    CTolvexApp& m_app = TheApp();
    ScratchSettingsKey m_key;
    TempFolder m_folder;
    int m_files = 0;
};

Names NativeNames(const std::vector<LanguageRow>& rows)
{
    Names names;
    for (const LanguageRow& row : rows)
        names.push_back(row.nativeName);
    return names;
}

// The manager order is English 0, klingon 1, fr 2, nb 3, de 4; sorted by native name the rows
// become packs 4, 0, 2, 3, 1, which packOfRow holds. English names follow the tag; the file pack
// and "x-klingon" get none. Only row 1, English, is checked (state image 2).
TEST_F(LanguagesDialogTest, RowsAreSortedWithTheirEnglishNamesWhateverTheManagersOrder)
{
    // The current pack comes first in the manager, so every later row that
    // sorts before it moves it down the list.
    const int english = AddFilePack(L"English", {}, L"built in");
    AddTaggedPack(L"x-klingon", L"tlhIngan Hol", L"qaStaH");
    AddTaggedPack(L"fr-fr", L"Fran\u00e7ais", L"Qu\u00e9bec aussi");
    AddTaggedPack(L"nb-no", L"Norsk bokm\u00e5l");
    AddTaggedPack(L"de-de", L"Deutsch", L"Deutschland");
    MakeCurrent(english);
    std::vector<LanguageRow> rows;

    ChooseLanguages([&](LanguagesDialogDriver& dialog) { rows = dialog.Rows(); });

    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(NativeNames(rows),
              (Names{ L"Deutsch", L"English", L"Fran\u00e7ais", L"Norsk bokm\u00e5l", L"tlhIngan Hol" }));
    const Names englishNames = { L"German", L"", L"French", L"Bokm\u00e5l, Norwegian; Norwegian Bokm\u00e5l", L"" };
    const Names comments = { L"Deutschland", L"built in", L"Qu\u00e9bec aussi", L"", L"qaStaH" };
    const int packOfRow[] = { 4, 0, 2, 3, 1 };
    for (size_t row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(WideToUtf8(rows[row].nativeName));
        EXPECT_EQ(rows[row].englishName, englishNames[row]);
        EXPECT_EQ(rows[row].comment, comments[row]);
        EXPECT_EQ(rows[row].itemData, reinterpret_cast<LPARAM>(&g_langPackMan.GetPack(packOfRow[row])));
        EXPECT_EQ(rows[row].stateImage, row == 1 ? 2u : 1u);
    }
    EXPECT_FALSE(StoredLanguage());
}

// Clicking the only checked row keeps it checked; clicking another moves the mark; clicking a
// checked Svenska again keeps it; Dansk then takes it.
TEST_F(LanguagesDialogTest, TheCheckMarkMovesButNeverGoes)
{
    const int english = AddFilePack(L"English");
    AddTaggedPack(L"sv-se", L"Svenska");
    AddTaggedPack(L"de-de", L"Deutsch");
    AddTaggedPack(L"da-dk", L"Dansk");
    MakeCurrent(english);
    std::vector<Names> checked;

    ChooseLanguages([&](LanguagesDialogDriver& dialog) {
        checked.push_back(dialog.CheckedNames());
        // The only checked row cannot be unchecked; the row that moved to
        // make room for the others is the one that stays checked.
        EXPECT_TRUE(dialog.ClickCheckBox(dialog.RowOf(L"English")));
        checked.push_back(dialog.CheckedNames());
        EXPECT_TRUE(dialog.ClickCheckBox(dialog.RowOf(L"Svenska")));
        checked.push_back(dialog.CheckedNames());
        EXPECT_TRUE(dialog.ClickCheckBox(dialog.RowOf(L"Svenska")));
        checked.push_back(dialog.CheckedNames());
        EXPECT_TRUE(dialog.ClickCheckBox(dialog.RowOf(L"Dansk")));
        checked.push_back(dialog.CheckedNames());
        dialog.PressCancel();
        EXPECT_TRUE(dialog.WaitUntilClosed(10000));
    });

    EXPECT_EQ(checked,
              (std::vector<Names>{ { L"English" }, { L"English" }, { L"Svenska" }, { L"Svenska" }, { L"Dansk" } }));
    EXPECT_FALSE(StoredLanguage()) << "Cancel writes nothing";
}

// Without a current pack the first sorted row is checked: Deutsch sorts before Svenska whatever
// the order added.
TEST_F(LanguagesDialogTest, FirstRowIsCheckedWithoutACurrentPack)
{
    AddTaggedPack(L"sv-se", L"Svenska");
    AddTaggedPack(L"de-de", L"Deutsch");
    Names checked;

    ChooseLanguages([&](LanguagesDialogDriver& dialog) { checked = dialog.CheckedNames(); });

    EXPECT_EQ(checked, (Names{ L"Deutsch" }));
}

TEST_F(LanguagesDialogTest, TheCurrentRowAndTheOneAfterItAreScrolledIntoView)
{
    struct ScrollCase
    {
        const char* name;
        int currentRow;
    };
    // Names run "Language 100" to "Language 129", all three digits, so they sort by number and the
    // current file pack lands on row currentRow. Row 29 has no row after it, so lastWanted clamps
    // to 29.
    for (const ScrollCase& c : { ScrollCase{ "middle", 17 }, ScrollCase{ "last", 29 } }) {
        SCOPED_TRACE(c.name);
        g_langPackMan.RemoveAll();
        // The current pack sorts to the wanted row; the others go in around it.
        const int current = AddFilePack(L"Language " + std::to_wstring(100 + c.currentRow));
        for (int row = 0; row < 30; ++row)
            if (row != c.currentRow)
                AddTaggedPack(L"en", (L"Language " + std::to_wstring(100 + row)).c_str());
        MakeCurrent(current);
        int top = -1, perPage = 0, checkedRow = -1;

        ChooseLanguages([&](LanguagesDialogDriver& dialog) {
            top = dialog.TopRow();
            perPage = dialog.RowsPerPage();
            checkedRow = dialog.RowOf(dialog.CheckedNames().at(0));
        });

        EXPECT_EQ(checkedRow, c.currentRow);
        ASSERT_GT(perPage, 1);
        ASSERT_LT(perPage, 30) << "the list must be too short for all rows";
        const int lastWanted = std::min(c.currentRow + 1, 29);
        EXPECT_LE(top, c.currentRow);
        // E.g. current row 17 and 10 rows per page: the view holds rows top to top+9 and must hold
        // 17 and 18, so top lies between 9 and 17.
        EXPECT_GE(top + perPage - 1, lastWanted);
    }
}

TEST_F(LanguagesDialogTest, OkWritesTheChosenLanguageOnlyAfterTheMessage)
{
    struct ChoiceCase
    {
        const wchar_t* row;
        const wchar_t* languageId;
    };
    // A tagged pack is stored by its tag, a LANGPACK pack by its native name.
    for (const ChoiceCase& c : { ChoiceCase{ L"Deutsch", L"de-de" }, ChoiceCase{ L"Svenska", L"Svenska" } }) {
        SCOPED_TRACE(WideToUtf8(c.row));
        g_langPackMan.RemoveAll();
        DeleteRegistryTree(HKEY_CURRENT_USER, m_key.Path(L"General"));
        const int english = AddFilePack(L"English");
        AddFilePack(L"Svenska");
        AddTaggedPack(L"de-de", L"Deutsch");
        MakeCurrent(english);
        SeenMessageBox box;
        // The start value makes the check at 539 fail if the script never reaches the read.
        std::optional<std::wstring> storedWhileBoxShown = L"not looked at";

        ChooseLanguages([&](LanguagesDialogDriver& dialog) {
            EXPECT_TRUE(dialog.ClickCheckBox(dialog.RowOf(c.row)));
            dialog.PressOk();
            EXPECT_TRUE(dialog.WaitUntilClosed(10000));
            HWND shown = dialog.WaitForMessageBox(10000);
            ASSERT_TRUE(shown);
            box = dialog.Describe(shown);
            storedWhileBoxShown = StoredLanguage();
            dialog.CloseMessageBox(shown);
        });

        EXPECT_EQ(box.text, kNewLanguageMessage);
        EXPECT_EQ(box.icon, BoxIcon::Information);
        EXPECT_EQ(box.caption, L"Korvalis Zephrane 8");
        EXPECT_FALSE(storedWhileBoxShown);
        // The value appears only after the box is closed, and the pack in use does not change
        // until the next start.
        EXPECT_EQ(StoredLanguage(), c.languageId);
        EXPECT_EQ(g_langPackMan.GetCurrentPack(), &g_langPackMan.GetPack(english)) << "the pack in use stays";
    }
}

TEST_F(LanguagesDialogTest, NewLanguageMessageComesFromTheCurrentPack)
{
    const wchar_t* const message = L"Die neue Sprache gilt ab dem naechsten Start";
    // The box text comes from the current pack's "Languages.NewLanguageActive" entry. OK without a
    // click keeps Deutsch checked, and a file pack is stored by native name.
    MakeCurrent(AddFilePack(L"Deutsch", { { L"Languages.NewLanguageActive", message } }));
    SeenMessageBox box;

    ChooseLanguages([&](LanguagesDialogDriver& dialog) {
        dialog.PressOk();
        EXPECT_TRUE(dialog.WaitUntilClosed(10000));
        HWND shown = dialog.WaitForMessageBox(10000);
        ASSERT_TRUE(shown);
        box = dialog.Describe(shown);
        dialog.CloseMessageBox(shown);
    });

    EXPECT_EQ(box.text, message);
    EXPECT_EQ(StoredLanguage(), L"Deutsch");
}

TEST_F(LanguagesDialogTest, WithoutPacksOkExplainsAndTheDialogStays)
{
    SeenMessageBox box;
    bool openAfterBox = false;
    // 99 makes the check at 583 fail if the script never runs.
    size_t rows = 99;

    ChooseLanguages([&](LanguagesDialogDriver& dialog) {
        rows = dialog.Rows().size();
        dialog.PressOk();
        HWND shown = dialog.WaitForMessageBox(10000);
        ASSERT_TRUE(shown);
        box = dialog.Describe(shown);
        dialog.CloseMessageBox(shown);
        // The pause gives the dialog time to close if it were going to, so IsOpen proves it
        // stayed.
        Sleep(200);
        openAfterBox = dialog.IsOpen();
        dialog.PressCancel();
        EXPECT_TRUE(dialog.WaitUntilClosed(10000));
    });

    EXPECT_EQ(rows, 0u);
    EXPECT_EQ(box.text, kNoPacksMessage);
    EXPECT_EQ(box.icon, BoxIcon::None);
    EXPECT_EQ(box.buttons, (std::vector<int>{ IDOK }));
    EXPECT_TRUE(openAfterBox);
    EXPECT_FALSE(StoredLanguage());
}

TEST_F(LanguagesDialogTest, TextsComeFromTheCurrentPackOrTheirDefaults)
{
    struct TextCase
    {
        const char* name;
        Texts texts;
        std::wstring title, ok, cancel, link, description;
        Names columns;
    };
    // The second case gives every key a translation, including one column title far wider than its
    // default.
    const TextCase cases[] = {
        { "defaults", {}, L"Please choose a Language", L"&OK", L"&Cancel",
          L"Is your language not available? Click here!",
          L"Please place a check-mark next to the language you would like to choose.",
          { L"Native Language Name", L"English Language Name", L"Comments" } },
        { "translated",
          { { L"CLanguages.WindowTitle", L"Sprache w\u00e4hlen" }, { L"Global.OkButton", L"&Gut" },
            { L"Global.CancelButton", L"&Lieber nicht" }, { L"CLanguages.LanguageNotAvailabeLink", L"Keine da?" },
            { L"CLanguages.LangDesc", L"Kreuzen Sie eine Sprache an." }, { L"CLanguages.NativeLanguageName", L"Nm" },
            { L"CLanguages.EnglishLanguageName", L"Der englische Name der Sprache in ihrer ganzen L\u00e4nge" },
            { L"CLanguages.Comments", L"Bem." } },
          L"Sprache w\u00e4hlen", L"&Gut", L"&Lieber nicht", L"Keine da?", L"Kreuzen Sie eine Sprache an.",
          { L"Nm", L"Der englische Name der Sprache in ihrer ganzen L\u00e4nge", L"Bem." } },
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_langPackMan.RemoveAll();
        MakeCurrent(AddFilePack(L"Deutsch", c.texts));
        std::wstring title, ok, cancel, link, description;
        Names columns;
        std::vector<int> widths, expectedWidths;

        ChooseLanguages([&](LanguagesDialogDriver& dialog) {
            title = dialog.Title();
            ok = dialog.ControlText(IDOK);
            cancel = dialog.ControlText(IDCANCEL);
            link = dialog.ControlText(LanguagesDialogDriver::kLinkId);
            description = dialog.ControlText(LanguagesDialogDriver::kDescriptionId);
            columns = dialog.ColumnTitles();
            for (int column = 0; column < 3 && column < static_cast<int>(columns.size()); ++column) {
                widths.push_back(dialog.ColumnWidth(column));
                const int measured = dialog.StringWidth(columns[static_cast<size_t>(column)]);
                // Columns 0 and 1 get the text width plus 20 but at least 100; column 2 gets the
                // text width plus 200. E.g. "Nm" measured 15 gives 100, and a title measured 300
                // gives 320.
                expectedWidths.push_back(column == 2 ? measured + 200 : std::max(100, measured + 20));
            }
        });

        EXPECT_EQ(title, c.title);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_EQ(link, c.link);
        EXPECT_EQ(description, c.description);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(widths, expectedWidths);
    }
}

TEST_F(LanguagesDialogTest, TheLinkLineIsBlueShowsAHandAndOpensTheTranslationPage)
{
    const std::wstring record = m_folder / L"inet.txt";
    ScopedEnvironment environment({ { L"KVL_INET_RECORD", record }, { L"KVL_INET_LINK_URL", L"" } });
    MakeCurrent(AddFilePack(L"English"));
    COLORREF linkColour = 0, descriptionColour = 0;
    int linkBackground = 0;
    bool brushGiven = false;
    HCURSOR cursorOverLink = nullptr;
    SeenMessageBox box;

    ChooseLanguages([&](LanguagesDialogDriver& dialog) {
        HDC dc = CreateCompatibleDC(nullptr);
        // The DC is primed with RGB(1,2,3) and OPAQUE, so any colour or mode read back was set by
        // the dialog's WM_CTLCOLORSTATIC handling. brushGiven and the mode are read after the link
        // call, so they describe the link.
        const auto colour = [&](int id) {
            SetTextColor(dc, RGB(1, 2, 3));
            SetBkMode(dc, OPAQUE);
            DWORD_PTR brush = 0;
            SendMessageTimeoutW(dialog.Dialog(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                reinterpret_cast<LPARAM>(dialog.Control(id)), SMTO_ABORTIFHUNG, 5000, &brush);
            brushGiven = brush != 0;
            return GetTextColor(dc);
        };
        descriptionColour = colour(LanguagesDialogDriver::kDescriptionId);
        linkColour = colour(LanguagesDialogDriver::kLinkId);
        linkBackground = GetBkMode(dc);
        DeleteDC(dc);

        // The dialog's thread sets the cursor; sharing its input state shows it here.
        const DWORD dialogThread = GetWindowThreadProcessId(dialog.Dialog(), nullptr);
        AttachThreadInput(GetCurrentThreadId(), dialogThread, TRUE);
        dialog.MoveMouseOverLink();
        // Cursor resource 1027 of the program's own module; the loop waits up to 100 × 20 ms for
        // it to appear.
        const HCURSOR hand = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1027));
        for (int i = 0; i < 100 && GetCursor() != hand; ++i)
            Sleep(20);
        cursorOverLink = GetCursor();
        AttachThreadInput(GetCurrentThreadId(), dialogThread, FALSE);

        dialog.ClickLink();
        HWND shown = dialog.WaitForMessageBox(10000);
        ASSERT_TRUE(shown);
        box = dialog.Describe(shown);
        dialog.CloseMessageBox(shown);
    });

    EXPECT_EQ(linkColour, RGB(0, 0, 255));
    EXPECT_EQ(linkBackground, TRANSPARENT);
    EXPECT_NE(descriptionColour, RGB(0, 0, 255));
    EXPECT_TRUE(brushGiven);
    EXPECT_EQ(cursorOverLink, LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1027)));
    EXPECT_NE(cursorOverLink, nullptr);
    // The internet library built no URL, so the browser could not be started.
    EXPECT_EQ(box.text, L"Could not launch browser");
    const std::vector<std::string> lines = ReadRecordLines(record);
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 only matches at the start, so this checks that the first recorded line
    // begins with the link request for "translation".
    EXPECT_EQ(lines[0].rfind("kvnet_MakeLinkTargetURL \"translation\"", 0), 0u) << lines[0];
    EXPECT_FALSE(StoredLanguage());
}

} // namespace
