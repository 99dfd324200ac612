// The system object's process, memory, user and DLL queries, its folders and
// its quit flag, through the process-wide object.
#include "foundation/system/System.h"

#include "foundation/core/Cast.h"
#include "foundation/win32/WideText.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo_test {

using namespace vemo;
using namespace vemo::win32;

namespace {

// The process-wide object lives until exit, so its Windows face may be borrowed.
IWin32System* Win32System()
{
    return MustCast<IWin32System>(GetSystem().Get());
}

std::wstring TextOf(const P<IURI>& uri)
{
    return ToWideText(uri->ToString());
}

std::wstring URIOfPath(const std::wstring& path)
{
    // The expected text goes through the same GetPathURI conversion, so the tests compare URI
    // strings rather than raw paths.
    return TextOf(GetPathURI(FromWideText(path)));
}

} // namespace

TEST(System, IsOneObjectWithItsWindowsFace)
{
    EXPECT_EQ(GetSystem().Get(), GetSystem().Get());
    EXPECT_EQ(::GetCurrentProcessId(), GetSystem()->GetProcessId());
    // Windows separates lines with CR LF.
    EXPECT_EQ(L"\r\n", ToWideText(GetSystem()->GetLineSeparator()));
}

TEST(System, MemoryFiguresAreNotClippedAtFourGigabytes)
{
    const MemoryStatus memory = GetSystem()->GetMemoryStatus();
    EXPECT_GT(memory.totalPhysical, 0u);
    EXPECT_LE(memory.availablePhysical, memory.totalPhysical);
    EXPECT_LE(memory.availableVirtual, memory.totalVirtual);
    // Only a 64-bit process can see a total above 0xFFFFFFFF, which shows the figures are not cut
    // to 32 bits; a 32-bit build skips the check.
    if (sizeof(void*) == 8) {
        EXPECT_GT(memory.totalVirtual, 0xFFFFFFFFull);
    }
    EXPECT_GE(GetSystem()->GetProcessorCount(), 1);
}

TEST(System, VersionRecordMatchesTheName)
{
    const OSVersionInfo version = GetSystem()->GetOSVersion();
    EXPECT_TRUE(version.isNT);
    // Platform id 2 is VER_PLATFORM_WIN32_NT.
    EXPECT_EQ(2u, version.platformId);
    EXPECT_GE(version.major, 5u);
    EXPECT_TRUE(Win32System()->IsWinNT());
    EXPECT_TRUE(Win32System()->IsWin2000OrLater());
    EXPECT_TRUE(Win32System()->IsWinXPOrLater());
    const std::wstring name = ToWideText(GetSystem()->GetOSName());
    EXPECT_EQ(0u, name.find(L"Windows ")) << name;
    // The name must not end with a trailing space.
    EXPECT_NE(L' ', name.back()) << name;
}

TEST(System, UserNameNamesTheAccount)
{
    wchar_t user[256] = {};
    // The size is in characters, and GetUserNameW updates it.
    DWORD size = 256;
    ASSERT_TRUE(::GetUserNameW(user, &size));
    const std::wstring name = ToWideText(GetSystem()->GetUserName());
    // The domain-qualified form ends with the account name.
    ASSERT_GE(name.size(), std::wstring(user).size());
    // Compares the last user.size() characters of the system's name with the account name.
    EXPECT_EQ(std::wstring(user), name.substr(name.size() - std::wstring(user).size())) << name;
}

TEST(System, DllVersions)
{
    struct Case { const wchar_t* dll; bool readable; };
    const Case cases[] = {
        {L"comctl32.dll", true},
        {L"kernel32.dll", false},
        {L"no_such_library_here.dll", false},
    };
    for (const Case& c : cases) {
        const std::uint32_t version = Win32System()->GetDllVersion(FromWideText(c.dll));
        // A result of 0 means no version was read, both for a DLL without a readable version and
        // for one that is not found.
        EXPECT_EQ(c.readable, version != 0) << c.dll;
    }
    const std::uint32_t comctl = Win32System()->GetComctl32Version();
    // The version packs the major number into the high 16 bits and the minor into the low 16, as
    // the shifts below take apart, so this asks for at least major 4.
    EXPECT_GE(comctl, 0x40000u);
    EXPECT_TRUE(Win32System()->IsComctl32VersionAtLeast(comctl >> 16, comctl & 0xFFFF));
    // One major number higher must fail, whatever the minor number.
    EXPECT_FALSE(Win32System()->IsComctl32VersionAtLeast((comctl >> 16) + 1, 0));
}

