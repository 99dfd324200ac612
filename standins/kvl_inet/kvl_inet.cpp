// Stand-in for the internet library. Every call is recorded with its
// arguments, one line each, in the file named by KVL_INET_RECORD; texts are
// quoted (null when absent), handles in decimal, hives as HKLM or HKCU, windows
// and flags in hexadecimal. The answers follow environment variables:
//   KVL_INET_NO_INFOCHECK=1        kvnet_InfoCheckCreate answers 0
//   KVL_INET_NO_UPDATEMANAGER=1    kvnet_UpdateManagerCreate answers 0
//   KVL_INET_STARTALLAUTO=<n>      the answer of kvnet_InfoCheckStartAllAuto (else 0)
//   KVL_INET_MODALCHECK=<n>        the answer of kvnet_UpdateManagerDoModalCheck (else 0)
//   KVL_INET_LINK_URL=<url>        the URL that kvnet_MakeLinkTargetURL answers (else null)
#include "interfaces/InternetLibrary.h"

#include "standins/common/CallRecorder.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <string>

namespace {

// The handles this library hands out: 32-bit values, as the real one's.
constexpr KvNetHandle kInfoCheckHandle = 4097;
// Handles are recorded in decimal, so these appear as 4097 and 8193 in the record.
constexpr KvNetHandle kUpdateManagerHandle = 8193;
// Static storage, so the pointer handed out stays valid for the caller.
constexpr char kConfigureChannelsText[] = "Channels...";

// With length -1 the count includes the terminator, so 1 or less means an empty or unconvertible
// text; the terminator is cut before re-encoding as UTF-8.
std::string AnsiToUtf8(const char* text)
{
    int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (units <= 1)
        return std::string();
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], units);
    wide.resize(static_cast<size_t>(units - 1));
    return standin::ToUtf8(wide);
}

// Texts pass through AnsiToUtf8 first, so the record is UTF-8 whatever the caller's code page.
std::string Text(const char* text)
{
    return text ? "\"" + AnsiToUtf8(text) + "\"" : "null";
}

std::string Handle(KvNetHandle handle)
{
    return std::to_string(handle);
}

// Any other hive is written as its handle value in hexadecimal.
std::string Hive(HKEY hive)
{
    if (hive == HKEY_LOCAL_MACHINE)
        return "HKLM";
    if (hive == HKEY_CURRENT_USER)
        return "HKCU";
    char text[32];
    std::snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hive)));
    return text;
}

std::string Hex(unsigned long long value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "0x%llx", value);
    return text;
}

std::string Window(HWND window)
{
    return Hex(reinterpret_cast<UINT_PTR>(window));
}

// Builds the line from the name and then each argument after a space, e.g.
// kvnet_InfoCheckSetProduct 4097 "X"; a fresh recorder per call means the variable is read again
// every time.
void Record(const char* function, std::initializer_list<std::string> arguments = {})
{
    std::string line = function;
    for (const std::string& argument : arguments)
        line += " " + argument;
    standin::CallRecorder(L"KVL_INET_RECORD").Line(line);
}

// Only the exact text 1 counts; true, 01 or an unset variable do not.
bool IsSet(const wchar_t* variable)
{
    return standin::GetEnvironmentText(variable) == L"1";
}

// wcstol reads the leading decimal number, so an unset or non-numeric variable gives 0 and 12abc
// gives 12.
int NumberFrom(const wchar_t* variable)
{
    return static_cast<int>(std::wcstol(standin::GetEnvironmentText(variable).c_str(), nullptr, 10));
}

} // namespace

