// The system object's shell item-ID lists: allocation with the shell
// allocator, copying and splitting, binding to shell objects, links, and the
// file-system paths that lists name.
#include "foundation/system/System.h"

#include "foundation/win32/WideText.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vemo {
namespace win32 {

namespace {

// Every item starts with its byte count cb, and a count of zero closes the list, so a list with n
// bytes of items takes n plus this terminator's two bytes.
constexpr std::size_t kTerminatorSize = sizeof(USHORT);
// The buffer handed to SHGetPathFromIDListW, which takes no length and writes its path into it.
constexpr DWORD kIdListPathBufferLength = 521;

// unique_ptr calls the deleter only for a non-null pointer, so Release never meets null.
struct ComRelease
{
    void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface>
using ComPointer = std::unique_ptr<Interface, ComRelease>;

// Fetched anew on each call and released when the returned pointer goes; empty when SHGetMalloc
// fails, so every caller tests it before use.
ComPointer<IMalloc> ShellAllocator()
{
    IMalloc* allocator = nullptr;
    if (FAILED(::SHGetMalloc(&allocator)))
        return ComPointer<IMalloc>();
    return ComPointer<IMalloc>(allocator);
}

const SHITEMID* FirstItem(PIDLIST list)
{
    return list != nullptr ? &list->mkid : nullptr;
}

// Steps over an item by its own count; callers stop at the zero count, which would step by
// nothing.
const SHITEMID* NextItem(const SHITEMID* item)
{
    return reinterpret_cast<const SHITEMID*>(reinterpret_cast<const BYTE*>(item) + item->cb);
}

// Null and a list whose first count is zero are both the empty list, the one that names the
// desktop itself.
bool IsEmptyList(PIDLIST list)
{
    return list == nullptr || list->mkid.cb == 0;
}

// The items of the list and the last of them (null for an empty list).
std::size_t ItemBytes(PIDLIST list, const SHITEMID** last)
{
    // Only the items are counted, never the terminator: items of 20 and 14 bytes give 34, with the
    // 14-byte item as last.
    std::size_t bytes = 0;
    if (last != nullptr)
        *last = nullptr;
    for (const SHITEMID* item = FirstItem(list); item != nullptr && item->cb != 0; item = NextItem(item)) {
        bytes += item->cb;
        if (last != nullptr)
            *last = item;
    }
    return bytes;
}

bool EndsWithSeparator(const std::wstring& path)
{
    return !path.empty() && (path.back() == L'\\' || path.back() == L'/');
}

// A new list of the bytes given, closed by the zero count; null when memory is short.
PIDLIST NewIdList(IWin32System& system, const void* items, std::size_t bytes)
{
    // The allocation adds room for the terminator: 34 bytes of items ask for 36.
    const PIDLIST list = system.AllocIdList(static_cast<std::uint32_t>(bytes + kTerminatorSize));
    if (list == nullptr)
        return nullptr;
    if (bytes != 0)
        std::memcpy(list, items, bytes);
    // Written even when bytes is zero, so an empty copy is still a valid empty list.
    std::memset(reinterpret_cast<BYTE*>(list) + bytes, 0, kTerminatorSize);
    return list;
}

} // namespace

// Null when the allocator cannot be fetched or memory is short; free the list with FreeIdList,
// which uses the same shell allocator.
PIDLIST CSystem::AllocIdList(std::uint32_t size)
{
    const ComPointer<IMalloc> allocator = ShellAllocator();
    if (!allocator)
        return nullptr;
    return static_cast<PIDLIST>(allocator->Alloc(size));
}

// Null is ignored, so callers may free a list they never got.
void CSystem::FreeIdList(PIDLIST list)
{
    if (list == nullptr)
        return;
    if (const ComPointer<IMalloc> allocator = ShellAllocator())
        allocator->Free(list);
}

// Null stays null; an empty list copies to a new two-byte empty list owned by the caller.
PIDLIST CSystem::CopyIdList(PIDLIST list)
{
    if (list == nullptr)
        return nullptr;
    return NewIdList(*this, list, ItemBytes(list, nullptr));
}

// Both results are new lists that the caller frees. Items of 20 and 14 bytes give a 22-byte parent
// and a 16-byte last item; an empty list gives an empty parent and a null last item.
PIDLIST CSystem::SplitIdList(PIDLIST list, PIDLIST* lastItem)
{
    const SHITEMID* last = nullptr;
    const std::size_t bytes = ItemBytes(list, &last);
    if (lastItem != nullptr)
        *lastItem = last != nullptr ? NewIdList(*this, last, last->cb) : nullptr;
    const std::size_t parentBytes = last != nullptr ? bytes - last->cb : 0;
    return NewIdList(*this, list, parentBytes);
}

// The caller owns the returned reference; null when the shell cannot give the desktop.
IShellFolder* CSystem::GetDesktopShellFolder()
{
    IShellFolder* desktop = nullptr;
    if (FAILED(::SHGetDesktopFolder(&desktop)))
        return nullptr;
    return desktop;
}

void* CSystem::BindToObject(PIDLIST list, const IID& interfaceId)
{
    const ComPointer<IShellFolder> desktop(GetDesktopShellFolder());
    if (!desktop)
        return nullptr;
    void* object = nullptr;
    // The empty list names the desktop itself, which cannot bind to itself as a child, so the
    // desktop is asked directly.
    const HRESULT result = IsEmptyList(list) ? desktop->QueryInterface(interfaceId, &object)
                                             : desktop->BindToObject(list, nullptr, interfaceId, &object);
    return SUCCEEDED(result) ? object : nullptr;
}

// The parent is freed here; when binding fails the last item is freed and nulled too, leaving the
// caller nothing to free.
void* CSystem::BindToParent(PIDLIST list, const IID& interfaceId, PIDLIST* lastItem)
{
    const PIDLIST parent = SplitIdList(list, lastItem);
    void* object = parent != nullptr ? BindToObject(parent, interfaceId) : nullptr;
    FreeIdList(parent);
    if (object == nullptr && lastItem != nullptr) {
        FreeIdList(*lastItem);
        *lastItem = nullptr;
    }
    return object;
}

void* CSystem::GetUIObject(PIDLIST list, const IID& interfaceId, HWND owner)
{
    PIDLIST last = nullptr;
    const ComPointer<IShellFolder> folder(static_cast<IShellFolder*>(BindToParent(list, IID_IShellFolder, &last)));
    void* object = nullptr;
    // A list with no last item (an empty list) has no item to ask the folder about.
    if (folder && last != nullptr) {
        PCUITEMID_CHILD items[] = {last};
        if (FAILED(folder->GetUIObjectOf(owner, 1, items, interfaceId, nullptr, &object)))
            object = nullptr;
    }
    // Freed on every path, success or not.
    FreeIdList(last);
    return object;
}

PIDLIST CSystem::GetLinkTarget(PIDLIST list, bool copyIfNoLink)
{
    PIDLIST target = nullptr;
    void* linkObject = BindToObject(list, IID_IShellLinkW);
    // Shells that bind no link object to a shortcut file hand it out as the item's UI object.
    if (linkObject == nullptr && !IsEmptyList(list))
        linkObject = GetUIObject(list, IID_IShellLinkW, nullptr);
    if (const ComPointer<IShellLinkW> link{static_cast<IShellLinkW*>(linkObject)}) {
        if (FAILED(link->GetIDList(&target)))
            target = nullptr;
    }
    // A list that is no link, or whose target cannot be read, is copied so that the caller always
    // frees one owned list.
    if (target == nullptr && copyIfNoLink)
        target = CopyIdList(list);
    return target;
}

String CSystem::GetPathFromIdList(PIDLIST list, bool resolveLink)
{
    // When resolveLink is set, used is the resolved copy, freed only after the path has been read
    // from it.
    PIDLIST resolved = resolveLink ? GetLinkTarget(list, true) : nullptr;
    const PIDLIST used = resolveLink ? resolved : list;
    // A successful bind to IShellFolder is what marks the item as a folder.
    const ComPointer<IShellFolder> folder(static_cast<IShellFolder*>(BindToObject(used, IID_IShellFolder)));
    std::vector<wchar_t> buffer(kIdListPathBufferLength, L'\0');
    const bool found = used != nullptr && ::SHGetPathFromIDListW(used, buffer.data()) && buffer[0] != L'\0';
    FreeIdList(resolved);
    // A folder without a file-system path (a virtual folder) has no path either.
    if (!found)
        return String(null);
    std::wstring path(buffer.data());
    // A folder's path gets a closing separator: "C:\Docs" becomes "C:\Docs\", while a file's path
    // stays as read.
    if (folder && !EndsWithSeparator(path))
        path += L'\\';
    return FromWideText(path);
}

// Null where the list names no file-system path.
P<IURI> CSystem::GetURIFromIdList(PIDLIST list, bool resolveLink)
{
    const String path = GetPathFromIdList(list, resolveLink);
    if (path->IsNull())
        return P<IURI>();
    return URIFromPath(path);
}

} // namespace win32
} // namespace vemo
