// Shell item-ID lists of real files, folders and shortcuts, and the user
// folders with their registry fallback.
#include "foundation/system/System.h"

#include "foundation/core/Cast.h"
#include "foundation/system/ShellFolders.h"
#include "foundation/win32/WideText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vemo_test {

using namespace vemo;
using namespace vemo::win32;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

IWin32System& Win32System()
{
    // GetSystem is expected to give an object that also implements IWin32System; every shell call
    // in these tests goes through this cast.
    return *MustCast<IWin32System>(GetSystem().Get());
}

std::wstring TextOf(const P<IURI>& uri)
{
    // A missing URI becomes the text (null), so two missing URIs compare equal and a failure
    // message still shows something readable.
    return uri ? ToWideText(uri->ToString()) : std::wstring(L"(null)");
}

std::wstring URITextOfPath(const std::wstring& path)
{
    return TextOf(GetPathURI(FromWideText(path)));
}

// A list owned by the test, freed through the system.
class IdList
{
public:
    explicit IdList(PIDLIST list = nullptr) : m_list(list) {}
    // Each wrapper hands its list to the system's FreeIdList, which is why every list stored in
    // one must come from the system's allocator.
    ~IdList() { Win32System().FreeIdList(m_list); }
    IdList(const IdList&) = delete;
    IdList& operator=(const IdList&) = delete;

    PIDLIST Get() const { return m_list; }
    // Out lets a call that writes a list through a PIDLIST* store it straight into the wrapper,
    // which then owns and frees it.
    PIDLIST* Out() { return &m_list; }

private:
    PIDLIST m_list;
};

PIDLIST ParsePath(const std::wstring& path)
{
    PIDLIST list = nullptr;
    // With no bind context and no attribute request the shell only parses the path; a failure
    // yields nullptr, which the tests then assert against.
    if (FAILED(::SHParseDisplayName(path.c_str(), nullptr, &list, 0, nullptr)))
        return nullptr;
    // Copied so that every list of the test comes from the system's allocator.
    PIDLIST copy = Win32System().CopyIdList(list);
    ::CoTaskMemFree(list);
    return copy;
}

std::size_t ByteSize(PIDLIST list)
{
    std::size_t size = 0;
    // An item-ID list is a run of items, each starting with a USHORT byte count that includes
    // itself, ended by a zero count; summing the counts and adding the two-byte terminator gives
    // the full size, e.g. items of 20 and 14 bytes give 36.
    for (const BYTE* item = reinterpret_cast<const BYTE*>(list); *reinterpret_cast<const USHORT*>(item) != 0;
         item += *reinterpret_cast<const USHORT*>(item))
        size += *reinterpret_cast<const USHORT*>(item);
    return size + sizeof(USHORT);
}

int ItemCount(PIDLIST list)
{
    int count = 0;
    // The same walk counts items; a list holding only the terminator counts as zero items, which
    // is how the desktop's empty list is recognised below.
    for (const BYTE* item = reinterpret_cast<const BYTE*>(list); *reinterpret_cast<const USHORT*>(item) != 0;
         item += *reinterpret_cast<const USHORT*>(item))
        ++count;
    return count;
}

// A shortcut file pointing at the target.
bool MakeShortcut(const std::wstring& shortcut, const std::wstring& target)
{
    IShellLinkW* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link))))
        return false;
    // The result of SetPath is not checked; the function reports success only when the shortcut
    // file is saved.
    link->SetPath(target.c_str());
    IPersistFile* file = nullptr;
    bool saved = false;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        saved = SUCCEEDED(file->Save(shortcut.c_str(), TRUE));
        file->Release();
    }
    link->Release();
    return saved;
}

class ShellItemLists : public ::testing::Test
{
protected:
    // Shell parsing, binding and CoCreateInstance need COM on this thread; TearDown balances the
    // call, and the IdList locals of each test body are freed before it runs.
    void SetUp() override { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { ::CoUninitialize(); }
};

} // namespace

TEST_F(ShellItemLists, RealFolderAndFilePathsRoundTrip)
{
    TempFolder folder;
    const std::wstring file = folder / L"item.txt";
    ASSERT_TRUE(WriteFileBytes(file, "x"));
    const IdList folderList(ParsePath(folder.Path()));
    const IdList fileList(ParsePath(file));
    ASSERT_NE(nullptr, folderList.Get());
    ASSERT_NE(nullptr, fileList.Get());

    // A folder's path ends with a separator, a file's does not.
    EXPECT_EQ(folder.Path(), ToWideText(Win32System().GetPathFromIdList(folderList.Get(), false)));
    EXPECT_EQ(file, ToWideText(Win32System().GetPathFromIdList(fileList.Get(), false)));
    EXPECT_EQ(URITextOfPath(folder.Path()), TextOf(Win32System().GetURIFromIdList(folderList.Get(), true)));
    EXPECT_EQ(URITextOfPath(file), TextOf(Win32System().GetURIFromIdList(fileList.Get(), true)));

    const IdList copy(Win32System().CopyIdList(fileList.Get()));
    // The copy must have the same byte size and contents yet live at a different address, so it is
    // a real duplicate and not the same allocation.
    ASSERT_EQ(ByteSize(fileList.Get()), ByteSize(copy.Get()));
    EXPECT_EQ(0, std::memcmp(fileList.Get(), copy.Get(), ByteSize(copy.Get())));
    EXPECT_NE(fileList.Get(), copy.Get());
}

