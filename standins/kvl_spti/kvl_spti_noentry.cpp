// A drive-access library without InitWmiDrives: the program must go on
// without calling it and without a message.
extern "C" __declspec(dllexport) int __cdecl InitWmiDrivesMissing()
{
    return 0;
}
