// Release names and version thresholds of the Windows lines, from version
// records and from programs that Wine runs as other Windows versions.
#include "foundation/system/WindowsVersion.h"

#include "foundation/win32/WideText.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace vemo_test {

using namespace vemo;
using namespace vemo::win32;

namespace {

// Short names for the two platform ids, so each case row can say which line of Windows it
// describes.
constexpr DWORD kNT = VER_PLATFORM_WIN32_NT;
constexpr DWORD k9x = VER_PLATFORM_WIN32_WINDOWS;

// Builds a version record from the given fields. Value-initialising it first zeroes every field
// that is not set here, including the rest of the service pack text.
OSVERSIONINFOW Version(DWORD platform, DWORD major, DWORD minor, const wchar_t* servicePack = L"")
{
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    version.dwPlatformId = platform;
    version.dwMajorVersion = major;
    version.dwMinorVersion = minor;
    // The field holds 128 wide characters. Copying at most 127 leaves the last one zero from the
    // value-initialisation, so the text stays terminated even when the source is longer.
    wcsncpy(version.szCSDVersion, servicePack, 127);
    return version;
}

} // namespace

TEST(WindowsVersion, ReleaseNames)
{
    struct Case { DWORD platform, major, minor; const wchar_t* servicePack; const wchar_t* name; };
    // When a service pack text is given, the rows expect it after one space, unchanged: " A "
    // gives two spaces in "Windows 98  A ". NT 6.0 and later are expected by number. A 9x minor
    // version with no name, such as 4.3, is expected to fall back to "Windows 4.3".
    const Case cases[] = {
        {kNT, 3, 51, L"", L"Windows NT 3.51"},
        {kNT, 4, 0, L"Service Pack 6", L"Windows NT 4.0 Service Pack 6"},
        {kNT, 5, 0, L"", L"Windows 2000"},
        {kNT, 5, 1, L"Service Pack 2", L"Windows XP Service Pack 2"},
        {kNT, 5, 1, L"", L"Windows XP"},
        {kNT, 5, 2, L"", L"Windows 2003 Server"},
        {kNT, 6, 0, L"", L"Windows NT 6.0"},
        {kNT, 6, 1, L"", L"Windows NT 6.1"},
        {kNT, 10, 0, L"", L"Windows NT 10.0"},
        {k9x, 4, 0, L"", L"Windows 95"},
        {k9x, 4, 10, L" A ", L"Windows 98  A "},
        {k9x, 4, 90, L"", L"Windows ME"},
        {k9x, 4, 3, L"", L"Windows 4.3"},
    };
    // The streamed major.minor names the row that failed.
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(c.name), ToWideText(GetWindowsName(Version(c.platform, c.major, c.minor, c.servicePack))))
            << c.major << "." << c.minor;
}

TEST(WindowsVersion, ThresholdsFollowTheLineOfTheSystem)
{
    // Each row holds one threshold for the NT line and one for the 9x line. Only the pair for the
    // record's own platform decides the result: NT 4.0 fails against NT 5.0 even though its 9x
    // threshold is 4.0. The rows expect false whenever that pair holds a -1, as with NT 6.0
    // against 6/-1.
    struct Case { DWORD platform, major, minor; int ntMajor, ntMinor, major9x, minor9x; bool expected; };
    const Case cases[] = {
        {k9x, 4, 90, 5, 1, -1, -1, false},
        {kNT, 5, 0, 5, 1, -1, -1, false},
        {kNT, 5, 1, 5, 1, -1, -1, true},
        {kNT, 6, 0, 5, 1, -1, -1, true},
        {kNT, 6, 0, 6, -1, 4, 10, false},
        {k9x, 4, 10, 5, 0, 4, 10, true},
        {k9x, 4, 10, 5, 0, 4, 90, false},
        {k9x, 5, 0, 5, 0, 4, 90, true},
        {kNT, 4, 0, 5, 0, 4, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, IsVersionAtLeast(Version(c.platform, c.major, c.minor), c.ntMajor, c.ntMinor,
                                               c.major9x, c.minor9x))
            << c.major << "." << c.minor << " against " << c.ntMajor << "." << c.ntMinor;
}

// Wine reports the version that its registry sets for a program's name.
TEST(WindowsVersion, NamesUnderVersionsSetForTheProgram)
{
    struct Case { const wchar_t* version; const wchar_t* name; };
    const Case cases[] = {
        {L"win2003", L"Windows 2003 Server Service Pack 2"},
        {L"vista", L"Windows NT 6.0 Service Pack 2"},
        {L"win7", L"Windows NT 6.1 Service Pack 1"},
        {L"win8", L"Windows NT 6.2"},
    };
    testing_support::TempFolder folder;
    for (const Case& c : cases) {
        // The version and the process id go into the program name. Each case, and each test run in
        // another process, then gets its own AppDefaults key.
        const std::wstring program = std::wstring(L"os_name_") + c.version + L"_" + std::to_wstring(::GetCurrentProcessId()) + L".exe";
        const std::wstring key = L"Software\\Wine\\AppDefaults\\" + program;
        // Wine looks up AppDefaults by the executable's name, so the probe is copied under the
        // name the key was made for.
        testing_support::CopyFromBuildAs(folder.Path(), L"os_name_probe.exe", program);
        ASSERT_TRUE(testing_support::SetRegistryText(HKEY_CURRENT_USER, key, L"Version", c.version));
        const std::wstring output = folder / (std::wstring(c.version) + L".txt");
        const testing_support::ProgramResult result =
            testing_support::RunProgram(folder / program, L"\"" + output + L"\"");
        // The key is deleted before any ASSERT below, because a failed ASSERT returns from the
        // test and would leave the key in the registry.
        testing_support::DeleteRegistryTree(HKEY_CURRENT_USER, key);
        // A non-zero code is the probe's own failure: 2 missing argument, 3 file not opened, 4
        // short write, 5 exception.
        ASSERT_EQ(0u, result.exitCode) << c.version;
        const std::string bytes = testing_support::ReadFileBytes(output);
        // The probe writes raw UTF-16 with no mark and no terminator, so the bytes are read back
        // directly as wide characters. The division drops a stray odd byte.
        EXPECT_EQ(std::wstring(c.name),
                  std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t)))
            << c.version;
    }
}

} // namespace vemo_test
