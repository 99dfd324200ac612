// Shows the real program's language dialog, then the component's window with
// the Internet menu and then the options menu open, for
// tools/screenshot-languages.sh to photograph.
//
//   languages_probe.exe <work folder> [pack folder]
//
// The program is laid out in <work folder>\program with the stand-in
// component and language packs: the *.kvlLang files of the pack folder when
// one is given, else six LANGPACK-family packs of the probe's own. Lines go to
// <work folder>\record.txt: "dialog <left> <top> <right> <bottom>" once the
// dialog is up, then one "row <native name>\t<English name>\t<comment>" per
// row of its list, in UTF-8, then "internet ..." and "options ..." with the
// rectangle of each open popup menu; each step waits for the file
// <step>.done in the work folder before it goes on. "done" ends the record,
// "error <what>" tells why it stopped early.
#include "foundation/system/FileOperationPaths.h"
#include "tests/support/LanguagesDialogDriver.h"
#include "tests/support/PackFileBuilder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/QendratStandin.h"
#include "tests/support/TestRegistry.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

constexpr DWORD kStepTimeoutMs = 60000;

struct FileCloser
{
    void operator()(FILE* file) const { std::fclose(file); }
};

class Record
{
public:
    explicit Record(const std::wstring& path) : m_file(_wfopen(path.c_str(), L"w")) {}

    void Line(const std::string& line)
    {
        if (!m_file)
            return;
        std::fprintf(m_file.get(), "%s\n", line.c_str());
        std::fflush(m_file.get());
    }
    void Rect(const char* name, const RECT& rect)
    {
        Line(std::string(name) + " " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
             std::to_string(rect.right) + " " + std::to_string(rect.bottom));
    }

private:
    std::unique_ptr<FILE, FileCloser> m_file;
};

bool WaitForFile(const std::wstring& path)
{
    for (DWORD waited = 0; waited < kStepTimeoutMs; waited += 50) {
        if (FileExists(path))
            return true;
        Sleep(50);
    }
    return false;
}

struct PopupSearch
{
    DWORD processId;
    RECT notAt;
    HWND found;
};

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

