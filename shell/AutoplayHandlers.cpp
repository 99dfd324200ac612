// Start-up: the suite's autoplay handler entries.
#include "shell/AutoplayHandlers.h"

#include "langres/TranslateText.h"
#include "shell/ProgramValues.h"
#include "shell/TolvexApp.h"

const wchar_t kAutoplayHandlersPath[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers\\Handlers";

namespace {

// The recordable media that the burn and copy texts name.
constexpr const wchar_t kImportantDiscTypes[] = L"CD/DVD";

// The placeholder is filled after translation, so a translation that moves %IMPORTANTDTCS% still
// gets the media name: the default "Burn %IMPORTANTDTCS%" becomes "Burn CD/DVD".
CString DiscActionText(const wchar_t* key, const wchar_t* defaultText)
{
    CString text = TranslateText(key, defaultText);
    text.Replace(L"%IMPORTANTDTCS%", kImportantDiscTypes);
    return text;
}

// Create opens the key when it exists and creates it otherwise; only the "Action" value is set, as
// REG_SZ.
void WriteAction(HKEY hive, const CString& keyPath, const CString& action)
{
    CRegKey key;
    if (key.Create(hive, keyPath, KEY_WRITE) != ERROR_SUCCESS)
        return;
    // The size counts the terminating null, as REG_SZ data needs: "Copy CD/DVD" has 11 characters
    // and writes 24 bytes.
    const DWORD bytes = static_cast<DWORD>((action.GetLength() + 1) * sizeof(wchar_t));
    RegSetValueExW(key, L"Action", 0, REG_SZ, reinterpret_cast<const BYTE*>(action.GetString()), bytes);
}

} // namespace

std::vector<AutoplayHandler> MakeAutoplayHandlers(const CString& productName)
{
    CString name = productName;
    // Blanks become underscores in the key name: a product named "Ab Cd" gives the prefix
    // "KVLAb_Cd" and keys such as "KVLAb_CdRIPONARRIVAL".
    name.Replace(L' ', L'_');
    const CString prefix = L"KVL" + name;
    return {
        { prefix + L"BURNONARRIVAL", DiscActionText(L"CTolvex.Autoplay.BurnDisc", L"Burn %IMPORTANTDTCS%") },
        { prefix + L"COPYONARRIVAL", DiscActionText(L"CTolvex.Autoplay.CopyDisc", L"Copy %IMPORTANTDTCS%") },
        { prefix + L"RIPONARRIVAL", TranslateText(L"CTolvex.Autoplay.RipAudioCD", L"Rip Audio-CD") },
    };
}

// A failed key only skips that handler; the loop goes on with the rest, and an empty list writes
// nothing.
void WriteAutoplayHandlers(HKEY hive, const CString& parentPath, const std::vector<AutoplayHandler>& handlers)
{
    for (const AutoplayHandler& handler : handlers)
        WriteAction(hive, parentPath + L"\\" + handler.keyName, handler.action);
}

void CTolvexApp::RegisterAutoplayHandlers()
{
    // The texts are translated before the check, but nothing reaches the registry in the restore
    // program or when IsWinXPOrLater reports false.
    const std::vector<AutoplayHandler> handlers = MakeAutoplayHandlers(m_strProductName);
    // The backup-restore program forms the same entries but leaves the
    // machine's handler list to the main program.
    if (GetProgramValues().isRestoreProgram || !IsWinXPOrLater())
        return;
    WriteAutoplayHandlers(HKEY_LOCAL_MACHINE, kAutoplayHandlersPath, handlers);
}
