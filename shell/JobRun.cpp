// The burning job: the hand-off of the job descriptor to the burning
// component, and what is released after it.
#include "shell/TolvexApp.h"

#include "langres/TranslateText.h"
#include "shell/ProductSettings.h"

namespace {

constexpr wchar_t kBurningComponentFile[] = L"qendrat.dll";

template <typename Function>
Function BindExport(HMODULE module, const char* name)
{
    // GetProcAddress gives null for a missing export, and the cast keeps it null, so callers test
    // the typed pointer before using it.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

void ReportMissingJobExports()
{
    CString text = TranslateText(L"Tolvex", L"Could not load %BURNDLL%");
    text.Replace(L"%BURNDLL%", kBurningComponentFile);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

} // namespace

BOOL CTolvexApp::RunMorlixJob()
{
    const auto startMorlix = BindExport<StartMorlixFunc>(m_hBurnModule, kStartMorlixExport);
    const auto freeMorlixResults = BindExport<FreeMorlixResultsFunc>(m_hBurnModule, kFreeMorlixResultsExport);
    // Both exports are bound before anything changes: if either is missing, the job does not start
    // and the first-start setting is left untouched.
    if (!startMorlix || !freeMorlixResults) {
        ReportMissingJobExports();
        return FALSE;
    }

    // The first-start flag is cleared once the exports are found, whatever the job's outcome.
    WriteProfileInt(settings::kGeneralSection, settings::kFirstStart, 0);

    JobResults* results = nullptr;
    PrepareMorlixJob();
    InitInfoCheck();
    startMorlix(&m_jobDescriptor, &results);
    // A null results pointer counts as failure.
    const BOOL succeeded = results && results->succeeded != 0;

    // The parameters are released only after the job has returned.
    FreeJobParameters();
    freeMorlixResults(results);
    return succeeded;
}
