// The per-user data folder handed to the burning component: the user's
// application-data folder with the maker's and the product's level below it.
#include "shell/TolvexApp.h"

#include "shell/FileNameText.h"

namespace {

// Appends "\" + name to the folder and creates it when it is not there yet.
// An empty name adds no level; a folder that cannot be made is still used.
void AppendFolderLevel(CString& folder, const CString& name)
{
    if (name.IsEmpty())
        return;
    folder += L"\\" + name;
    if (GetFileAttributesW(folder) == INVALID_FILE_ATTRIBUTES)
        CreateDirectoryW(folder, nullptr);
}

} // namespace

void CTolvexApp::PrepareUserDataFolder()
{
    wchar_t appData[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, appData, CSIDL_APPDATA, TRUE)) {
        m_strUserDataFolder = GetProgramFolder();
    } else {
        CString folder = appData;
        while (!folder.IsEmpty() && folder[folder.GetLength() - 1] == L'\\')
            folder = folder.Left(folder.GetLength() - 1);
        AppendFolderLevel(folder, StripInvalidFileNameChars(m_strCompanyName));
        AppendFolderLevel(folder, StripInvalidFileNameChars(m_strProductName));
        m_strUserDataFolder = folder;
    }
    m_narrowUserDataFolder = m_strUserDataFolder;
}
