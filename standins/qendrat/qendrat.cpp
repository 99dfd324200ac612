// Stand-in for the burning component qendrat.dll. It honours the component's
// calls as the programs rely on them: it records the job descriptor it
// receives (QENDRAT_RECORD), runs a real main window with a menu bar and a
// message loop on the caller's thread, serves the shell's callbacks, and
// answers with a result block, as its script (QENDRAT_SCRIPT) tells it.
// Without a script it is a plain interactive component.
#include "standins/qendrat/ComponentWindow.h"
#include "standins/qendrat/DescriptorRecorder.h"

#include <memory>

namespace {

HINSTANCE g_module = nullptr;
DWORD g_loaderThread = 0;
// The descriptor of the running or last job; the shell keeps it alive until
// the program ends.
const JobDescriptor* g_descriptor = nullptr;
std::unique_ptr<JobResults> g_issuedResults;

// Records whether the first-start flag below the descriptor's settings key
// has been cleared when the job starts.
void RecordFirstStart(const qendrat::RecordWriter& record, const JobDescriptor& descriptor, bool wideTexts)
{
    const std::wstring key = qendrat::DecodeText(descriptor.settingsKey, wideTexts) + L"\\General";
    HKEY general = nullptr;
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof(value);
    bool found = false;
    if (RegOpenKeyExW(descriptor.settingsRoot, key.c_str(), 0, KEY_READ, &general) == ERROR_SUCCESS) {
        found = RegQueryValueExW(general, L"FirstStart", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
                    ERROR_SUCCESS &&
                type == REG_DWORD;
        RegCloseKey(general);
    }
    if (found)
        record.Number("start.firstStart", value);
    else
        record.Word("start.firstStart", "absent");
}

// Records whether the list file named on the program's command line after
// -datacd or -audiocd is still there when the job starts.
void RecordListFile(const qendrat::RecordWriter& record)
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return;
    if (count >= 3 && (_wcsicmp(arguments[1], L"-datacd") == 0 || _wcsicmp(arguments[1], L"-audiocd") == 0)) {
        record.Text("start.listFile", arguments[2]);
        record.Number("start.listFileExists", GetFileAttributesW(arguments[2]) != INVALID_FILE_ATTRIBUTES);
    }
    LocalFree(arguments);
}

void RecordStart(const qendrat::RecordWriter& record, JobDescriptor* descriptor, JobResults** results,
                 bool wideTexts)
{
    record.Event("StartMorlix");
    record.Number("start.resultPointerWasNull", results && *results == nullptr);
    record.Number("start.onLoaderThread", GetCurrentThreadId() == g_loaderThread);
    record.Word("start.textForm", wideTexts ? "wide" : "narrow");
    if (!descriptor) {
        record.Word("start.descriptor", "null");
        return;
    }
    RecordFirstStart(record, *descriptor, wideTexts);
    RecordListFile(record);
    qendrat::RecordDescriptor(record, *descriptor, wideTexts);
}

void Answer(const qendrat::StandinScript& script, JobResults** results)
{
    if (!results || script.answer == qendrat::Answer::None)
        return;
    g_issuedResults = std::make_unique<JobResults>();
    g_issuedResults->succeeded = script.answer == qendrat::Answer::Succeeded ? 1 : 0;
    *results = g_issuedResults.get();
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        g_loaderThread = GetCurrentThreadId();
    }
    return TRUE;
}

extern "C" int WINAPI StartMorlix(JobDescriptor* descriptor, JobResults** results)
{
    try {
        const qendrat::RecordWriter record;
        const bool wideTexts = qendrat::UsesWideTexts();
        const qendrat::StandinScript script = qendrat::LoadScript(L"QENDRAT_SCRIPT");
        for (const std::string& line : script.errors)
            record.Word("script.error", line);
        RecordStart(record, descriptor, results, wideTexts);
        if (!descriptor)
            return 0;
        g_descriptor = descriptor;
        {
            qendrat::ComponentWindow window(g_module, *descriptor, wideTexts, script, record);
            window.Run();
        }
        Answer(script, results);
        record.Event("StartMorlix.return");
    } catch (...) {
        // Nothing may unwind into the caller's frames.
    }
    return 0;
}

extern "C" void WINAPI FreeMorlixResults(JobResults* results)
{
    try {
        const qendrat::RecordWriter record;
        record.Event("FreeMorlixResults");
        if (!results) {
            record.Word("free.block", "null");
        } else if (results == g_issuedResults.get()) {
            record.Word("free.block", "issued");
            record.Number("free.succeeded", static_cast<unsigned>(results->succeeded));
            g_issuedResults.reset();
        } else {
            record.Word("free.block", "foreign");
        }
        if (g_descriptor)
            qendrat::RecordJobListState(record, *g_descriptor);
    } catch (...) {
    }
}

extern "C" HWND WINAPI GetZephraneMainWindow()
{
    try {
        const qendrat::RecordWriter record;
        record.Event("GetZephraneMainWindow");
    } catch (...) {
    }
    return qendrat::ComponentWindow::Current();
}