TEST_F(ShellItemLists, SplitAndBindToTheParentFolder)
{
    TempFolder folder;
    const std::wstring file = folder / L"item.txt";
    ASSERT_TRUE(WriteFileBytes(file, "x"));
    const IdList list(ParsePath(file));
    ASSERT_NE(nullptr, list.Get());

    IdList last;
    // SplitIdList returns the parent list and writes the last item as a separate list through Out;
    // both are owned and freed by their wrappers.
    const IdList parent(Win32System().SplitIdList(list.Get(), last.Out()));
    ASSERT_NE(nullptr, parent.Get());
    ASSERT_NE(nullptr, last.Get());
    // Splitting removes exactly one item: a file five items deep gives a parent of four items and
    // a last list of one.
    EXPECT_EQ(ItemCount(list.Get()) - 1, ItemCount(parent.Get()));
    EXPECT_EQ(1, ItemCount(last.Get()));
    EXPECT_EQ(folder.Path(), ToWideText(Win32System().GetPathFromIdList(parent.Get(), false)));

    IdList lastItem;
    // BindToParent gives a raw interface with its own reference, released by hand below, and
    // writes the item relative to that folder into lastItem.
    auto* shellFolder = static_cast<IShellFolder*>(Win32System().BindToParent(list.Get(), IID_IShellFolder, lastItem.Out()));
    ASSERT_NE(nullptr, shellFolder);
    ASSERT_NE(nullptr, lastItem.Get());
    STRRET name{};
    // SHGDN_INFOLDER with SHGDN_FORPARSING asks for the name relative to the parent folder, so
    // only the file name comes back.
    ASSERT_TRUE(SUCCEEDED(shellFolder->GetDisplayNameOf(lastItem.Get(), SHGDN_INFOLDER | SHGDN_FORPARSING, &name)));
    wchar_t* text = nullptr;
    // StrRetToStrW allocates the text with the COM allocator, hence the CoTaskMemFree after the
    // comparison.
    ASSERT_TRUE(SUCCEEDED(::StrRetToStrW(&name, lastItem.Get(), &text)));
    EXPECT_EQ(std::wstring(L"item.txt"), std::wstring(text));
    ::CoTaskMemFree(text);
    shellFolder->Release();

    // A list of one item has the desktop (the empty list) as its parent.
    IdList single;
    const IdList empty(Win32System().SplitIdList(last.Get(), single.Out()));
    ASSERT_NE(nullptr, empty.Get());
    EXPECT_EQ(0, ItemCount(empty.Get()));
    // The one remaining item is split off whole, so its list has the same byte size as the list it
    // came from.
    EXPECT_EQ(ByteSize(last.Get()), ByteSize(single.Get()));
    auto* desktop = static_cast<IShellFolder*>(Win32System().BindToObject(empty.Get(), IID_IShellFolder));
    ASSERT_NE(nullptr, desktop);
    desktop->Release();

    auto* menu = static_cast<IContextMenu*>(Win32System().GetUIObject(list.Get(), IID_IContextMenu, nullptr));
    ASSERT_NE(nullptr, menu);
    menu->Release();
}

TEST_F(ShellItemLists, ShortcutsResolveToTheirTarget)
{
    TempFolder folder;
    const std::wstring target = folder / L"target.txt";
    const std::wstring shortcut = folder / L"shortcut.lnk";
    ASSERT_TRUE(WriteFileBytes(target, "x"));
    ASSERT_TRUE(MakeShortcut(shortcut, target));
    const IdList list(ParsePath(shortcut));
    ASSERT_NE(nullptr, list.Get());

    // With true the shortcut is resolved to its target's path; with false the path of the shortcut
    // file itself comes back.
    EXPECT_EQ(target, ToWideText(Win32System().GetPathFromIdList(list.Get(), true)));
    EXPECT_EQ(shortcut, ToWideText(Win32System().GetPathFromIdList(list.Get(), false)));
    // GetLinkTarget returns the target as a new list, which must name the same file the resolved
    // path gave.
    const IdList linkTarget(Win32System().GetLinkTarget(list.Get(), false));
    ASSERT_NE(nullptr, linkTarget.Get());
    EXPECT_EQ(target, ToWideText(Win32System().GetPathFromIdList(linkTarget.Get(), false)));

    // A plain file is no shortcut: its own list when asked for a copy, else none.
    const IdList plain(ParsePath(target));
    EXPECT_EQ(nullptr, Win32System().GetLinkTarget(plain.Get(), false));
    const IdList copy(Win32System().GetLinkTarget(plain.Get(), true));
    ASSERT_NE(nullptr, copy.Get());
    EXPECT_EQ(0, std::memcmp(plain.Get(), copy.Get(), ByteSize(plain.Get())));
}

