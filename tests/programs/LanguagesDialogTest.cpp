// The "Languages..." command end to end: the stand-in component chooses the
// command in the real program, and the test works the dialog of the child
// process with real messages.
#include "tests/support/LanguagesDialogDriver.h"
#include "tests/support/PackFileBuilder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/QendratStandin.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/chf/ChunkBytes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testing_support;

namespace {

using Names = std::vector<std::wstring>;

// The General key under the product settings path; every test reads and writes its Language value
// here.
const std::wstring kGeneral = std::wstring(ProductSettingsGuard::kSettingsPath) + L"\\General";

class LanguagesDialogProgramTest : public ::testing::Test
{
protected:
    // m_environment is declared after m_folder, so the folder already exists when these paths are
    // built; reordering the members would read an unconstructed folder.
    LanguagesDialogProgramTest()
        : m_environment({ { kQendratRecordVariable, m_folder / L"record.txt" },
                          { kQendratScriptVariable, m_folder / L"script.txt" },
                          { L"KVL_INET_RECORD", m_folder / L"inet.txt" },
                          { L"KVL_INET_LINK_URL", L"" } })
    {
        CopyFromBuild(m_folder.Path(), { L"zephrane8.exe", L"kvl_spti.dll", L"kvl_inet.dll", L"qendrat.dll" });
        // This is the default script: issue command 2000, then close. Run checks that command 2000
        // returned, and PackFileOfNextStart puts this script back after its own run.
        WriteFileBytes(m_folder / L"script.txt", "command 2000\nclose\n");
    }