extern "C" {

// Recorded with no arguments and no other effect.
void WINAPI kvnet_Init()
{
    Record("kvnet_Init");
}

KvNetHandle WINAPI kvnet_InfoCheckCreate()
{
    Record("kvnet_InfoCheckCreate");
    // The variable is checked on every call, so each creation can answer differently.
    return IsSet(L"KVL_INET_NO_INFOCHECK") ? 0 : kInfoCheckHandle;
}

void WINAPI kvnet_InfoCheckSetRegistryKey(KvNetHandle check, HKEY machineRoot, const char* key)
{
    // The machine and user key setters share one format: handle, hive, quoted key.
    Record("kvnet_InfoCheckSetRegistryKey", { Handle(check), Hive(machineRoot), Text(key) });
}

void WINAPI kvnet_InfoCheckSetUserRegistryKey(KvNetHandle check, HKEY userRoot, const char* key)
{
    Record("kvnet_InfoCheckSetUserRegistryKey", { Handle(check), Hive(userRoot), Text(key) });
}

void WINAPI kvnet_InfoCheckSetProduct(KvNetHandle check, const char* productCode)
{
    Record("kvnet_InfoCheckSetProduct", { Handle(check), Text(productCode) });
}

void WINAPI kvnet_InfoCheckSetProductVersion(KvNetHandle check, const char* version)
{
    Record("kvnet_InfoCheckSetProductVersion", { Handle(check), Text(version) });
}

void WINAPI kvnet_InfoCheckSetProductEdition(KvNetHandle check, const char* edition)
{
    Record("kvnet_InfoCheckSetProductEdition", { Handle(check), Text(edition) });
}

void WINAPI kvnet_InfoCheckSetProductLang(KvNetHandle check, const char* languageId)
{
    Record("kvnet_InfoCheckSetProductLang", { Handle(check), Text(languageId) });
}

void WINAPI kvnet_InfoCheckSetParentWindow(KvNetHandle check, HWND parent)
{
    Record("kvnet_InfoCheckSetParentWindow", { Handle(check), Window(parent) });
}

const char* WINAPI kvnet_InfoCheckGetConfigureChannelsText(KvNetHandle check, int kind)
{
    // The kind is recorded in decimal; the answer is the same text for every kind.
    Record("kvnet_InfoCheckGetConfigureChannelsText", { Handle(check), std::to_string(kind) });
    return kConfigureChannelsText;
}

int WINAPI kvnet_InfoCheckDoConfig(KvNetHandle check, HWND parent)
{
    Record("kvnet_InfoCheckDoConfig", { Handle(check), Window(parent) });
    return 0;
}

int WINAPI kvnet_InfoCheckStartAllAuto(KvNetHandle check)
{
    Record("kvnet_InfoCheckStartAllAuto", { Handle(check) });
    // Read afresh on every call, 0 when unset.
    return NumberFrom(L"KVL_INET_STARTALLAUTO");
}

KvNetHandle WINAPI kvnet_UpdateManagerCreate()
{
    Record("kvnet_UpdateManagerCreate");
    // Same pattern as the info check, with its own variable and handle.
    return IsSet(L"KVL_INET_NO_UPDATEMANAGER") ? 0 : kUpdateManagerHandle;
}

void WINAPI kvnet_UpdateManagerSetRegistryKey(KvNetHandle manager, HKEY machineRoot, const char* key)
{
    Record("kvnet_UpdateManagerSetRegistryKey", { Handle(manager), Hive(machineRoot), Text(key) });
}

void WINAPI kvnet_UpdateManagerSetUserRegistryKey(KvNetHandle manager, HKEY userRoot, const char* key)
{
    Record("kvnet_UpdateManagerSetUserRegistryKey", { Handle(manager), Hive(userRoot), Text(key) });
}

void WINAPI kvnet_UpdateManagerSetProduct(KvNetHandle manager, const char* productCode)
{
    Record("kvnet_UpdateManagerSetProduct", { Handle(manager), Text(productCode) });
}

void WINAPI kvnet_UpdateManagerSetProductVersion(KvNetHandle manager, const char* version)
{
    Record("kvnet_UpdateManagerSetProductVersion", { Handle(manager), Text(version) });
}

void WINAPI kvnet_UpdateManagerSetProductEdition(KvNetHandle manager, const char* edition)
{
    Record("kvnet_UpdateManagerSetProductEdition", { Handle(manager), Text(edition) });
}

void WINAPI kvnet_UpdateManagerSetProductLang(KvNetHandle manager, const char* languageId)
{
    Record("kvnet_UpdateManagerSetProductLang", { Handle(manager), Text(languageId) });
}

int WINAPI kvnet_UpdateManagerDoModalCheck(KvNetHandle manager, HWND parent, DWORD flags)
{
    Record("kvnet_UpdateManagerDoModalCheck", { Handle(manager), Window(parent), Hex(flags) });
    return NumberFrom(L"KVL_INET_MODALCHECK");
}

void WINAPI kvnet_UpdateManagerDestroy(KvNetHandle manager)
{
    // Only recorded; the handle is not compared with the one handed out.
    Record("kvnet_UpdateManagerDestroy", { Handle(manager) });
}

char* WINAPI kvnet_MakeLinkTargetURL(const char* keyword, const char* productCode, const char* version,
                                     const char* edition, const char* languageId, const char* extra)
{
    // Every argument is recorded first, so a null answer still leaves a line.
    Record("kvnet_MakeLinkTargetURL",
           { Text(keyword), Text(productCode), Text(version), Text(edition), Text(languageId), Text(extra) });
    const std::wstring url = standin::GetEnvironmentText(L"KVL_INET_LINK_URL");
    if (url.empty())
        return nullptr;
    // With length -1 the byte count includes the terminator, which is copied too.
    int bytes = WideCharToMultiByte(CP_ACP, 0, url.c_str(), -1, nullptr, 0, nullptr, nullptr);
    // The buffer comes from CoTaskMemAlloc, so it has to be released with CoTaskMemFree.
    auto* result = static_cast<char*>(CoTaskMemAlloc(static_cast<SIZE_T>(bytes)));
    // If allocation fails the answer is null, as when the variable is unset.
    if (result)
        WideCharToMultiByte(CP_ACP, 0, url.c_str(), -1, result, bytes, nullptr, nullptr);
    return result;
}

} // extern "C"