BOOL CALLBACK FindPopupMenu(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<PopupSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    RECT rect = {};
    GetWindowRect(window, &rect);
    if (owner == search->processId && IsWindowVisible(window) && wcscmp(name, L"#32768") == 0 &&
        !SameRect(rect, search->notAt)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A popup menu of the process that is not where the previous one was.
HWND WaitForPopupMenu(DWORD processId, const RECT& notAt)
{
    for (int i = 0; i < 1500; ++i) {
        PopupSearch search{ processId, notAt, nullptr };
        EnumWindows(FindPopupMenu, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        Sleep(20);
    }
    return nullptr;
}

void PostKey(HWND window, WPARAM key)
{
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// Copies the pack files of a folder into the program's "lang" folder; false
// when there are none.
bool CopyPacks(const std::wstring& from, const std::wstring& lang)
{
    WIN32_FIND_DATAW found = {};
    const vemo::win32::SearchHandle search(FindFirstFileW((from + L"\\*.kvlLang").c_str(), &found));
    if (search.get() == INVALID_HANDLE_VALUE)
        return false;
    bool copied = true;
    do {
        copied = CopyFileW((from + L"\\" + found.cFileName).c_str(), (lang + found.cFileName).c_str(), FALSE) &&
                 copied;
    } while (FindNextFileW(search.get(), &found));
    return copied;
}

// Six packs without language tags, so the dialog's English column stays empty.
void WriteProbePacks(const std::wstring& lang)
{
    const wchar_t* const packs[][2] = {
        { L"Svenska", L"Svensk \u00f6vers\u00e4ttning" }, { L"English", L"Built-in texts" },
        { L"Deutsch", L"Deutsche \u00dcbersetzung" },     { L"Dansk", L"" },
        { L"Nederlands", L"Door vrijwilligers" },         { L"Norsk", L"" },
    };
    int number = 0;
    for (const auto& pack : packs)
        PackFileBuilder("LANGPCK2", 1, 1)
            .Header(L"Zephrane", L"8", pack[0], pack[1])
            .WriteTo(lang + L"Zephrane-" + std::to_wstring(++number) + L".kvlLang");
}

bool InstallProgram(const std::wstring& folder, const std::wstring& packFolder)
{
    CreateDirectoryW(folder.c_str(), nullptr);
    CopyFromBuild(folder, { L"zephrane8.exe", L"kvl_spti.dll", L"kvl_inet.dll", L"qendrat.dll" });
    const std::wstring lang = folder + L"lang\\";
    CreateDirectoryW(lang.c_str(), nullptr);
    if (!packFolder.empty())
        return CopyPacks(packFolder, lang);
    WriteProbePacks(lang);
    return true;
}

int RunProbe(const std::wstring& work, const std::wstring& packFolder, Record& record)
{
    const std::wstring folder = work + L"\\program\\";
    if (!InstallProgram(folder, packFolder)) {
        record.Line("error no language packs could be copied from the pack folder");
        return 1;
    }
    ProductSettingsGuard settings;
    SetRegistryText(HKEY_CURRENT_USER, std::wstring(ProductSettingsGuard::kSettingsPath) + L"\\General", L"Language",
                    L"English");
    WriteFileBytes(folder + L"script.txt", "command 2000\nwait 300000\nclose\n");
    ScopedEnvironment environment({ { kQendratScriptVariable, folder + L"script.txt" },
                                    { kQendratRecordVariable, folder + L"record.txt" },
                                    { L"KVL_INET_RECORD", folder + L"inet.txt" } });

    ChildProcess child(folder + L"zephrane8.exe", L"");
    LanguagesDialogDriver dialog(child.ProcessId());
    if (!dialog.Found()) {
        record.Line("error the dialog never showed");
        return 1;
    }
    RECT rect = {};
    GetWindowRect(dialog.Dialog(), &rect);
    record.Rect("dialog", rect);
    for (const LanguageRow& row : dialog.Rows())
        record.Line("row " + WideToUtf8(row.nativeName) + "\t" + WideToUtf8(row.englishName) + "\t" +
                    WideToUtf8(row.comment));
    if (!WaitForFile(work + L"\\dialog.done")) {
        record.Line("error no word after the dialog");
        return 1;
    }
    dialog.PressCancel();
    dialog.WaitUntilClosed(10000);

    // The Internet menu, third on the bar, opened from the keyboard; then
    // the options menu, next to it on the left.
    const HWND mainWindow = WaitForQendratWindow(child.ProcessId(), 10000);
    PostMessageW(mainWindow, WM_SYSCOMMAND, SC_KEYMENU, 0);
    Sleep(300);
    PostKey(mainWindow, VK_RIGHT);
    PostKey(mainWindow, VK_RIGHT);
    PostKey(mainWindow, VK_DOWN);
    RECT previous = {};
    for (const char* menu : { "internet", "options" }) {
        const HWND popup = WaitForPopupMenu(child.ProcessId(), previous);
        if (!popup) {
            record.Line(std::string("error the ") + menu + " menu never opened");
            PostMessageW(mainWindow, WM_CLOSE, 0, 0);
            child.Finish(30000);
            return 1;
        }
        GetWindowRect(popup, &previous);
        record.Rect(menu, previous);
        WaitForFile(work + L"\\" + std::wstring(menu, menu + strlen(menu)) + L".done");
        PostKey(mainWindow, VK_LEFT);
    }
    PostKey(mainWindow, VK_ESCAPE);
    PostKey(mainWindow, VK_ESCAPE);
    Sleep(200);
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    child.Finish(30000);
    record.Line("done");
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 2;
    const std::wstring work = argv[1];
    const std::wstring packFolder = argc > 2 ? argv[2] : L"";
    Record record(work + L"\\record.txt");
    try {
        return RunProbe(work, packFolder, record);
    } catch (const std::exception& error) {
        record.Line(std::string("error ") + error.what());
        return 1;
    }
}
