// The internet library kvl_inet.dll, linked when the program loads: the
// information checks, the update manager and the link URLs. Texts are narrow,
// NUL-terminated and in the ANSI code page; handles are 32-bit values (kept in
// pointer-sized integers), 0 meaning none. Results not declared are not read.
#pragma once

#include "foundation/win32/WinApi.h"

// An information check or an update manager of the library; 0 means none.
using KvNetHandle = UINT_PTR;

extern "C" {

// Called once, before the information check is created.
void WINAPI kvnet_Init();

// The information check, or 0 when the library offers none.
KvNetHandle WINAPI kvnet_InfoCheckCreate();
void WINAPI kvnet_InfoCheckSetRegistryKey(KvNetHandle check, HKEY machineRoot, const char* key);
void WINAPI kvnet_InfoCheckSetUserRegistryKey(KvNetHandle check, HKEY userRoot, const char* key);
void WINAPI kvnet_InfoCheckSetProduct(KvNetHandle check, const char* productCode);
void WINAPI kvnet_InfoCheckSetProductVersion(KvNetHandle check, const char* version);
void WINAPI kvnet_InfoCheckSetProductEdition(KvNetHandle check, const char* edition);
void WINAPI kvnet_InfoCheckSetProductLang(KvNetHandle check, const char* languageId);
void WINAPI kvnet_InfoCheckSetParentWindow(KvNetHandle check, HWND parent);
// The text of the channel configuration item; the shell does not read it.
const char* WINAPI kvnet_InfoCheckGetConfigureChannelsText(KvNetHandle check, int kind);
// Returns when the user has closed the channel configuration.
int WINAPI kvnet_InfoCheckDoConfig(KvNetHandle check, HWND parent);
// Starts the automatic checks; -1 asks the program to quit.
int WINAPI kvnet_InfoCheckStartAllAuto(KvNetHandle check);

// The update manager, or 0 when the library offers none.
KvNetHandle WINAPI kvnet_UpdateManagerCreate();
void WINAPI kvnet_UpdateManagerSetRegistryKey(KvNetHandle manager, HKEY machineRoot, const char* key);
void WINAPI kvnet_UpdateManagerSetUserRegistryKey(KvNetHandle manager, HKEY userRoot, const char* key);
void WINAPI kvnet_UpdateManagerSetProduct(KvNetHandle manager, const char* productCode);
void WINAPI kvnet_UpdateManagerSetProductVersion(KvNetHandle manager, const char* version);
void WINAPI kvnet_UpdateManagerSetProductEdition(KvNetHandle manager, const char* edition);
void WINAPI kvnet_UpdateManagerSetProductLang(KvNetHandle manager, const char* languageId);
// Runs the modal check and returns when its dialog has closed; 3 asks the
// program to quit.
int WINAPI kvnet_UpdateManagerDoModalCheck(KvNetHandle manager, HWND parent, DWORD flags);
// The handle is not used afterwards.
void WINAPI kvnet_UpdateManagerDestroy(KvNetHandle manager);

// The target URL of a link, allocated with the COM task allocator (the caller
// frees it with CoTaskMemFree), or null.
char* WINAPI kvnet_MakeLinkTargetURL(const char* keyword, const char* productCode, const char* version,
                                     const char* edition, const char* languageId, const char* extra);

} // extern "C"
