// Loading of the outside libraries that the start-up needs.
#include "shell/TolvexApp.h"

namespace {

// The drive-access library's one entry point; it uses the C calling
// convention and its result is not used.
using InitWmiDrivesFunc = int(__cdecl*)(const wchar_t* registryPath);

} // namespace

HMODULE LoadLibraryWithMessage(const wchar_t* fileName, bool showMessage)
{
    HMODULE module = LoadLibraryW(fileName);
    if (!module && showMessage) {
        CString text = L"Could not load %DLLNAME%";
        text.Replace(L"%DLLNAME%", fileName);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
    }
    return module;
}

void CTolvexApp::InitDriveList(const CString& registryPath)
{
    HMODULE library = LoadLibraryWithMessage(L"kvl_spti.dll", true);
    if (!library)
        return;
    auto initWmiDrives = reinterpret_cast<InitWmiDrivesFunc>(
        reinterpret_cast<void*>(GetProcAddress(library, "InitWmiDrives")));
    if (!initWmiDrives)
        return;
    initWmiDrives(registryPath);
}
