// The internet library's information checks and online update.
#include "shell/AppCallbacks.h"
#include "shell/TolvexApp.h"

#include "interfaces/InternetLibrary.h"
#include "shell/AnsiText.h"
#include "shell/ComponentWindow.h"
#include "shell/ProductSettings.h"

#include <string>

namespace {

// Answer of kvnet_InfoCheckStartAllAuto that asks the program to quit.
constexpr int kStartAllAutoQuit = -1;
// Answer of kvnet_UpdateManagerDoModalCheck that asks the program to quit.
constexpr int kModalCheckQuit = 3;

// The product's identity in the narrow form that both services take.
struct InternetProductValues
{
    // "SOFTWARE\<settings key>\<internet subkey>", built by GetInternetProductValues.
    std::string registryKey; // used below HKLM and HKCU alike
    std::string product;
    std::string version;
    std::string edition;
    std::string language;
};

// The values are recomputed from the app's members at each call and converted with ToAnsiText,
// since both services take narrow strings.
InternetProductValues GetInternetProductValues(const CTolvexApp& app)
{
    const CString key = L"SOFTWARE\\" + app.m_strSettingsKey + L"\\" + settings::kInternetSubkey;
    return { ToAnsiText(key), ToAnsiText(app.m_strProductCode), ToAnsiText(app.m_strVersion),
             ToAnsiText(app.m_strEdition), ToAnsiText(app.m_strLanguageId) };
}

// Owns one update manager of the library for the length of one check.
class UpdateManager
{
public:
    // A null handle from Create is kept as it is; the destructor then skips Destroy, and callers
    // check Handle() before use.
    UpdateManager() : m_handle(kvnet_UpdateManagerCreate()) {}
    ~UpdateManager()
    {
        if (m_handle)
            kvnet_UpdateManagerDestroy(m_handle);
    }
    // Copying is deleted, so each handle is destroyed once, by its single owner.
    UpdateManager(const UpdateManager&) = delete;
    UpdateManager& operator=(const UpdateManager&) = delete;

    KvNetHandle Handle() const { return m_handle; }

private:
    KvNetHandle m_handle;
};

} // namespace

void CTolvexApp::InitInfoCheck()
{
    // kvnet_Init runs even when creation then fails; m_hInfoCheck stays null, and StartInfoChecks
    // and ConfigureInfoChannels then do nothing.
    kvnet_Init();
    m_hInfoCheck = kvnet_InfoCheckCreate();
    if (!m_hInfoCheck)
        return;
    const InternetProductValues values = GetInternetProductValues(*this);
    // The same key path is set below HKLM and below HKCU.
    kvnet_InfoCheckSetRegistryKey(m_hInfoCheck, HKEY_LOCAL_MACHINE, values.registryKey.c_str());
    kvnet_InfoCheckSetUserRegistryKey(m_hInfoCheck, HKEY_CURRENT_USER, values.registryKey.c_str());
    kvnet_InfoCheckSetProduct(m_hInfoCheck, values.product.c_str());
    kvnet_InfoCheckSetProductVersion(m_hInfoCheck, values.version.c_str());
    kvnet_InfoCheckSetProductEdition(m_hInfoCheck, values.edition.c_str());
    kvnet_InfoCheckSetProductLang(m_hInfoCheck, values.language.c_str());
}

void CTolvexApp::StartInfoChecks()
{
    const DWORD enabled =
        ReadSettingInt(L"", settings::kInfoChannelsEnabled, settings::kDefaultInfoChannelsEnabled);
    // Only the exact value 1 enables the checks; any other value, or a missing handle, skips them.
    if (enabled != 1 || !m_hInfoCheck)
        return;
    // PostQuitMessage only queues WM_QUIT, so the program ends when its message loop next reads
    // the queue, not inside this call.
    if (kvnet_InfoCheckStartAllAuto(m_hInfoCheck) == kStartAllAutoQuit)
        PostQuitMessage(0);
}

void CTolvexApp::ConfigureInfoChannels()
{
    if (!m_hInfoCheck)
        return;
    // The owner window is null when no component is loaded or it lacks the export.
    kvnet_InfoCheckDoConfig(m_hInfoCheck, GetComponentMainWindow(m_hBurnModule));
}

void CTolvexApp::RunUpdateCheck(DWORD flags)
{
    // The manager lives for this one check and is destroyed on every return path, the early one
    // included.
    UpdateManager manager;
    if (!manager.Handle())
        return;
    const InternetProductValues values = GetInternetProductValues(*this);
    kvnet_UpdateManagerSetRegistryKey(manager.Handle(), HKEY_LOCAL_MACHINE, values.registryKey.c_str());
    kvnet_UpdateManagerSetUserRegistryKey(manager.Handle(), HKEY_CURRENT_USER, values.registryKey.c_str());
    kvnet_UpdateManagerSetProduct(manager.Handle(), values.product.c_str());
    kvnet_UpdateManagerSetProductVersion(manager.Handle(), values.version.c_str());
    kvnet_UpdateManagerSetProductEdition(manager.Handle(), values.edition.c_str());
    kvnet_UpdateManagerSetProductLang(manager.Handle(), values.language.c_str());
    const int result =
        kvnet_UpdateManagerDoModalCheck(manager.Handle(), GetComponentMainWindow(m_hBurnModule), flags);
    if (result == kModalCheckQuit)
        PostQuitMessage(0);
}

// Handed to the component as onStartInfoChecks; the UINT argument is not used. The dynamic_cast
// yields null when AfxGetApp returns no CTolvexApp, and the call is then skipped.
void WINAPI OnStartInfoChecks(UINT)
{
    try {
        if (auto* app = dynamic_cast<CTolvexApp*>(AfxGetApp()))
            app->StartInfoChecks();
    } catch (...) {
        // The component's frames lie above this callback: nothing may unwind into them.
    }
}