    // LANGPACK packs in the "lang" folder, made in the order of their file
    // names; "LANGPU16" packs store their names in UTF-16.
    void InstallPacks(const Names& nativeNames, const std::string& magic = "LANGPCK2")
    {
        const std::wstring lang = m_folder / L"lang\\";
        // An existing folder is accepted because one test calls InstallPacks once per case in the
        // same fixture.
        ASSERT_TRUE(CreateDirectoryW(lang.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
        // Pack i is written to Zephrane-(i+1).kvlLang with the comment "pack i+1". For example,
        // Svenska at index 0 becomes Zephrane-1.kvlLang with "pack 1". A later call with the same
        // count overwrites every earlier file.
        for (size_t i = 0; i < nativeNames.size(); ++i)
            ASSERT_TRUE(PackFileBuilder(magic, 1, 1)
                            .Header(L"Zephrane", L"8", nativeNames[i], L"pack " + std::to_wstring(i + 1))
                            .WriteTo(PackPath(i)));
    }

    static std::wstring PackFileName(size_t index) { return L"Zephrane-" + std::to_wstring(index + 1) + L".kvlLang"; }
    std::wstring PackPath(size_t index) const { return m_folder / (L"lang\\" + PackFileName(index)); }

    // Starts the program again, this time only to close the component's
    // window: the name of the pack file the component was handed, or "".
    std::wstring PackFileOfNextStart()
    {
        // Without this delete, a record left from the dialog run could supply the pack file name.
        DeleteFileW((m_folder / L"record.txt").c_str());
        EXPECT_TRUE(WriteFileBytes(m_folder / L"script.txt", "close\n"));
        const ProgramResult result = RunProgram(m_folder / L"zephrane8.exe");
        EXPECT_FALSE(result.timedOut);
        EXPECT_TRUE(result.boxes.empty());
        WriteFileBytes(m_folder / L"script.txt", "command 2000\nclose\n");
        const std::wstring path =
            QendratRecord::Load(m_folder / L"record.txt").Text("descriptor.languagePackFile").value_or(L"");
        // Only the file name is kept. With no backslash, npos + 1 wraps to 0, so the whole string
        // is returned, and an absent entry returns "".
        return path.substr(path.find_last_of(L'\\') + 1);
    }

    // Runs the program; the script works its dialog. Whatever the script
    // leaves open is cancelled or closed before the program is let finish.
    ProgramResult Run(const std::function<void(LanguagesDialogDriver&)>& script)
    {
        // The program is started as a child rather than through RunProgram so its dialog can be
        // driven while it runs.
        ChildProcess child(m_folder / L"zephrane8.exe", L"");
        EXPECT_TRUE(child.Started());
        {
            LanguagesDialogDriver dialog(child.ProcessId());
            EXPECT_TRUE(dialog.Found()) << "the dialog never showed";
            if (dialog.Found())
                script(dialog);
            // An ASSERT inside the script only leaves the lambda, so this cleanup still runs. The
            // driver's scope ends before the test waits for the child.
            dialog.CloseEverything([&dialog] { return !dialog.IsOpen(); }, 20000);
        }
        ProgramResult result = child.Finish();
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, 0u);
        const std::vector<std::string> events = QendratRecord::Load(m_folder / L"record.txt").Events();
        // Every run must record that command 2000 returned 0; otherwise the dialog path was not
        // the one exercised.
        EXPECT_NE(std::find(events.begin(), events.end(), "onMenuCommand.return 2000 0"), events.end());
        return result;
    }

    // Returns nullopt when no Language value is stored, as in the test without packs.
    std::optional<std::wstring> StoredLanguage() const
    {
        return GetRegistryText(HKEY_CURRENT_USER, kGeneral, L"Language");
    }

    ProductSettingsGuard m_settings;
    TempFolder m_folder;
    ScopedEnvironment m_environment;
};

TEST_F(LanguagesDialogProgramTest, PacksAreListedSortedWithTheCurrentOneCheckedAndCancelKeepsTheSetting)
{
    // The packs are installed in reverse alphabetical order, so the sorted rows show the comments
    // reversed: Dansk, in file 4, carries "pack 4".
    InstallPacks({ L"Svenska", L"English", L"Deutsch", L"Dansk" });
    SetRegistryText(HKEY_CURRENT_USER, kGeneral, L"Language", L"English");
    std::vector<LanguageRow> rows;
    Names checkedAfterClick;
    std::wstring title;

    const ProgramResult result = Run([&](LanguagesDialogDriver& dialog) {
        title = dialog.Title();
        rows = dialog.Rows();
        // Clicking an unchecked row leaves that row as the only checked one, which CheckedNames
        // confirms.
        EXPECT_TRUE(dialog.ClickCheckBox(dialog.RowOf(L"Dansk")));
        checkedAfterClick = dialog.CheckedNames();
        dialog.PressCancel();
        EXPECT_TRUE(dialog.WaitUntilClosed(10000));
    });

    EXPECT_EQ(title, L"Please choose a Language");
    ASSERT_EQ(rows.size(), 4u);
    const Names sorted = { L"Dansk", L"Deutsch", L"English", L"Svenska" };
    const Names comments = { L"pack 4", L"pack 3", L"pack 2", L"pack 1" };
    for (size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(rows[row].nativeName, sorted[row]);
        EXPECT_EQ(rows[row].englishName, L"") << "packs of the LANGPACK family have no tag";
        EXPECT_EQ(rows[row].comment, comments[row]);
        // State image 2 marks the row whose name matches the stored setting, and 1 marks every
        // other row.
        EXPECT_EQ(rows[row].stateImage, sorted[row] == L"English" ? 2u : 1u);
    }
    EXPECT_EQ(checkedAfterClick, (Names{ L"Dansk" }));
    EXPECT_TRUE(result.boxes.empty());
    EXPECT_EQ(StoredLanguage(), L"English");
}

TEST_F(LanguagesDialogProgramTest, OkStoresTheChoiceOnlyOnceTheMessageIsClosed)
{
    InstallPacks({ L"Svenska", L"English", L"Deutsch" });
    SetRegistryText(HKEY_CURRENT_USER, kGeneral, L"Language", L"English");
    SeenMessageBox box;
    std::optional<std::wstring> storedWhileBoxShown;

    Run([&](LanguagesDialogDriver& dialog) {
        EXPECT_TRUE(dialog.ClickCheckBox(dialog.RowOf(L"Deutsch")));
        dialog.PressOk();
        EXPECT_TRUE(dialog.WaitUntilClosed(10000));
        HWND shown = dialog.WaitForMessageBox(10000);
        ASSERT_TRUE(shown);
        box = dialog.Describe(shown);
        // This value is read while the box is still shown, so it must be the old setting, English.
        storedWhileBoxShown = StoredLanguage();
        dialog.CloseMessageBox(shown);
    });

    EXPECT_EQ(box.text, L"The application will use the new language the next time the application is started");
    EXPECT_EQ(box.caption, L"Korvalis Zephrane 8");
    EXPECT_EQ(box.icon, BoxIcon::Information);
    EXPECT_EQ(storedWhileBoxShown, L"English");
    EXPECT_EQ(StoredLanguage(), L"Deutsch");
}

TEST_F(LanguagesDialogProgramTest, ThePackPickedIsThePackOfTheNextStart)
{
    // picked is the index into nativeNames of the pack that is clicked. Its file is
    // Zephrane-(picked+1).kvlLang.
    const struct
    {
        const char* name;
        Names nativeNames;
        std::string magic;
        size_t picked;
    } cases[] = {
        { "a name of two characters", { L"\u4e2d\u6587", L"English" }, "LANGPU16", 0 },
        // Whichever order the folder lists the files in, one of these two has
        // the longer name first.
        { "a name within another pack's name, that pack in file 1", { L"Deutsch (Schweiz)", L"Deutsch" }, "LANGPCK2",
          1 },
        { "a name within another pack's name, that pack in file 2", { L"Deutsch", L"Deutsch (Schweiz)" }, "LANGPCK2",
          0 },
        { "the longer of the two names", { L"Deutsch (Schweiz)", L"Deutsch" }, "LANGPCK2", 0 },
    };
    // Every case installs two packs, so each case overwrites both files of the one before. A case
    // with fewer packs would leave stale files in the lang folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallPacks(c.nativeNames, c.magic);
        // Neither pack is wanted before the choice.
        SetRegistryText(HKEY_CURRENT_USER, kGeneral, L"Language", L"Klingon");
        const std::wstring picked = c.nativeNames[c.picked];

        Run([&](LanguagesDialogDriver& dialog) {
            ASSERT_TRUE(dialog.ClickCheckBox(dialog.RowOf(picked)));
            EXPECT_EQ(dialog.CheckedNames(), Names{ picked });
            dialog.PressOk();
            EXPECT_TRUE(dialog.WaitUntilClosed(10000));
            HWND shown = dialog.WaitForMessageBox(10000);
            ASSERT_TRUE(shown);
            dialog.CloseMessageBox(shown);
        });
        // An ASSERT here ends the loop, because checking the next start is pointless if the choice
        // was not stored.
        ASSERT_EQ(StoredLanguage(), picked);

        // In the second case, "Deutsch" is picked from file 2, while file 1 holds "Deutsch
        // (Schweiz)", whose name contains it. The next start must still be handed
        // Zephrane-2.kvlLang.
        EXPECT_EQ(PackFileOfNextStart(), PackFileName(c.picked));
    }
}

TEST_F(LanguagesDialogProgramTest, ResourceFilePacksShowTheirLanguagesEnglishNameAndAreStoredByTag)
{
    InstallPacks({ L"Dansk" });
    // One LANGPACK pack and three resource-file packs share the folder. The expected rows mix both
    // families sorted by native name.
    const std::wstring lang = m_folder / L"lang\\";
    ASSERT_TRUE(WriteFileBytes(lang + L"Zephrane-de.kvlLang", ResourceFileBytes(L"de-de", L"Deutsch", {})));
    ASSERT_TRUE(WriteFileBytes(lang + L"Zephrane-en.kvlLang", ResourceFileBytes(L"en", L"English", {})));
    ASSERT_TRUE(WriteFileBytes(lang + L"Zephrane-qq.kvlLang", ResourceFileBytes(L"qqq-x", L"Private", {})));
    // The stored setting is the tag "en", yet the English row gets state 2, so a tag must match
    // its pack's row.
    SetRegistryText(HKEY_CURRENT_USER, kGeneral, L"Language", L"en");
    std::vector<LanguageRow> rows;

    Run([&](LanguagesDialogDriver& dialog) {
        rows = dialog.Rows();
        ASSERT_TRUE(dialog.ClickCheckBox(dialog.RowOf(L"Deutsch")));
        dialog.PressOk();
        EXPECT_TRUE(dialog.WaitUntilClosed(10000));
        HWND shown = dialog.WaitForMessageBox(10000);
        ASSERT_TRUE(shown);
        dialog.CloseMessageBox(shown);
    });

    ASSERT_EQ(rows.size(), 4u);
    const Names natives = { L"Dansk", L"Deutsch", L"English", L"Private" };
    // An English name appears for the de-de and en tags but not for qqq-x, and not for the
    // LANGPACK pack, which has no tag.
    const Names englishNames = { L"", L"German", L"English", L"" };
    const Names comments = { L"pack 1", L"Sample", L"Sample", L"Sample" };
    for (size_t row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rows[row].nativeName, natives[row]);
        EXPECT_EQ(rows[row].englishName, englishNames[row]);
        EXPECT_EQ(rows[row].comment, comments[row]);
        EXPECT_EQ(rows[row].stateImage, natives[row] == L"English" ? 2u : 1u);
    }
    EXPECT_EQ(StoredLanguage(), L"de-de") << "a tagged pack is stored by its tag";
    EXPECT_EQ(PackFileOfNextStart(), L"Zephrane-de.kvlLang");
}

