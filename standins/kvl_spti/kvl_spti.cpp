// Stand-in for the drive-access library: records the registry path that the
// program hands to InitWmiDrives in the file named by KVL_SPTI_RECORD.
#include "standins/common/CallRecorder.h"

#include "foundation/win32/WinApi.h"

extern "C" __declspec(dllexport) int __cdecl InitWmiDrives(const wchar_t* registryPath)
{
    standin::CallRecorder recorder(L"KVL_SPTI_RECORD");
    recorder.Line(L"InitWmiDrives " + std::wstring(registryPath ? registryPath : L"(null)"));
    return 0;
}