TEST(System, FoldersEndWithASlash)
{
    wchar_t buffer[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, buffer);
    EXPECT_EQ(URIOfPath(buffer), TextOf(GetSystem()->GetTempFolder()));
    ::GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    // GetTempPathW already ends with a backslash but the Windows directory does not, so one is
    // added before comparing.
    EXPECT_EQ(URIOfPath(std::wstring(buffer) + L"\\"), TextOf(GetSystem()->GetWindowsFolder()));

    testing_support::TempFolder folder;
    wchar_t saved[MAX_PATH + 1] = {};
    ::GetCurrentDirectoryW(MAX_PATH + 1, saved);
    ASSERT_TRUE(::SetCurrentDirectoryW(folder.Path().c_str()));
    const std::wstring current = TextOf(GetSystem()->GetCurrentFolder());
    ::SetCurrentDirectoryW(saved);
    EXPECT_EQ(URIOfPath(folder.Path()), current);

    ::GetModuleFileNameW(nullptr, buffer, MAX_PATH + 1);
    EXPECT_EQ(URIOfPath(buffer), TextOf(GetSystem()->GetProgramURI()));
    const P<IURI> windows = Win32System()->GetSpecialFolder(CSIDL_WINDOWS);
    ASSERT_TRUE(windows);
    // The CSIDL_WINDOWS special folder must match the Windows folder.
    EXPECT_EQ(TextOf(GetSystem()->GetWindowsFolder()), TextOf(windows));
}

TEST(System, QuitFlagAndExitCode)
{
    GetSystem()->SetExitCode(7);
    EXPECT_EQ(7, GetSystem()->GetExitCode());
    GetSystem()->SetExitCode(-3);
    EXPECT_EQ(-3, GetSystem()->GetExitCode());
    // The flag belongs to the process-wide object, so this check expects no earlier test to have
    // requested a quit on it.
    EXPECT_FALSE(GetSystem()->IsQuitRequested());
    GetSystem()->RequestQuit();
    EXPECT_TRUE(GetSystem()->IsQuitRequested());
}

class CTracked : public CObject
{
public:
    explicit CTracked(bool& destroyed) : m_destroyed(destroyed) {}
    ~CTracked() override { m_destroyed = true; }

private:
    // A reference to the caller's flag, which must outlive the object.
    bool& m_destroyed;
};

// Clearing releases the object of an owned entry once and leaves a borrowed one alone.
TEST(System, IdleCallbacksReleaseOwnedObjectsWhenCleared)
{
    bool destroyed = false;
    P<CTracked> object = NewObject<CTracked>(destroyed);
    IdleCallbackList list;
    auto* owned = new IdleCallback();
    // The extra reference is the owned entry's, which Clear is expected to release.
    object->AddRef();
    owned->object = object.Get();
    owned->owned = true;
    list.AddFirst(owned);
    auto* borrowed = new IdleCallback();
    // owned is not set on this entry, so Clear must leave the test's reference alone.
    borrowed->object = object.Get();
    list.AddFirst(borrowed);
    // AddFirst puts the entry added later at the head.
    EXPECT_EQ(borrowed, list.GetHead());
    EXPECT_EQ(owned, list.GetHead()->next);
    list.Clear();
    EXPECT_EQ(nullptr, list.GetHead());
    // After Clear only the test's reference remains; had Clear released the object twice, it would
    // already be destroyed.
    EXPECT_FALSE(destroyed);
    object = P<CTracked>();
    // Dropping the last reference destroys the object.
    EXPECT_TRUE(destroyed);
}

} // namespace vemo_test
