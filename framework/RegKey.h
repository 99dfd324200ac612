// CRegKey: owner of one open registry key; the key is closed when the owner
// goes out of scope.
#pragma once

#include "foundation/win32/WinApi.h"

class CRegKey
{
public:
    CRegKey() = default;
    ~CRegKey() { Close(); }
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;
    CRegKey(CRegKey&& other) noexcept : m_hKey(other.Detach()) {}
    CRegKey& operator=(CRegKey&& other) noexcept;

    // Both answer a Windows error code; on failure the owner holds no key.
    LONG Open(HKEY parent, const wchar_t* path, REGSAM access = KEY_READ | KEY_WRITE);
    LONG Create(HKEY parent, const wchar_t* path, REGSAM access = KEY_READ | KEY_WRITE);
    void Close();
    HKEY Detach();

    operator HKEY() const { return m_hKey; }

    HKEY m_hKey = nullptr;
};