TEST_F(ShellItemLists, AllocatedListsComeFromTheShellAllocator)
{
    const IdList list(Win32System().AllocIdList(64));
    ASSERT_NE(nullptr, list.Get());
    IMalloc* allocator = nullptr;
    ASSERT_TRUE(SUCCEEDED(::SHGetMalloc(&allocator)));
    // DidAlloc returns 1 only for blocks that this allocator made, and GetSize must be at least
    // the 64 bytes asked for.
    EXPECT_EQ(1, allocator->DidAlloc(list.Get()));
    EXPECT_GE(allocator->GetSize(list.Get()), 64u);
    allocator->Release();
    IShellFolder* desktop = Win32System().GetDesktopShellFolder();
    ASSERT_NE(nullptr, desktop);
    desktop->Release();
}

TEST(ShellFolders, UserFoldersAreTheShellsFolders)
{
    const P<IURI> documents = Win32System().GetSpecialFolder(CSIDL_PERSONAL);
    ASSERT_TRUE(documents);
    struct Case { int kind; int csidl; };
    // Each case pairs a kind number with the CSIDL expected for it; the last two, 99 and -1, lie
    // outside the mapped kinds and are expected to give documents.
    const Case cases[] = {{0, CSIDL_PERSONAL}, {1, CSIDL_MYMUSIC}, {2, CSIDL_MYVIDEO}, {3, CSIDL_MYPICTURES},
                          {4, CSIDL_PERSONAL}, {5, CSIDL_COMMON_PICTURES}, {99, CSIDL_PERSONAL}, {-1, CSIDL_PERSONAL}};
    for (const Case& c : cases) {
        // A kind whose folder the shell does not know falls back to the documents.
        const P<IURI> own = Win32System().GetSpecialFolder(c.csidl);
        EXPECT_EQ(TextOf(own ? own : documents), TextOf(GetSystem()->GetPersonalFolder(c.kind))) << c.kind;
    }
    EXPECT_EQ(TextOf(Win32System().GetSpecialFolder(CSIDL_LOCAL_APPDATA)), TextOf(GetSystem()->GetLocalAppDataFolder()));
    EXPECT_EQ(TextOf(Win32System().GetSpecialFolder(CSIDL_DESKTOPDIRECTORY)), TextOf(GetSystem()->GetDesktopFolder()));
    EXPECT_TRUE(GetSystem()->GetLocalAppDataFolder()->PathEndsWithSlash());
}

TEST(ShellFolders, FirstFixedDriveIsARoot)
{
    const P<IURI> drive = GetFirstFixedDrive();
    ASSERT_TRUE(drive);
    const std::wstring path = ToWideText(GetSystem()->PathFromURI(drive, false));
    ASSERT_EQ(3u, path.size()) << path;
    EXPECT_EQ(L":\\", path.substr(1));
    EXPECT_EQ(static_cast<UINT>(DRIVE_FIXED), ::GetDriveTypeW(path.c_str()));
    for (wchar_t letter = L'C'; letter < path[0]; ++letter) {
        const wchar_t root[] = {letter, L':', L'\\', L'\0'};
        EXPECT_NE(static_cast<UINT>(DRIVE_FIXED), ::GetDriveTypeW(root)) << root;
    }
}

TEST(ShellFolders, RegistryTextsFallBackToTheDefault)
{
    testing_support::ScratchSettingsKey key;
    const std::wstring path = key.Path();
    // A scratch key under HKEY_CURRENT_USER gets a text value, an empty text and a DWORD, so each
    // way a read can succeed or fall back is present.
    ASSERT_TRUE(testing_support::SetRegistryText(HKEY_CURRENT_USER, path, L"Text", L"C:\\folder"));
    ASSERT_TRUE(testing_support::SetRegistryText(HKEY_CURRENT_USER, path, L"Empty", L""));
    ASSERT_TRUE(testing_support::SetRegistryDword(HKEY_CURRENT_USER, path, L"Number", 7));
    const String fallback("fallback");
    struct Case { const wchar_t* key; const wchar_t* value; const wchar_t* expected; };
    // A present text comes back as stored, even when empty; a missing value, a value that is not
    // text and a missing key all give the fallback.
    const Case cases[] = {
        {path.c_str(), L"Text", L"C:\\folder"},
        {path.c_str(), L"Missing", L"fallback"},
        {path.c_str(), L"Number", L"fallback"},
        {path.c_str(), L"Empty", L""},
        {L"SOFTWARE\\ZephraneTests\\NoSuchKeyAnywhere", L"Text", L"fallback"},
    };
    for (const Case& c : cases) {
        const String text = ReadRegistryString(HKEY_CURRENT_USER, FromWideText(c.key), FromWideText(c.value), fallback);
        EXPECT_EQ(std::wstring(c.expected), ToWideText(text)) << c.value;
    }
}

} // namespace vemo_test