TEST_F(LanguagesDialogProgramTest, WithoutPacksOkExplainsAndTheDialogStaysOpen)
{
    SeenMessageBox box;
    bool openAfterBox = false;
    // The value starts at 99 so that a script which never reaches Rows() fails the check for 0
    // instead of passing it.
    size_t rows = 99;

    Run([&](LanguagesDialogDriver& dialog) {
        rows = dialog.Rows().size();
        dialog.PressOk();
        HWND shown = dialog.WaitForMessageBox(10000);
        ASSERT_TRUE(shown);
        box = dialog.Describe(shown);
        dialog.CloseMessageBox(shown);
        // The pause gives the dialog time to close if it were going to, so that IsOpen reports the
        // settled state.
        Sleep(200);
        openAfterBox = dialog.IsOpen();
        dialog.PressCancel();
        EXPECT_TRUE(dialog.WaitUntilClosed(10000));
    });

    EXPECT_EQ(rows, 0u);
    EXPECT_EQ(box.text, L"No language packs are installed. The language of the program will be english.");
    EXPECT_EQ(box.icon, BoxIcon::None);
    EXPECT_TRUE(openAfterBox);
    // Cancel after the explanation stores nothing, and no value is set beforehand in this test, so
    // it stays absent.
    EXPECT_FALSE(StoredLanguage());
}

} // namespace
