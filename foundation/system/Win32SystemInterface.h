// vemo::win32::IWin32System: the Windows face of the system object, reached
// by casting the ISystem pointer: DLL versions, Windows version tests and
// shell item-ID lists. Versions are the major number shifted left by 16,
// or-ed with the minor number.
#pragma once

#include "foundation/system/SystemInterface.h"
#include "foundation/win32/WinApi.h"

#include <cstdint>

namespace vemo {
namespace win32 {

// A shell item-ID list allocated with the shell allocator.
using PIDLIST = ITEMIDLIST*;

class IWin32System : public virtual ISystem
{
public:
    // The version that the DLL's "DllGetVersion" reports; 0 when it cannot be read.
    virtual std::uint32_t GetDllVersion(const String& dllName) = 0;
    // Asked once; a DLL that tells no version counts as 4.0.
    virtual std::uint32_t GetShell32Version() = 0;
    virtual std::uint32_t GetShlwapiVersion() = 0;
    virtual std::uint32_t GetComctl32Version() = 0;
    virtual bool IsShell32VersionAtLeast(std::uint32_t major, std::uint32_t minor) = 0;
    virtual bool IsShlwapiVersionAtLeast(std::uint32_t major, std::uint32_t minor) = 0;
    virtual bool IsComctl32VersionAtLeast(std::uint32_t major, std::uint32_t minor) = 0;
    virtual PIDLIST SplitIdList(PIDLIST list, PIDLIST* lastItem) = 0;
    virtual void* BindToParent(PIDLIST list, const IID& interfaceId, PIDLIST* lastItem) = 0;
    virtual void* BindToObject(PIDLIST list, const IID& interfaceId) = 0;
    virtual void* GetUIObject(PIDLIST list, const IID& interfaceId, HWND owner) = 0;
    virtual PIDLIST GetLinkTarget(PIDLIST list, bool copyIfNoLink) = 0;
    virtual IShellFolder* GetDesktopShellFolder() = 0;
    virtual String GetPathFromIdList(PIDLIST list, bool resolveLink) = 0;
    virtual P<IURI> GetURIFromIdList(PIDLIST list, bool resolveLink) = 0;
    virtual PIDLIST CopyIdList(PIDLIST list) = 0;
    virtual void FreeIdList(PIDLIST list) = 0;
    virtual PIDLIST AllocIdList(std::uint32_t size) = 0;
    virtual bool IsWinNT() = 0;
    virtual bool IsWin2000OrWin98OrLater() = 0;
    virtual bool IsWin2000OrWinMEOrLater() = 0;
    virtual bool IsWin2000OrLater() = 0;
    virtual bool IsWinXPOrLater() = 0;
    virtual bool IsWinVistaOrLater() = 0;
    // The folder of a CSIDL value; null when the shell has none.
    virtual P<IURI> GetSpecialFolder(int csidl) = 0;
};

} // namespace win32
} // namespace vemo
