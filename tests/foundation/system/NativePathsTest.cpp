// URIs turned into native paths and back, the long-path rule, and real files
// whose paths cross it.
#include "foundation/system/NativePaths.h"

#include "foundation/system/SystemInterface.h"
#include "foundation/text/Exception.h"
#include "foundation/uri/FileURIGuard.h"
#include "foundation/uri/URIObject.h"
#include "foundation/win32/WideText.h"
#include "foundation/win32/WinApi.h"
#include "tests/support/EscapedPathReference.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vemo_test {

using namespace vemo;
using namespace vemo::win32;

namespace {

// A URI of decoded parts; a null pointer leaves the part out.
P<IURI> MakeURI(const wchar_t* scheme, const wchar_t* host, const wchar_t* path)
{
    auto part = [](const wchar_t* text) { return text ? FromWideText(text) : String(null); };
    return CURI::Create(part(scheme), part(path), part(host));
}

std::wstring PathOf(const P<IURI>& uri, bool longPathsAllowed = true, bool otherSchemesAsText = false)
{
    return ToWideText(NativePathFromURI(*uri, otherSchemesAsText, longPathsAllowed));
}

std::wstring TextOf(const P<IURI>& uri)
{
    return ToWideText(uri->ToString());
}

} // namespace

TEST(NativePaths, FileURIsGiveNativePaths)
{
    struct Case { const wchar_t* scheme; const wchar_t* host; const wchar_t* path; const wchar_t* expected; };
    const Case cases[] = {
        {L"file", L"", L"/C:/dir/a b.txt", L"C:\\dir\\a b.txt"},
        {L"file", L"server", L"/share/x.txt", L"\\\\server\\share\\x.txt"},
        {nullptr, nullptr, L"dir/x.txt", L"dir\\x.txt"},
        // The forms that RFC 8089 (Appendix E) lists for Windows paths.
        {L"file", nullptr, L"c:/path/to/file", L"c:\\path\\to\\file"},
        {L"file", nullptr, L"/c:/path/to/file", L"c:\\path\\to\\file"},
        {L"file", L"", L"/c|/path/to/file", L"c:\\path\\to\\file"},
        {L"file", nullptr, L"c|/path/to/file", L"c:\\path\\to\\file"},
        {L"file", L"host.example.com", L"/Share/path/to/file.txt", L"\\\\host.example.com\\Share\\path\\to\\file.txt"},
        {L"file", L"", L"//host.example.com/Share/path/to/file.txt", L"\\\\host.example.com\\Share\\path\\to\\file.txt"},
        {L"file", L"", L"///host.example.com/Share/path/to/file.txt", L"\\\\host.example.com\\Share\\path\\to\\file.txt"},
        {L"FILE", L"", L"/D:/x", L"D:\\x"},
        // A root-relative path stays on the current drive's root.
        {L"file", L"", L"/dir/x", L"\\dir\\x"},
        {nullptr, nullptr, L"/dir/x", L"\\dir\\x"},
        // Dot segments never climb above the drive, the share or the root.
        {L"file", L"", L"/C:/a/../../../Windows/x.ini", L"C:\\Windows\\x.ini"},
        {L"file", L"", L"/C:/a/./b/../c/", L"C:\\a\\c\\"},
        {L"file", L"server", L"/share/../../etc/x", L"\\\\server\\etc\\x"},
        {nullptr, nullptr, L"/../x", L"\\x"},
        {nullptr, nullptr, L"../a/./x", L"..\\a\\x"},
        {nullptr, nullptr, L"a/b/..", L"a\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(c.expected), PathOf(MakeURI(c.scheme, c.host, c.path))) << c.path;
}

TEST(NativePaths, OtherSchemesAndEmptyURIs)
{
    const P<IURI> web = MakeURI(L"http", L"example.com", L"/a b");
    EXPECT_EQ(L"http://example.com/a%20b", PathOf(web, true, true));
    EXPECT_EQ(L"", PathOf(web, true, false));
    EXPECT_EQ(L"", PathOf(MakeURI(nullptr, nullptr, L"")));
}

TEST(NativePaths, LongPathRule)
{
    const std::wstring drive239 = L"C:\\" + std::wstring(236, L'a');
    const std::wstring drive240 = drive239 + L"b";
    const std::wstring network240 = L"\\\\server\\share\\" + std::wstring(240 - 15, L'n');
    ASSERT_EQ(240u, network240.size());
    struct Case { std::wstring path; std::wstring expected; };
    const Case cases[] = {
        {drive239, drive239},
        {drive240, L"\\\\?\\" + drive240},
        {network240, L"\\\\?\\UNC\\" + network240.substr(2)},
    };
    for (const Case& c : cases) {
        const P<IURI> uri = URIFromNativePath(FromWideText(c.path));
        EXPECT_EQ(c.expected, PathOf(uri)) << c.path.size();
        // The long form reads back as the same URI.
        EXPECT_EQ(TextOf(uri), TextOf(URIFromNativePath(FromWideText(c.expected))));
    }
}

TEST(NativePaths, LongPathsWithoutLongFormAreRefused)
{
    const std::wstring relative240(240, L'r');
    const std::wstring drive240 = L"C:\\" + std::wstring(237, L'a');
    struct Case { std::wstring path; bool longPathsAllowed; };
    // A path relative to a drive's current folder has no long form either.
    const Case cases[] = {{relative240, true}, {drive240, false}, {L"\\" + relative240, true}, {L"C:" + relative240, true}};
    for (const Case& c : cases) {
        const P<IURI> uri = URIFromNativePath(FromWideText(c.path));
        try {
            PathOf(uri, c.longPathsAllowed);
            ADD_FAILURE() << "no error for " << c.path.size() << " characters";
        } catch (const CError& error) {
            const std::wstring text = ToWideText(error.GetDescription());
            EXPECT_EQ(0u, text.find(L"Error: Windows path is longer than MAX_PATH")) << text.size();
            EXPECT_NE(std::wstring::npos, text.find(c.path + L"')."));
        }
    }
}

TEST(NativePaths, NativePathsGiveURIs)
{
    struct Case { const wchar_t* path; const wchar_t* expected; };
    const Case cases[] = {
        {L"C:\\x", L"file:///C:/x"},
        {L"C:\\dir\\a b.txt", L"file:///C:/dir/a%20b.txt"},
        {L"\\\\server\\share\\x", L"file://server/share/x"},
        {L"\\\\?\\UNC\\server\\share\\x", L"file://server/share/x"},
        {L"\\\\?\\C:\\x", L"file:///C:/x"},
        {L"\\\\server", L"file://server"},
        {L"dir\\x.txt", L"dir/x.txt"},
        {L"\\dir\\x", L"/dir/x"},
        {L"C:\\a\\..\\..\\b", L"file:///C:/b"},
        // "\\.\" and "\\?\" in front of a full drive path, or "\\?\UNC\" (in
        // any case) in front of a share, still name an ordinary file.
        {L"\\\\.\\C:\\dir\\x.txt", L"file:///C:/dir/x.txt"},
        {L"\\\\?\\C:\\dir\\x.txt", L"file:///C:/dir/x.txt"},
        {L"//./C:/dir/x.txt", L"file:///C:/dir/x.txt"},
        {L"\\\\.\\c:\\a\\..\\b", L"file:///c:/b"},
        {L"\\\\.\\C:\\", L"file:///C:/"},
        {L"\\\\?\\unc\\server\\share\\x", L"file://server/share/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(c.expected), TextOf(URIFromNativePath(FromWideText(c.path)))) << c.path;
}

// Every other path of the device namespace (a volume, a disk, a pipe, the
// object manager's names) gives a file URI that converts back to the same
// path and that every file operation refuses. A fully qualified path never
// gives a relative URI, which would name a file below the current folder.
TEST(NativePaths, DeviceNamespacePathsGiveRefusedURIs)
{
    const wchar_t* const paths[] = {
        L"\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\keep.txt",
        L"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\keep.txt",
        L"\\\\?\\sub\\keep.txt",
        L"\\\\?\\C:",
        L"\\\\?\\C:keep.txt",
        L"\\\\?\\pipe\\name",
        L"\\\\.\\C:",
        L"\\\\.\\PhysicalDrive0",
        L"\\\\.\\pipe\\name",
        L"\\\\.\\GLOBALROOT\\Device\\Null",
    };
    for (const wchar_t* path : paths) {
        const P<IURI> uri = URIFromNativePath(FromWideText(path));
        EXPECT_TRUE(uri->IsScheme(String("file"))) << path << ": " << TextOf(uri);
        EXPECT_TRUE(IsMisleadingFileURI(*uri)) << path << ": " << TextOf(uri);
        EXPECT_EQ(std::wstring(path), PathOf(uri)) << TextOf(uri);
    }
    // The object manager's own prefix keeps its root-relative URI, refused as well.
    const P<IURI> objects = URIFromNativePath(FromWideText(L"\\??\\C:\\keep.txt"));
    EXPECT_TRUE(IsMisleadingFileURI(*objects)) << TextOf(objects);
    EXPECT_EQ(L"\\??\\C:\\keep.txt", PathOf(objects));
}

// Past the long-path limit such a path is no drive or network path to give a
// long form: it comes back as it was written, never as a share of a server
// named "?" or ".".
TEST(NativePaths, DeviceNamespacePathsComeBackAtEveryLength)
{
    const wchar_t* const roots[] = {
        L"\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}",
        L"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1",
        L"\\\\?\\sub",
        L"\\\\?\\C:keep",
        L"\\\\?\\pipe",
        L"\\\\.\\pipe",
        L"\\\\.\\PhysicalDrive0",
        L"\\\\.\\GLOBALROOT\\Device",
        L"\\??\\C:",
    };
    for (const wchar_t* root : roots) {
        for (const std::size_t length : { std::size_t(100), std::size_t(239), std::size_t(240), std::size_t(348),
                                          std::size_t(1048), std::size_t(32767) }) {
            std::wstring path = root;
            while (path.size() < length)
                path += L"\\" + std::wstring(std::min<std::size_t>(60, length - path.size()), L'd');
            path.resize(length);
            if (path.back() == L'\\')
                path.back() = L'e';
            const P<IURI> uri = URIFromNativePath(FromWideText(path));
            const std::string shown = std::to_string(length) + " " + testing_support::WideToUtf8(path.substr(0, 40));
            EXPECT_TRUE(IsMisleadingFileURI(*uri)) << shown;
            EXPECT_EQ(path, PathOf(uri)) << shown;
        }
    }
}

// A null URI has no parts, as an empty one.
TEST(NativePaths, NullURIGivesTheEmptyPath)
{
    for (const bool otherSchemesAsText : { false, true })
        EXPECT_EQ(L"", ToWideText(GetSystem()->PathFromURI(nullptr, otherSchemesAsText)));
}

namespace {

struct RoundTrip { const wchar_t* path; const wchar_t* uri; const wchar_t* back; };

// Each path converts to the URI and back through the system object, as a
// caller's path does, to the path without its dot segments, which in turn
// gives the same URI.
void ExpectRoundTrips(const std::vector<RoundTrip>& cases)
{
    for (const RoundTrip& c : cases) {
        try {
            const P<IURI> uri = GetPathURI(FromWideText(c.path));
            EXPECT_EQ(std::wstring(c.uri), TextOf(uri)) << c.path;
            const std::wstring back = ToWideText(GetURIPath(uri));
            EXPECT_EQ(std::wstring(c.back), back) << c.path;
            EXPECT_EQ(TextOf(uri), TextOf(GetPathURI(FromWideText(back)))) << c.path;
        } catch (const CException&) {
            ADD_FAILURE() << "raised for " << c.path;
        }
    }
}

} // namespace

TEST(NativePaths, DriveRelativePathsRoundTrip)
{
    ExpectRoundTrips({
        // Relative to drive C's current folder: ".." may leave that folder.
        {L"C:..\\x.txt", L"file:///C:../x.txt", L"C:..\\x.txt"},
        {L"C:dir\\..\\..\\x.txt", L"file:///C:../x.txt", L"C:..\\x.txt"},
        {L"C:..\\..\\x", L"file:///C:../../x", L"C:..\\..\\x"},
        {L"c:a\\..\\..\\..\\b\\", L"file:///c:../../b/", L"c:..\\..\\b\\"},
        {L"C:a/b/../../../x", L"file:///C:../x", L"C:..\\x"},
        {L"C:..", L"file:///C:../", L"C:..\\"},
        {L"C:x.txt", L"file:///C:x.txt", L"C:x.txt"},
        {L"C:", L"file:///C:", L"C:"},
        // Above a drive root, a share or the root nothing is left to climb.
        {L"C:\\..\\x", L"file:///C:/x", L"C:\\x"},
        {L"\\..\\x", L"/x", L"\\x"},
        {L"\\\\server\\share\\..\\..\\x", L"file://server/share/x", L"\\\\server\\share\\x"},
        {L"..\\a\\..\\..\\x", L"../../x", L"..\\..\\x"},
    });
}

// A drive-relative URI keeps its climb through the URI operations that a
// caller makes on it: its folder, and references resolved against it.
TEST(NativePaths, DriveRelativeURIsKeepTheirClimbThroughURIOperations)
{
    const P<IURI> file = GetPathURI(FromWideText(L"C:..\\..\\x.txt"));
    const P<IURI> folder = file->GetDirectoryURI();
    ASSERT_TRUE(folder);
    EXPECT_EQ(L"C:..\\..\\", ToWideText(GetURIPath(folder)));
    const P<IURI> reference = CURI::Create(String(null), String("../y/./z.txt"));
    reference->Resolve(*file);
    EXPECT_EQ(L"C:..\\..\\..\\y\\z.txt", ToWideText(GetURIPath(reference)));
}

TEST(NativePaths, NetworkPathsRoundTripWhateverTheServerName)
{
    ExpectRoundTrips({
        // Server names that cannot be the URI's host stay behind an empty one.
        {L"\\\\srv@SSL@443\\DavWWWRoot\\a.txt", L"file:////srv@SSL@443/DavWWWRoot/a.txt",
         L"\\\\srv@SSL@443\\DavWWWRoot\\a.txt"},
        {L"\\\\?\\UNC\\srv@SSL@443\\DavWWWRoot\\a.txt", L"file:////srv@SSL@443/DavWWWRoot/a.txt",
         L"\\\\srv@SSL@443\\DavWWWRoot\\a.txt"},
        {L"\\\\srv@SSL\\share\\x", L"file:////srv@SSL/share/x", L"\\\\srv@SSL\\share\\x"},
        {L"\\\\a#b\\share", L"file:////a%23b/share", L"\\\\a#b\\share"},
        {L"\\\\a?b\\s\\..\\c d", L"file:////a%3fb/s/c%20d", L"\\\\a?b\\s\\c d"},
        {L"\\\\srv:8080\\share\\", L"file:////srv:8080/share/", L"\\\\srv:8080\\share\\"},
        {L"\\\\h%41\\share", L"file:////h%2541/share", L"\\\\h%41\\share"},
        {L"\\\\srv@SSL@443", L"file:////srv@SSL@443", L"\\\\srv@SSL@443"},
        // Plain names, non-ASCII ones included, stay the host.
        {L"\\\\M\u00fcller-PC.local\\share", L"file://M\u00fcller-PC.local/share", L"\\\\M\u00fcller-PC.local\\share"},
    });
}

namespace {

// The native path of a reference, decoded or escaped (see
// EscapedPathReference.h), resolved against the folder.
std::wstring ResolvedPath(const wchar_t* reference, bool escaped, const P<IURI>& folder)
{
    const P<IURI> uri = escaped ? testing_support::ReferenceOfEscapedPath(FromWideText(reference))
                                : CURI::Create(String(null), FromWideText(reference));
    uri->Resolve(*folder);
    return ToWideText(GetURIPath(uri));
}

} // namespace

// A server name that cannot be a host puts the folder's URI in the four-slash
// form, "file:////srv@SSL@443/DavWWWRoot/dir/". A reference resolved against
// it gives the path that the host form of a plain server gives, with that
// server's name: it never reaches another server or the current drive.
TEST(NativePaths, ReferencesStayOnTheServerOfAFolderWhateverItsName)
{
    const std::wstring server = L"\\\\srv@SSL@443\\";
    const P<IURI> hostFolder = GetPathURI(FromWideText(L"\\\\srv\\DavWWWRoot\\dir\\"));
    ASSERT_EQ(L"file://srv/DavWWWRoot/dir/", TextOf(hostFolder));
    const P<IURI> folders[] = {
        GetPathURI(FromWideText(server + L"DavWWWRoot\\dir\\")),
        // More slashes in front read as the same network path.
        CURI::Create(String("file"), String("///srv@SSL@443/DavWWWRoot/dir/"), String("")),
    };
    ASSERT_EQ(L"file:////srv@SSL@443/DavWWWRoot/dir/", TextOf(folders[0]));
    // Each path as it follows the server.
    struct Case { const wchar_t* reference; bool escaped; const wchar_t* expected; };
    const Case cases[] = {
        {L"../../../other/share/x.txt", false, L"other\\share\\x.txt"},
        {L"../../../../../other/x.txt", false, L"other\\x.txt"},
        {L"./.././../../x", true, L"x"},
        {L"/other/x.txt", false, L"other\\x.txt"},
        {L"/../../x", false, L"x"},
        {L"//other/x.txt", false, L"\\other\\x.txt"},
        {L"%2E%2E/../../../../x", true, L"x"},
        {L"../../../%2E%2E/x", true, L"x"},
        {L"/%2E%2E/other/x", true, L"other\\x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(L"\\\\srv\\" + std::wstring(c.expected), ResolvedPath(c.reference, c.escaped, hostFolder))
            << c.reference;
        for (const P<IURI>& folder : folders) {
            EXPECT_EQ(server + c.expected, ResolvedPath(c.reference, c.escaped, folder))
                << c.reference << " against " << TextOf(folder);
        }
    }
}

// Files whose paths lie just under, at and far over the limit are written
// through the converted path and read back.
TEST(NativePaths, RealFilesAcrossTheLimit)
{
    testing_support::TempFolder folder;
    for (const std::size_t length : {239u, 240u, 300u}) {
        std::wstring path = folder.Path();
        std::vector<std::wstring> folders;
        // Folders of 100 characters each, made through their converted paths, then the file.
        while (path.size() + 1 + 100 < length) {
            path += std::wstring(100, L'd') + L"\\";
            folders.push_back(ToWideText(GetURIPath(GetPathURI(FromWideText(path)))));
            ASSERT_TRUE(::CreateDirectoryW(folders.back().c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
        }
        path += std::wstring(length - path.size(), L'f');
        ASSERT_EQ(length, path.size());
        const std::wstring native = ToWideText(GetURIPath(GetPathURI(FromWideText(path))));
        EXPECT_EQ(length >= 240, native.compare(0, 4, L"\\\\?\\") == 0) << length;
        ASSERT_TRUE(testing_support::WriteFileBytes(native, "content " + std::to_string(length))) << length;
        EXPECT_EQ("content " + std::to_string(length), testing_support::ReadFileBytes(native));
        EXPECT_TRUE(::DeleteFileW(native.c_str()));
        for (auto at = folders.rbegin(); at != folders.rend(); ++at)
            EXPECT_TRUE(::RemoveDirectoryW(at->c_str()));
    }
}

} // namespace vemo_test
