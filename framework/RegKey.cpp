/*
 * Manages one registry handle: Open and Create close any held key before trying, and keep the new
 * handle only on success. Detach and the move assignment pass the handle on, so one owner closes
 * it.
 */
#include "framework/RegKey.h"

CRegKey& CRegKey::operator=(CRegKey&& other) noexcept
{
    // A self-move would otherwise close the key and then detach nothing.
    if (this != &other) {
        Close();
        m_hKey = other.Detach();
    }
    return *this;
}

LONG CRegKey::Open(HKEY parent, const wchar_t* path, REGSAM access)
{
    Close();
    HKEY key = nullptr;
    LONG result = RegOpenKeyExW(parent, path, 0, access, &key);
    if (result == ERROR_SUCCESS)
        m_hKey = key;
    return result;
}

LONG CRegKey::Create(HKEY parent, const wchar_t* path, REGSAM access)
{
    Close();
    HKEY key = nullptr;
    LONG result = RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key,
                                  nullptr);
    if (result == ERROR_SUCCESS)
        m_hKey = key;
    return result;
}

void CRegKey::Close()
{
    if (m_hKey) {
        RegCloseKey(m_hKey);
        m_hKey = nullptr;
    }
}

HKEY CRegKey::Detach()
{
    HKEY key = m_hKey;
    m_hKey = nullptr;
    return key;
}
