// The system object's file and folder operations on real files in a
// temporary folder: moves and copies that must keep the source, deletion
// that must stay inside the tree it was given, recycling and what it refuses,
// folder creation, unique names and the errors each operation raises.
#include "foundation/system/System.h"

#include "foundation/services/MersenneTwisterRandomNumberGenerator.h"
#include "foundation/services/StringLocalizer.h"
#include "foundation/text/Exception.h"
#include "foundation/text/ObjectError.h"
#include "foundation/uri/FileURIGuard.h"
#include "foundation/uri/URIError.h"
#include "foundation/uri/URIObject.h"
#include "foundation/win32/SystemError.h"
#include "foundation/win32/WideText.h"
#include "tests/support/EscapedPathReference.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace vemo_test {

using namespace vemo;
using namespace vemo::win32;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

ISystem& System()
{
    return *GetSystem();
}

P<IURI> URIOf(const std::wstring& path)
{
    return GetPathURI(FromWideText(path));
}

// A file URI of a decoded path.
P<IURI> FileURI(const std::wstring& decodedPath)
{
    return CURI::Create(String("file"), FromWideText(decodedPath), FromWideText(L""));
}

// "/C:/dir/x" for "C:\dir\x".
std::wstring URIPathOf(std::wstring path)
{
    for (wchar_t& c : path)
        if (c == L'\\')
            c = L'/';
    return L"/" + path;
}

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring DescriptionOf(const CException& error)
{
    return ToWideText(error.GetDescription());
}

// The names in a folder, "." and ".." left out.
std::set<std::wstring> NamesIn(const std::wstring& folder)
{
    std::set<std::wstring> names;
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW((folder + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name(entry.cFileName);
        if (name != L"." && name != L"..")
            names.insert(name);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return names;
}

struct HandleClose
{
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleClose>;

// The file opened so that nobody may delete it while the handle lives.
FileHandle HoldOpen(const std::wstring& path)
{
    return FileHandle(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
}

// The process's current folder set to another while it lives.
class CurrentFolder
{
public:
    explicit CurrentFolder(const std::wstring& folder)
    {
        wchar_t before[MAX_PATH + 1] = {};
        ::GetCurrentDirectoryW(MAX_PATH + 1, before);
        m_before = before;
        EXPECT_TRUE(::SetCurrentDirectoryW(folder.c_str())) << testing_support::WideToUtf8(folder);
    }
    ~CurrentFolder() { ::SetCurrentDirectoryW(m_before.c_str()); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::wstring m_before;
};

// The host's path of a file under Wine; empty elsewhere.
std::string HostPathOf(const std::wstring& path)
{
    using ToHost = char*(CDECL*)(const wchar_t*);
    const auto toHost = reinterpret_cast<ToHost>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (toHost == nullptr)
        return std::string();
    char* hostPath = toHost(path.c_str());
    if (hostPath == nullptr)
        return std::string();
    std::string result(hostPath);
    ::HeapFree(::GetProcessHeap(), 0, hostPath);
    return result;
}

// Runs a command of the host under Wine ("/bin/ln ..."), whose root is Z:,
// and waits for its end. Wine starts a host program apart from this
// process and gives no handle to wait on: the host's shell runs the command
// and then makes a marker file, which shows that the command has ended.
void RunHostCommand(const std::wstring& command)
{
    static int s_commands = 0;
    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring marker = std::wstring(temp) + L"host-command-" + std::to_wstring(::GetCurrentProcessId())
        + L"-" + std::to_wstring(++s_commands) + L".done";
    const std::string hostMarker = HostPathOf(marker);
    if (hostMarker.empty())
        return;
    // The shell's command is one argument: its own quotes are escaped.
    std::wstring script;
    for (const wchar_t c : command + L"; : > '" + testing_support::Utf8ToWide(hostMarker) + L"'")
        script += c == L'"' ? std::wstring(L"\\\"") : std::wstring(1, c);
    std::wstring commandLine = L"/bin/sh -c \"" + script + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(L"Z:/bin/sh", &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return;
    if (process.hThread != nullptr)
        ::CloseHandle(process.hThread);
    if (process.hProcess != nullptr)
        ::CloseHandle(process.hProcess);
    // A busy machine may take seconds to start the host's shell.
    const DWORD started = ::GetTickCount();
    while (!Exists(marker) && ::GetTickCount() - started < 60000)
        ::Sleep(50);
    if (!Exists(marker))
        ADD_FAILURE() << "the host command did not end within a minute: " << testing_support::WideToUtf8(command);
    ::DeleteFileW(marker.c_str());
}

// What the link tests' links point to, outside the test's folder: a folder
// holding keep.txt, and file.txt beside it.
struct LinkTargets
{
    LinkTargets()
    {
        EXPECT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
        EXPECT_TRUE(WriteFileBytes(folder + L"\\keep.txt", "keep"));
        EXPECT_TRUE(WriteFileBytes(file, "file"));
    }

    TempFolder outside;
    const std::wstring folder = outside / L"target";
    const std::wstring file = outside / L"file.txt";
};

// A symbolic link made by the system when it can, else (under Wine, whose
// CreateSymbolicLinkW makes nothing) by the host's ln. Removes itself.
class SymbolicLink
{
public:
    SymbolicLink(const std::wstring& link, const std::wstring& target, bool toFolder) : m_link(link)
    {
        const DWORD flags = toFolder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
        if (::CreateSymbolicLinkW(link.c_str(), target.c_str(), flags) && Exists(link))
            return;
        m_hostLink = HostPathOf(link);
        const std::string hostTarget = HostPathOf(target);
        if (m_hostLink.empty() || hostTarget.empty())
            return;
        RunHostCommand(L"/bin/ln -s \"" + testing_support::Utf8ToWide(hostTarget) + L"\" \""
                       + testing_support::Utf8ToWide(m_hostLink) + L"\"");
    }
    ~SymbolicLink()
    {
        if (!m_hostLink.empty())
            RunHostCommand(L"/bin/rm -f \"" + testing_support::Utf8ToWide(m_hostLink) + L"\"");
    }
    SymbolicLink(const SymbolicLink&) = delete;
    SymbolicLink& operator=(const SymbolicLink&) = delete;

    bool Made() const { return Exists(m_link); }

private:
    std::wstring m_link;
    std::string m_hostLink;
};

class SystemFiles : public ::testing::Test
{
protected:
    std::wstring Make(const std::wstring& name, const std::string& bytes)
    {
        const std::wstring path = m_folder / name;
        EXPECT_TRUE(WriteFileBytes(path, bytes)) << path;
        return path;
    }
    std::wstring MakeFolder(const std::wstring& name)
    {
        const std::wstring path = m_folder / name;
        EXPECT_TRUE(::CreateDirectoryW(path.c_str(), nullptr)) << path;
        return path + L"\\";
    }
    std::wstring Path(const std::wstring& name) const { return m_folder / name; }

    TempFolder m_folder;
};

} // namespace

TEST_F(SystemFiles, ExistenceAndSize)
{
    const std::wstring file = Make(L"five.txt", "12345");
    const std::wstring folder = MakeFolder(L"sub");
    EXPECT_TRUE(System().FileExists(URIOf(file)));
    EXPECT_FALSE(System().FileExists(URIOf(folder)));
    EXPECT_FALSE(System().FileExists(URIOf(Path(L"missing.txt"))));
    EXPECT_TRUE(System().FolderExists(URIOf(folder)));
    EXPECT_TRUE(System().FolderExists(URIOf(m_folder.Path().substr(0, m_folder.Path().size() - 1))));
    EXPECT_FALSE(System().FolderExists(URIOf(file)));
    EXPECT_TRUE(System().FolderExists(FileURI(L"/C:/")));
    // Another scheme names nothing on disk, not the current drive's root.
    const P<IURI> web = CURI::Create(String("http"), String("/"), String("example.com"));
    EXPECT_FALSE(System().FileExists(web));
    EXPECT_FALSE(System().FolderExists(web));

    EXPECT_EQ(5u, System().GetFileSize(URIOf(file)));
    const P<IURI> missing = URIOf(Path(L"missing.txt"));
    try {
        System().GetFileSize(missing);
        FAIL() << "no error";
    } catch (const CFileNotFoundError& error) {
        EXPECT_EQ(ToWideText(missing->ToString()), ToWideText(error.GetURI()->ToString()));
    }
    // A pattern is not a name: it must not answer with the size of a file it matches.
    EXPECT_THROW(System().GetFileSize(URIOf(Path(L"fi*.txt"))), CFileNotFoundError);
}

TEST_F(SystemFiles, MoveFileReplacesOnlyWhenAskedAndKeepsTheSourceOnFailure)
{
    const std::wstring source = Make(L"source.txt", "new");
    const std::wstring destination = Make(L"destination.txt", "old");
    EXPECT_THROW(System().MoveFile(URIOf(source), URIOf(destination), false), CFileError);
    EXPECT_EQ("new", ReadFileBytes(source));
    EXPECT_EQ("old", ReadFileBytes(destination));

    System().MoveFile(URIOf(source), URIOf(destination), true);
    EXPECT_FALSE(Exists(source));
    EXPECT_EQ("new", ReadFileBytes(destination));

    // A read-only destination is replaced as well.
    const std::wstring second = Make(L"second.txt", "second");
    ASSERT_TRUE(::SetFileAttributesW(destination.c_str(), FILE_ATTRIBUTE_READONLY));
    System().MoveFile(URIOf(second), URIOf(destination), true);
    EXPECT_EQ("second", ReadFileBytes(destination));

    // A destination that cannot be replaced (a folder) leaves the source alone.
    const std::wstring third = Make(L"third.txt", "third");
    const std::wstring folder = MakeFolder(L"folder");
    EXPECT_THROW(System().MoveFile(URIOf(third), URIOf(folder.substr(0, folder.size() - 1)), true), CFileError);
    EXPECT_EQ("third", ReadFileBytes(third));
    EXPECT_TRUE(IsFolder(folder));

    // Onto itself: nothing is lost.
    try {
        System().MoveFile(URIOf(third), URIOf(third), true);
    } catch (const CFileError&) {
    }
    EXPECT_EQ("third", ReadFileBytes(third));
}

TEST_F(SystemFiles, CopyFileKeepsTheSource)
{
    const std::wstring source = Make(L"source.txt", "new");
    const std::wstring destination = Make(L"destination.txt", "old");
    EXPECT_THROW(System().CopyFile(URIOf(source), URIOf(destination), false), CFileError);
    EXPECT_EQ("old", ReadFileBytes(destination));
    System().CopyFile(URIOf(source), URIOf(destination), true);
    EXPECT_EQ("new", ReadFileBytes(destination));
    EXPECT_EQ("new", ReadFileBytes(source));
    try {
        System().CopyFile(URIOf(source), URIOf(source), true);
    } catch (const CFileError&) {
    }
    EXPECT_EQ("new", ReadFileBytes(source));
    EXPECT_THROW(System().CopyFile(URIOf(Path(L"missing.txt")), URIOf(Path(L"copy.txt")), true), CFileError);
    EXPECT_FALSE(Exists(Path(L"copy.txt")));
}

TEST_F(SystemFiles, MoveAndCopyRefuseMissingPaths)
{
    const std::wstring file = Make(L"file.txt", "x");
    const P<IURI> web = CURI::Create(String("http"), String("/"), String("example.com"));
    EXPECT_THROW(System().MoveFile(URIOf(file), web, true), CInvalidArgError);
    EXPECT_THROW(System().CopyFile(web, URIOf(file), true), CInvalidArgError);
    EXPECT_THROW(System().MoveFolder(URIOf(file), P<IURI>(), true), CInvalidArgError);
    EXPECT_EQ("x", ReadFileBytes(file));
}

TEST_F(SystemFiles, FolderMovedOntoItsParentKeepsTheSource)
{
    const std::wstring parent = MakeFolder(L"parent");
    const std::wstring child = MakeFolder(L"parent\\child");
    ASSERT_TRUE(WriteFileBytes(child + L"keep.txt", "keep"));
    ASSERT_TRUE(WriteFileBytes(parent + L"sibling.txt", "sibling"));
    EXPECT_THROW(System().MoveFolder(URIOf(child), URIOf(parent), true), CFileError);
    EXPECT_THROW(System().MoveFolder(URIOf(parent), URIOf(child + L"inner\\"), true), CFileError);
    EXPECT_THROW(System().MoveFolder(URIOf(parent), URIOf(parent), true), CFileError);
    EXPECT_EQ("keep", ReadFileBytes(child + L"keep.txt"));
    EXPECT_EQ("sibling", ReadFileBytes(parent + L"sibling.txt"));
}

TEST_F(SystemFiles, FolderMoveReplacesTheOldDestinationOnlyOnSuccess)
{
    const std::wstring source = MakeFolder(L"source");
    ASSERT_TRUE(WriteFileBytes(source + L"new.txt", "new"));
    const std::wstring destination = MakeFolder(L"destination");
    ASSERT_TRUE(WriteFileBytes(destination + L"old.txt", "old"));

    EXPECT_THROW(System().MoveFolder(URIOf(source), URIOf(destination), false), CFileError);
    EXPECT_EQ("old", ReadFileBytes(destination + L"old.txt"));

    // A failing move (the source is gone) brings the old destination back.
    EXPECT_THROW(System().MoveFolder(URIOf(Path(L"missing\\")), URIOf(destination), true), CFileError);
    EXPECT_EQ("old", ReadFileBytes(destination + L"old.txt"));
    EXPECT_EQ((std::set<std::wstring>{L"destination", L"source"}), NamesIn(m_folder.Path()));

    System().MoveFolder(URIOf(source), URIOf(destination), true);
    EXPECT_FALSE(Exists(source));
    EXPECT_EQ("new", ReadFileBytes(destination + L"new.txt"));
    EXPECT_FALSE(Exists(destination + L"old.txt"));
    // Nothing of the old destination is left beside it.
    EXPECT_EQ(std::set<std::wstring>{L"destination"}, NamesIn(m_folder.Path()));

    // A file in the folder's place is replaced the same way.
    const std::wstring file = Make(L"file", "file");
    System().MoveFolder(URIOf(destination), URIOf(file + L"\\"), true);
    EXPECT_EQ("new", ReadFileBytes(file + L"\\new.txt"));
    EXPECT_EQ(std::set<std::wstring>{L"file"}, NamesIn(m_folder.Path()));
}

TEST_F(SystemFiles, DeleteFileAndFolder)
{
    const std::wstring readOnly = Make(L"read-only.txt", "x");
    ASSERT_TRUE(::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(System().DeleteFile(URIOf(readOnly)));
    EXPECT_FALSE(Exists(readOnly));
    EXPECT_FALSE(System().DeleteFile(URIOf(readOnly)));
    EXPECT_FALSE(System().DeleteFile(URIOf(Path(L"no-folder\\x.txt"))));
    EXPECT_FALSE(System().DeleteFile(CURI::Create(String("http"), String("/x.txt"), String("example.com"))));

    // A file that cannot be deleted keeps its read-only attribute.
    const std::wstring held = Make(L"held.txt", "x");
    ASSERT_TRUE(::SetFileAttributesW(held.c_str(), FILE_ATTRIBUTE_READONLY));
    {
        const FileHandle handle = HoldOpen(held);
        ASSERT_NE(INVALID_HANDLE_VALUE, handle.get());
        EXPECT_THROW(System().DeleteFile(URIOf(held)), CError);
    }
    EXPECT_NE(0u, ::GetFileAttributesW(held.c_str()) & FILE_ATTRIBUTE_READONLY);

    const std::wstring folder = MakeFolder(L"folder");
    ASSERT_TRUE(WriteFileBytes(folder + L"x.txt", "x"));
    EXPECT_THROW(System().DeleteFolder(URIOf(folder)), CError);
    ASSERT_TRUE(::DeleteFileW((folder + L"x.txt").c_str()));
    EXPECT_TRUE(System().DeleteFolder(URIOf(folder)));
    EXPECT_FALSE(System().DeleteFolder(URIOf(folder)));
}

// Every file below the folder with its bytes, and every folder as
// "<folder>", read through the long form, which names items exactly as
// they are written ("keep.txt." too).
using testing_support::TreeContents;

// URIs that would reach the system as another item than their segments
// name. Every operation that acts on a file refuses them with an error that
// names the URI by its text, and touches nothing; the existence tests answer
// that no such file or folder is there.
class RefusedFileURIs : public SystemFiles
{
protected:
    void SetUp() override
    {
        m_victim = Make(L"victim.txt", "victim");
        m_sub = MakeFolder(L"sub");
    }

    // Items of names the system trims in short paths are removed through the
    // long form.
    void TearDown() override { testing_support::RemoveFolderTree(L"\\\\?\\" + m_folder.Path()); }

    // A file URI of the folder's own decoded path and the code points after it.
    P<IURI> UnderFolder(const std::u32string& tail) const
    {
        std::u32string path;
        for (const wchar_t c : URIPathOf(m_folder.Path()))
            path.push_back(static_cast<char32_t>(c));
        path += tail;
        return CURI::Create(String("file"), MakeUTF32String(reinterpret_cast<const unsigned int*>(path.data()),
                                                            static_cast<int>(path.size())),
                            FromWideText(L""));
    }

    // A file or a folder of exactly this name, made through the long form.
    void MakeLiteral(const std::wstring& name, const char* bytes)
    {
        const std::wstring path = L"\\\\?\\" + m_folder.Path() + name;
        if (bytes == nullptr)
            ASSERT_TRUE(::CreateDirectoryW(path.c_str(), nullptr)) << testing_support::WideToUtf8(name);
        else
            ASSERT_TRUE(WriteFileBytes(path, bytes)) << testing_support::WideToUtf8(name);
    }

    TreeContents Contents() const
    {
        return testing_support::ListFolderTree(m_folder.Path());
    }

    void ExpectRefusedEverywhere(const P<IURI>& uri)
    {
        const P<IURI> other = URIOf(Path(L"other.txt"));
        using Operation = std::function<void(const P<IURI>&)>;
        const std::pair<const char*, Operation> operations[] = {
            { "DeleteFile", [](const P<IURI>& uri) { System().DeleteFile(uri); } },
            { "RecycleFile", [](const P<IURI>& uri) { System().RecycleFile(uri); } },
            { "DeleteFolder", [](const P<IURI>& uri) { System().DeleteFolder(uri); } },
            { "DeleteFolderTree", [](const P<IURI>& uri) { System().DeleteFolderTree(uri); } },
            { "RecycleFolder", [](const P<IURI>& uri) { System().RecycleFolder(uri); } },
            { "MoveFile from", [&](const P<IURI>& uri) { System().MoveFile(uri, other, true); } },
            { "MoveFile onto", [&](const P<IURI>& uri) { System().MoveFile(other, uri, true); } },
            { "CopyFile from", [&](const P<IURI>& uri) { System().CopyFile(uri, other, true); } },
            { "CopyFile onto", [&](const P<IURI>& uri) { System().CopyFile(other, uri, true); } },
            { "CopyFile onto, not overwriting", [&](const P<IURI>& uri) { System().CopyFile(other, uri, false); } },
            { "MoveFolder from", [&](const P<IURI>& uri) { System().MoveFolder(uri, URIOf(Path(L"moved\\")), true); } },
            { "MoveFolder onto", [&](const P<IURI>& uri) { System().MoveFolder(URIOf(Path(L"other\\")), uri, true); } },
            { "CreateFolder", [](const P<IURI>& uri) { System().CreateFolder(uri, false); } },
            { "GetFileSize", [](const P<IURI>& uri) { System().GetFileSize(uri); } },
        };
        const std::wstring text = ToWideText(uri->ToString());
        // The URI's text, shortened for the messages of very long ones.
        const std::string shown = testing_support::WideToUtf8(text.substr(0, 300));
        ASSERT_TRUE(WriteFileBytes(Path(L"other.txt"), "other"));
        ::CreateDirectoryW(Path(L"other").c_str(), nullptr);
        const TreeContents before = Contents();
        EXPECT_FALSE(System().FileExists(uri)) << shown;
        EXPECT_FALSE(System().FolderExists(uri)) << shown;
        for (const auto& operation : operations) {
            ASSERT_TRUE(WriteFileBytes(Path(L"other.txt"), "other"));
            ::CreateDirectoryW(Path(L"other").c_str(), nullptr);
            try {
                operation.second(uri);
                ADD_FAILURE() << operation.first << " " << shown;
            } catch (const CFileError& error) {
                EXPECT_NE(std::wstring::npos, DescriptionOf(error).find(text)) << operation.first << " " << shown;
            } catch (const CError& error) {
                ADD_FAILURE() << operation.first << " " << shown << ": " << DescriptionOf(error);
            }
            EXPECT_EQ(before, Contents()) << operation.first << " " << shown;
        }
    }

    std::wstring m_victim;
    std::wstring m_sub;
};

// A decoded "%00" ends the name early and a "%5C" splits a segment in two.
TEST_F(RefusedFileURIs, DecodedNulOrBackslash)
{
    for (const P<IURI>& uri : { UnderFolder(std::u32string(U"victim.txt\0.bak", 15)), UnderFolder(U"sub/..\\victim.txt"),
                                UnderFolder(U"sub/..\\sub/") }) {
        ExpectRefusedEverywhere(uri);
    }
    // A backslash in a unique name's prefix would put the file elsewhere.
    try {
        System().CreateUniqueFile(URIOf(m_sub), FromWideText(L"x\\..\\"), String(""));
        ADD_FAILURE() << "no error";
    } catch (const CError& error) {
        EXPECT_EQ(0u, DescriptionOf(error).find(L"Error creating unique file name.")) << error.what();
    }
    EXPECT_EQ(std::set<std::wstring>{}, NamesIn(m_sub));
}

// A code point that UTF-16 cannot hold is lost on the way to the system:
// "sub/.<U+D800>./victim.txt" would become "sub/../victim.txt".
TEST_F(RefusedFileURIs, CodePointsOutsideUTF16)
{
    for (const char32_t codePoint : { 0xD800u, 0xDBFFu, 0xDC00u, 0xDFFFu, 0x110000u, 0x11005Cu, 0xFFFFFFFFu }) {
        SCOPED_TRACE(static_cast<unsigned>(codePoint));
        const std::u32string lost(1, codePoint);
        ExpectRefusedEverywhere(UnderFolder(U"sub/." + lost + U"./victim.txt"));
        ExpectRefusedEverywhere(UnderFolder(U"sub/." + lost + U"./"));
        ExpectRefusedEverywhere(UnderFolder(U"victim" + lost + U".txt"));
    }
}

// A native name with a lone surrogate gives a URI that keeps the unit, so it
// can never stand for the name without it.
TEST_F(RefusedFileURIs, NativeNameWithALoneSurrogate)
{
    const std::wstring spaced = MakeFolder(L"d x");
    ASSERT_TRUE(WriteFileBytes(spaced + L"victim.txt", "spaced"));
    for (const std::wstring& name : { std::wstring(L"victim\xD800.txt"), std::wstring(L"victim.txt\xDC00") }) {
        for (const std::wstring& folder : { spaced, m_folder.Path() }) {
            const P<IURI> uri = URIOf(folder + name);
            const std::wstring text = ToWideText(uri->ToString());
            EXPECT_FALSE(System().FileExists(uri)) << text;
            EXPECT_THROW(System().DeleteFile(uri), CFileError) << text;
            EXPECT_THROW(System().CopyFile(URIOf(m_victim), uri, true), CFileError) << text;
        }
    }
    EXPECT_EQ("spaced", ReadFileBytes(spaced + L"victim.txt"));
    EXPECT_EQ("victim", ReadFileBytes(m_victim));
    EXPECT_EQ((std::set<std::wstring>{ L"victim.txt" }), NamesIn(spaced));
}

// A segment of dots and spaces only is trimmed to nothing by the system and
// would name the folder that holds it; ".. " would even climb out of it.
TEST_F(RefusedFileURIs, SegmentsTrimmedToNothing)
{
    for (const std::u32string segment : { U"...", U"....", U".. ", U". .", U" ...", U" ", U"  ", U". " }) {
        SCOPED_TRACE(testing_support::WideToUtf8(std::wstring(segment.begin(), segment.end())));
        ExpectRefusedEverywhere(UnderFolder(U"sub/" + segment));
        ExpectRefusedEverywhere(UnderFolder(U"sub/" + segment + U"/"));
        ExpectRefusedEverywhere(UnderFolder(U"sub/" + segment + U"/victim.txt"));
        ExpectRefusedEverywhere(UnderFolder(segment + U"/victim.txt"));
    }
}

// Device names stand for the device in every folder: a copy onto "NUL.txt"
// reports success and writes nothing.
TEST_F(RefusedFileURIs, DeviceNames)
{
    for (const std::u32string name : { U"nul", U"NUL.txt", U"Aux", U"com1.txt", U"nul .txt", U"CON", U"prn.log",
                                       U"LPT9", U"conin$", U"CONOUT$.txt", U"nul.", U"aux. .txt", U"nul:x",
                                       U"COM\xB9" }) {
        SCOPED_TRACE(testing_support::WideToUtf8(std::wstring(name.begin(), name.end())));
        ExpectRefusedEverywhere(UnderFolder(name));
        ExpectRefusedEverywhere(UnderFolder(U"sub/" + name + U"/"));
        ExpectRefusedEverywhere(UnderFolder(U"sub/" + name + U"/victim.txt"));
    }
}

// A name ending in a dot or a space loses them in the short form and keeps
// them in the long one: it names "victim.txt" in a short path and a file of
// the literal name in a long one, and where both are there, one or the
// other. It is refused at every length, whichever of them is there.
TEST_F(RefusedFileURIs, NamesEndingInADotOrASpace)
{
    MakeLiteral(L"victim.txt.", "literal dot");
    MakeLiteral(L"sub.", nullptr);
    MakeLiteral(L"sub.\\inner.txt", "inner of sub.");
    MakeLiteral(L"sub ", nullptr);
    ASSERT_TRUE(WriteFileBytes(m_sub + L"inner.txt", "inner"));
    const std::u32string names[] = { U"victim.txt.", U"victim.txt ", U"victim.txt..", U"victim.txt. ", U"fresh.txt.",
                                     U"sub.", U"sub ", U"sub./", U"sub /", U"sub./inner.txt", U"sub /inner.txt",
                                     U"sub/inner.txt.", U"sub. /inner.txt" };
    for (const std::u32string& name : names) {
        SCOPED_TRACE(testing_support::WideToUtf8(std::wstring(name.begin(), name.end())));
        ExpectRefusedEverywhere(UnderFolder(name));
    }
    // The URI of the long form keeps the name as it is written.
    ExpectRefusedEverywhere(URIOf(L"\\\\?\\" + Path(L"victim.txt.")));
    ExpectRefusedEverywhere(URIOf(L"\\\\?\\" + Path(L"sub.\\")));
}

// A tree may hold names that no URI may give (made by archives and other
// systems): deleting the tree removes exactly its own items, each by the name
// it is listed under, and leaves the items beside the tree as they were,
// also those whose names differ from the tree's only by a closing dot or
// space. The system's reading of a folder's own path may drop its closing
// dots and spaces (Wine's does) while the paths of the items in it keep
// them: a folder whose name ends in a space is no other folder.
TEST_F(RefusedFileURIs, ATreeHoldingNamesEndingInADotOrASpaceIsDeletedWhole)
{
    struct Item
    {
        const wchar_t* name;
        const char* bytes; // null for a folder
    };
    struct Tree
    {
        const char* what;
        std::vector<Item> items;
    };
    const Tree trees[] = {
        { "names ending in a dot or a space",
          { { L"tree\\keep.txt.", "dot" }, { L"tree\\keep.txt ", "space" }, { L"tree\\sub.", nullptr },
            { L"tree\\sub.\\inner.txt", "in" }, { L"tree\\sub ", nullptr } } },
        { "a file in a folder ending in a space",
          { { L"tree\\sub ", nullptr }, { L"tree\\sub \\inner.txt", "in" } } },
        { "a folder ending in a space in one ending in a dot",
          { { L"tree\\sub.", nullptr }, { L"tree\\sub.\\sub ", nullptr }, { L"tree\\sub.\\sub \\inner.txt", "in" } } },
        { "files ending in a space or a dot in a folder ending in a space",
          { { L"tree\\sub ", nullptr }, { L"tree\\sub \\x ", "space" }, { L"tree\\sub \\x.", "dot" },
            { L"tree\\sub \\x", "plain" } } },
        { "folders ending in dots and spaces in depth",
          { { L"tree\\sub ", nullptr }, { L"tree\\sub \\in.", nullptr }, { L"tree\\sub \\in.\\deep ", nullptr },
            { L"tree\\sub \\in.\\deep \\bottom.txt ", "bottom" }, { L"tree\\sub \\in ", nullptr },
            { L"tree\\sub \\in \\inner.txt", "in" } } },
        { "folders ending in several dots and spaces",
          { { L"tree\\sub  ", nullptr }, { L"tree\\sub  \\a.txt", "a" }, { L"tree\\sub. ", nullptr },
            { L"tree\\sub. \\b.txt", "b" }, { L"tree\\sub ..", nullptr }, { L"tree\\sub ..\\c.txt", "c" } } },
    };
    const Item plainItems[] = { { L"tree\\keep.txt", "plain" }, { L"tree\\sub", nullptr },
                                { L"tree\\sub\\inner.txt", "plain inner" } };
    // Beside the tree: folders whose names the system may read as the tree's.
    for (const wchar_t* namesake : { L"tree.", L"tree " }) {
        MakeLiteral(namesake, nullptr);
        MakeLiteral(namesake + std::wstring(L"\\inner.txt"), "beside");
        MakeLiteral(namesake + std::wstring(L"\\sub"), nullptr);
        MakeLiteral(namesake + std::wstring(L"\\sub\\inner.txt"), "beside");
    }
    const TreeContents beside = Contents();
    for (const Tree& tree : trees) {
        for (const bool withPlainNames : { false, true }) {
            SCOPED_TRACE(std::string(tree.what) + (withPlainNames ? ", beside keep.txt and sub\\inner.txt" : ""));
            MakeLiteral(L"tree", nullptr);
            for (const Item& item : tree.items)
                MakeLiteral(item.name, item.bytes);
            if (withPlainNames) {
                for (const Item& item : plainItems)
                    MakeLiteral(item.name, item.bytes);
            }
            try {
                EXPECT_TRUE(System().DeleteFolderTree(URIOf(Path(L"tree\\"))));
            } catch (const CError& error) {
                ADD_FAILURE() << error.what();
            }
            EXPECT_EQ(beside, Contents());
            testing_support::RemoveFolderTree(L"\\\\?\\" + Path(L"tree\\"));
        }
    }
}

// In a folder of 300 characters the same URIs would name the literal items.
TEST_F(RefusedFileURIs, NamesEndingInADotOrASpaceInALongPath)
{
    const std::wstring deep = std::wstring(150, L'd') + L"\\" + std::wstring(150, L'e') + L"\\";
    MakeLiteral(deep.substr(0, 151), nullptr);
    MakeLiteral(deep, nullptr);
    MakeLiteral(deep + L"victim.txt", "deep victim");
    MakeLiteral(deep + L"sub", nullptr);
    MakeLiteral(deep + L"sub.", nullptr);
    ASSERT_GT(Path(deep).size(), 300u);
    std::u32string tail(deep.begin(), deep.end());
    for (char32_t& c : tail)
        c = c == U'\\' ? U'/' : c;
    for (const std::u32string name : { U"victim.txt.", U"victim.txt ", U"fresh.txt.", U"sub./", U"sub /", U"sub." }) {
        SCOPED_TRACE(testing_support::WideToUtf8(std::wstring(name.begin(), name.end())));
        ExpectRefusedEverywhere(UnderFolder(tail + name));
    }
}

// A colon after the drive names a stream of another item ("victim.txt::$DATA"
// is victim.txt's own data, "sub::$INDEX_ALLOCATION/x" is sub/x), or a file
// whose name no file may have.
TEST_F(RefusedFileURIs, ColonsPastTheDrive)
{
    ASSERT_TRUE(WriteFileBytes(m_sub + L"x.txt", "x"));
    const std::u32string tails[] = { U"victim.txt::$DATA", U"victim.txt:s", U"victim.txt:s:$DATA", U"fresh.txt:s",
                                     U"sub::$INDEX_ALLOCATION/x.txt", U"sub:$I30:$INDEX_ALLOCATION/x.txt",
                                     U"sub/D:/x.txt", U"sub/D:x.txt", U"sub:/", U":victim.txt" };
    for (const std::u32string& tail : tails) {
        SCOPED_TRACE(testing_support::WideToUtf8(std::wstring(tail.begin(), tail.end())));
        ExpectRefusedEverywhere(UnderFolder(tail));
    }
    // Relative to the drive's current folder ("C:victim.txt::$DATA") and to
    // the current folder ("victim.txt:s").
    const CurrentFolder here(m_folder.Path());
    const std::wstring drive = m_folder.Path().substr(0, 2);
    ExpectRefusedEverywhere(FileURI(L"/" + drive + L"victim.txt::$DATA"));
    ExpectRefusedEverywhere(FileURI(drive + L"sub::$INDEX_ALLOCATION/x.txt"));
    ExpectRefusedEverywhere(CURI::Create(String(null), String("victim.txt:s")));
    ExpectRefusedEverywhere(CURI::Create(String(null), String("sub/D:/x.txt")));
}

// A host of "." or "?", or a path beginning "//./", "//?/" or "/??/", leads
// into the system's device namespace: volumes, disks, pipes, and a second
// name for every file.
TEST_F(RefusedFileURIs, TheDeviceNamespace)
{
    ASSERT_TRUE(WriteFileBytes(m_sub + L"inner.txt", "inner"));
    const std::wstring victim = URIPathOf(m_victim).substr(1);
    const P<IURI> uris[] = {
        FileURI(L"//./" + victim),
        FileURI(L"//?/" + victim),
        FileURI(L"/?\?/" + victim),
        FileURI(L"////./" + victim),
        FileURI(L"//./GLOBALROOT/Device/Null"),
        FileURI(L"//./GLOBALROOT/?\?/" + victim),
        CURI::Create(String("file"), FromWideText(L"/" + victim), String(".")),
        URIOf(L"\\\\.\\GLOBALROOT\\Device\\Null"),
        URIOf(L"\\\\?\\GLOBALROOT\\??\\" + m_victim),
    };
    for (const P<IURI>& uri : uris)
        ExpectRefusedEverywhere(uri);
    // "\\?\sub\inner.txt" is no relative path: it names no file.
    const CurrentFolder here(m_folder.Path());
    ExpectRefusedEverywhere(URIOf(L"\\\\?\\sub\\inner.txt"));
    ExpectRefusedEverywhere(URIOf(L"\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\victim.txt"));
}

// Volumes and disks are never reached, not even by the existence tests.
TEST_F(RefusedFileURIs, VolumesAndDisksAreNoFiles)
{
    const std::wstring drive = m_folder.Path().substr(0, 2);
    const P<IURI> uris[] = {
        CURI::Create(String("file"), FromWideText(L"/" + drive), String(".")),
        CURI::Create(String("file"), String("/PhysicalDrive0"), String(".")),
        FileURI(L"//./" + drive),
        FileURI(L"//./PhysicalDrive0"),
        FileURI(L"//?/" + drive),
        FileURI(L"/?\?/" + drive),
        URIOf(L"\\\\.\\" + drive),
        URIOf(L"\\\\?\\" + drive),
        URIOf(L"\\\\.\\PhysicalDrive0"),
    };
    for (const P<IURI>& uri : uris) {
        const std::wstring text = ToWideText(uri->ToString());
        EXPECT_FALSE(System().FileExists(uri)) << text;
        EXPECT_FALSE(System().FolderExists(uri)) << text;
        EXPECT_THROW(System().GetFileSize(uri), CFileError) << text;
        EXPECT_THROW(System().CopyFile(uri, URIOf(Path(L"copy.bin")), false), CFileError) << text;
    }
    EXPECT_FALSE(Exists(Path(L"copy.bin")));
}

// A named pipe of this process: no call connects to it, and no byte reaches it.
TEST_F(RefusedFileURIs, ANamedPipeIsNoFile)
{
    const std::wstring name = L"vemo-test-pipe-" + std::to_wstring(::GetCurrentProcessId());
    const FileHandle pipe(::CreateNamedPipeW((L"\\\\.\\pipe\\" + name).c_str(), PIPE_ACCESS_INBOUND,
                                             PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_NOWAIT, 1, 4096, 4096, 0,
                                             nullptr));
    ASSERT_NE(INVALID_HANDLE_VALUE, pipe.get());
    const P<IURI> uris[] = {
        CURI::Create(String("file"), FromWideText(L"/pipe/" + name), String(".")),
        FileURI(L"//./pipe/" + name),
        URIOf(L"\\\\.\\pipe\\" + name),
        URIOf(L"\\\\?\\pipe\\" + name),
    };
    for (const P<IURI>& uri : uris) {
        const std::wstring text = ToWideText(uri->ToString());
        EXPECT_FALSE(System().FileExists(uri)) << text;
        EXPECT_THROW(System().CopyFile(URIOf(m_victim), uri, false), CFileError) << text;
        EXPECT_THROW(System().CopyFile(URIOf(m_victim), uri, true), CFileError) << text;
        // No client has come: the pipe still listens.
        EXPECT_FALSE(::ConnectNamedPipe(pipe.get(), nullptr)) << text;
        EXPECT_EQ(static_cast<DWORD>(ERROR_PIPE_LISTENING), ::GetLastError()) << text;
    }
    EXPECT_EQ("victim", ReadFileBytes(m_victim));
}

namespace {

// A file URI of the decoded path followed by "/" and enough characters that
// its native path, "\\?\" and all, is the given number of UTF-16 units long.
P<IURI> URIOfLength(const std::wstring& path, std::size_t units)
{
    const std::size_t native = 4 + path.size() + 1;
    std::wstring tail(units - native, L'x');
    // Segments of at most 200 characters, as the system's names are.
    for (std::size_t at = 200; at < tail.size(); at += 201)
        tail[at] = L'/';
    return FileURI(URIPathOf(path) + L"/" + tail);
}

} // namespace

// The system counts a path's bytes in 16 bits: a path longer than 32,767
// units reaches it cut short, at the item that the count wraps to.
TEST_F(RefusedFileURIs, PathsLongerThanTheSystemTakes)
{
    ASSERT_TRUE(WriteFileBytes(m_sub + L"inner.txt", "inner"));
    for (const std::wstring& canary : { m_victim, m_sub.substr(0, m_sub.size() - 1), m_sub + L"inner.txt" }) {
        const std::size_t wraps = 4 + canary.size();
        for (const std::size_t units : { 32768 + wraps, 65536 + wraps, std::size_t(32768), std::size_t(65535),
                                         std::size_t(65536), std::size_t(65537), std::size_t(98304) + wraps }) {
            SCOPED_TRACE(std::to_string(units) + " units after " + testing_support::WideToUtf8(canary));
            const P<IURI> uri = URIOfLength(canary, units);
            ASSERT_EQ(units, ToWideText(System().PathFromURI(uri, false)).size());
            ExpectRefusedEverywhere(uri);
        }
    }
    // The longest path the system takes is no refusal: the system finds nothing there.
    const P<IURI> longest = URIOfLength(m_victim, 32767);
    EXPECT_FALSE(System().FileExists(longest));
    EXPECT_THROW(System().GetFileSize(longest), CFileNotFoundError);
    EXPECT_EQ("victim", ReadFileBytes(m_victim));
}

// A URI handed over by another implementation of IURI that decodes every
// escape of its path: its text shows one name inside sub, its decoded path
// climbs out to victim.txt, to canarydir or to the folder itself. As it is,
// and copied into a CURI, every operation refuses it and every item stays.
TEST_F(RefusedFileURIs, PathsDecodedToOtherSegmentsThanTheirText)
{
    MakeFolder(L"canarydir");
    Make(L"canarydir\\inner.txt", "inner");
    const P<IURI> folder = URIOf(m_folder.Path());
    ASSERT_EQ(L'/', ToWideText(folder->GetEscapedPath()).back());
    const wchar_t* const tails[] = {
        L"sub/a%2F..%2F..%2Fvictim.txt", L"sub/a%2f..%2f..%2fvictim.txt", L"sub%2F..%2Fvictim.txt",
        L"sub/%2E%2E/victim.txt",        L"sub/%2e/..%2Fvictim.txt",      L"sub/sub%2F..%2F..%2Fcanarydir/",
        L"sub/sub%2F..%2F..%2F",         L"sub/%2E%2e/",                  L"sub/x%2F%2E%2E%2F%2E%2E%2Fcanarydir",
    };
    for (const wchar_t* tail : tails) {
        const P<IURI> handedOver = NewObject<testing_support::CPartsWithEscapedPath>(
            *folder, folder->GetEscapedPath() + FromWideText(tail));
        ASSERT_NE(std::wstring::npos, ToWideText(handedOver->GetPath()).find(L".."));
        ExpectRefusedEverywhere(handedOver);
        ExpectRefusedEverywhere(NewObject<CURI>(static_cast<const IURI&>(*handedOver)));
    }
    // The same escapes in a CURI's own path are characters of one name.
    const P<IURI> own = CURI::Create(String("file"), folder->GetPath() + "sub/a%2F..%2F..%2Fvictim.txt", FromWideText(L""));
    EXPECT_FALSE(IsMisleadingFileURI(*own));
    EXPECT_FALSE(System().FileExists(own));
}

// Names near the refused ones are ordinary names, in short paths and long
// ones. Windows's short-path spellings of a name ("keep.txt.", "keep.txt ")
// are refused: in a long path they name another file.
TEST_F(SystemFiles, NamesNearTheRefusedOnesWork)
{
    const wchar_t* const names[] = { L"a%b.txt", L"a#b.txt", L"a b.txt", L"M\u00fcller.txt", L"com10.txt",
                                     L"lpt0", L"console.txt", L"auxiliary", L"nul_x.txt", L"xnul", L".nul",
                                     L"...txt", L"a..b", L". a", L"con-d.txt", L"COM\u00b4", L"v1.2.3",
                                     L"a. b", L"x .txt", L"%41", L"#x", L"\u00e9t\u00e9 .d", L"a.b.c.d" };
    const std::wstring deep = MakeFolder(std::wstring(150, L'd')) + std::wstring(150, L'e') + L"\\";
    ASSERT_NO_THROW(System().CreateFolder(URIOf(deep), true));
    // The second file of each name lies in a path of more than 300 characters.
    for (const std::wstring name : names) {
        for (const std::wstring& file : { Path(name), deep + name }) {
            const P<IURI> uri = URIOf(file);
            const std::wstring text = ToWideText(uri->ToString());
            ASSERT_NO_THROW(System().CopyFile(URIOf(Make(L"source.txt", "data")), uri, false)) << text;
            EXPECT_EQ("data", ReadFileBytes(L"\\\\?\\" + file)) << text;
            EXPECT_TRUE(System().FileExists(uri)) << text;
            EXPECT_EQ(4u, System().GetFileSize(uri)) << text;
            EXPECT_TRUE(System().DeleteFile(uri)) << text;
            EXPECT_FALSE(Exists(L"\\\\?\\" + file)) << text;
            const P<IURI> folder = URIOf(file + L"\\");
            ASSERT_NO_THROW(System().CreateFolder(folder, true)) << text;
            EXPECT_TRUE(System().FolderExists(folder)) << text;
            EXPECT_TRUE(System().DeleteFolder(folder)) << text;
        }
    }
    const std::wstring keep = Make(L"keep.txt", "keep");
    for (const wchar_t* spelling : { L"keep.txt.", L"keep.txt " }) {
        EXPECT_FALSE(System().FileExists(URIOf(Path(spelling)))) << spelling;
        EXPECT_THROW(System().DeleteFile(URIOf(Path(spelling))), CFileError) << spelling;
    }
    EXPECT_EQ("keep", ReadFileBytes(keep));
    EXPECT_EQ((std::set<std::wstring>{ L"keep.txt", L"source.txt", std::wstring(150, L'd') }), NamesIn(m_folder.Path()));
}

TEST_F(SystemFiles, SymbolicLinkTargetsSurviveARecursiveDelete)
{
    const LinkTargets targets;
    const std::wstring& targetFolder = targets.folder;
    const std::wstring& targetFile = targets.file;

    struct Case { const wchar_t* tree; const wchar_t* link; const std::wstring& target; bool toFolder; };
    const Case cases[] = {
        {L"folder-tree", L"link", targetFolder, true},
        {L"file-tree", L"link.txt", targetFile, false},
    };
    for (const Case& c : cases) {
        const std::wstring tree = MakeFolder(c.tree);
        ASSERT_TRUE(WriteFileBytes(tree + L"own.txt", "own"));
        const SymbolicLink link(tree + c.link, c.target, c.toFolder);
        if (!link.Made())
            GTEST_SKIP() << "no symbolic links on this system";
        try {
            EXPECT_TRUE(System().DeleteFolderTree(URIOf(tree))) << c.tree;
            EXPECT_FALSE(Exists(tree)) << c.tree;
        } catch (const CError& error) {
            // A system that cannot remove a link itself reports it and leaves it.
            EXPECT_NE(std::string::npos, std::string(error.what()).find("link")) << error.what();
        }
        EXPECT_EQ("keep", ReadFileBytes(targetFolder + L"\\keep.txt")) << c.tree;
        EXPECT_EQ("file", ReadFileBytes(targetFile)) << c.tree;
    }
}

// What a link points to is never touched by a deletion: the link goes as a
// link, or, where the system reaches only what it points to (Wine follows
// its host's links whatever the flags ask, and removing a link as a folder
// there removes the empty folder it points to), the link stays and the error
// names it. A call answers true only when the named item has left its place.
TEST_F(SystemFiles, DeletionsRemoveALinkAloneOrNameIt)
{
    TempFolder outside;
    const std::wstring empty = outside / L"empty";
    ASSERT_TRUE(::CreateDirectoryW(empty.c_str(), nullptr));
    const std::wstring full = outside / L"full";
    ASSERT_TRUE(::CreateDirectoryW(full.c_str(), nullptr));
    ASSERT_TRUE(WriteFileBytes(full + L"\\keep.txt", "keep"));
    const std::wstring file = outside / L"file.txt";
    ASSERT_TRUE(WriteFileBytes(file, "file"));
    const std::set<std::wstring> outsideNames{L"empty", L"full", L"file.txt"};

    enum Call { kTreeHoldingIt, kTreeOfIt, kFolderOfIt };
    struct Case { const char* what; const std::wstring& target; bool toFolder; Call call; };
    const Case cases[] = {
        {"a tree holding a link to an empty folder", empty, true, kTreeHoldingIt},
        {"a tree holding a link to a full folder", full, true, kTreeHoldingIt},
        {"a tree holding a link to a file", file, false, kTreeHoldingIt},
        {"the tree of a link to an empty folder", empty, true, kTreeOfIt},
        {"the tree of a link to a full folder", full, true, kTreeOfIt},
        {"the folder of a link to an empty folder", empty, true, kFolderOfIt},
        {"the folder of a link to a full folder", full, true, kFolderOfIt},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::wstring tree = MakeFolder(L"tree" + std::to_wstring(++index));
        ASSERT_TRUE(WriteFileBytes(tree + L"own.txt", "own"));
        const std::wstring linkFolder = c.call == kTreeHoldingIt ? tree : m_folder.Path();
        const std::wstring linkName = L"link" + std::to_wstring(index);
        const std::wstring link = linkFolder + linkName;
        const SymbolicLink made(link, c.target, c.toFolder);
        if (!made.Made())
            GTEST_SKIP() << "no symbolic links on this system";
        try {
            bool deleted = false;
            if (c.call == kTreeHoldingIt)
                deleted = System().DeleteFolderTree(URIOf(tree));
            else if (c.call == kTreeOfIt)
                deleted = System().DeleteFolderTree(URIOf(link + L"\\"));
            else
                deleted = System().DeleteFolder(URIOf(link + L"\\"));
            // The link went alone.
            EXPECT_TRUE(deleted) << c.what;
            EXPECT_EQ(0u, NamesIn(linkFolder).count(linkName)) << c.what;
        } catch (const CError& error) {
            // The link stays, and the error names it.
            EXPECT_NE(std::wstring::npos, DescriptionOf(error).find(link)) << c.what << ": " << error.what();
            EXPECT_EQ(1u, NamesIn(linkFolder).count(linkName)) << c.what;
        }
        EXPECT_TRUE(IsFolder(empty)) << c.what;
        EXPECT_EQ("keep", ReadFileBytes(full + L"\\keep.txt")) << c.what;
        EXPECT_EQ("file", ReadFileBytes(file)) << c.what;
        EXPECT_EQ(outsideNames, NamesIn(outside.Path())) << c.what;
    }
}

TEST_F(SystemFiles, RecursiveDeleteRemovesTheWholeTree)
{
    const std::wstring tree = MakeFolder(L"tree");
    MakeFolder(L"tree\\a");
    MakeFolder(L"tree\\a\\b");
    ASSERT_TRUE(WriteFileBytes(tree + L"a\\b\\deep.txt", "x"));
    ASSERT_TRUE(WriteFileBytes(tree + L"top.txt", "x"));
    ASSERT_TRUE(::SetFileAttributesW((tree + L"a\\b\\deep.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    // Without its closing "/" the URI still names the folder.
    EXPECT_TRUE(System().DeleteFolderTree(URIOf(tree.substr(0, tree.size() - 1))));
    EXPECT_FALSE(Exists(tree));
    EXPECT_FALSE(System().DeleteFolderTree(URIOf(tree)));
    EXPECT_TRUE(Exists(m_folder.Path()));
}

// Paths below the tree grow past what the system takes in short form.
TEST_F(SystemFiles, RecursiveDeleteReachesBeyondTheShortPathLimit)
{
    const std::wstring tree = MakeFolder(L"deep");
    std::wstring path = L"\\\\?\\" + tree;
    const std::wstring segment(60, L'd');
    for (int level = 0; level < 6; ++level) {
        path += segment + L"\\";
        ASSERT_TRUE(::CreateDirectoryW(path.c_str(), nullptr)) << path;
    }
    ASSERT_TRUE(WriteFileBytes(path + L"bottom.txt", "x"));
    ASSERT_GT(path.size(), 300u);
    EXPECT_TRUE(System().DeleteFolderTree(URIOf(tree)));
    EXPECT_FALSE(Exists(tree));
}

// Every operation reaches files whose paths are longer than the system
// takes in short form.
TEST_F(SystemFiles, OperationsReachLongPaths)
{
    const std::wstring segment(70, L'p');
    const std::wstring deep = m_folder.Path() + segment + L"\\" + segment + L"\\" + segment + L"\\" + segment + L"\\";
    ASSERT_GT(deep.size(), 290u);
    const P<IURI> folder = URIOf(deep);
    System().CreateFolder(folder, true);
    EXPECT_TRUE(IsFolder(L"\\\\?\\" + deep));
    EXPECT_TRUE(System().FolderExists(folder));

    const P<IURI> file = System().CreateUniqueFile(folder, String("long"), String(".txt"));
    EXPECT_TRUE(System().FileExists(file));
    EXPECT_EQ(0u, System().GetFileSize(file));
    const P<IURI> copy = URIOf(deep + L"copy.txt");
    System().CopyFile(file, copy, false);
    const P<IURI> moved = URIOf(deep + L"moved.txt");
    System().MoveFile(copy, moved, false);
    EXPECT_FALSE(System().FileExists(copy));
    EXPECT_TRUE(System().DeleteFile(moved));
    EXPECT_FALSE(System().FileExists(moved));

    const P<IURI> sub = System().CreateUniqueFolder(folder, String("sub"), String(""));
    const P<IURI> renamed = URIOf(deep + L"renamed\\");
    System().MoveFolder(sub, renamed, false);
    EXPECT_TRUE(System().FolderExists(renamed));
    EXPECT_TRUE(System().DeleteFolder(renamed));
    EXPECT_TRUE(System().DeleteFolderTree(URIOf(m_folder.Path() + segment + L"\\")));
    EXPECT_EQ(std::set<std::wstring>(), NamesIn(m_folder.Path()));
}

TEST_F(SystemFiles, RecursiveDeleteRefusesRootsAndRelativePaths)
{
    const std::wstring keep = Make(L"keep.txt", "keep");
    const P<IURI> refused[] = {
        FileURI(L"/C:/"),
        CURI::Create(String("file"), String("/share/"), String("server")),
        CURI::Create(String(null), String("relative/")),
        FileURI(L"/dir/"),
        FileURI(L"/C:/x/../"),
    };
    for (const P<IURI>& uri : refused)
        EXPECT_THROW(System().DeleteFolderTree(uri), CError) << ToWideText(uri->ToString());
    EXPECT_FALSE(System().DeleteFolderTree(CURI::Create(String("http"), String("/"), String("example.com"))));
    EXPECT_EQ("keep", ReadFileBytes(keep));
}

TEST_F(SystemFiles, RecyclingRefusesPatternsAndRelativeNames)
{
    const std::wstring keep = Make(L"keep.txt", "keep");
    const std::wstring folder = MakeFolder(L"folder");
    const P<IURI> patterns[] = {
        URIOf(Path(L"*.txt")),
        URIOf(Path(L"kee?.txt")),
        CURI::Create(String(null), String("keep.txt")),
        FileURI(L"/keep.txt"),
    };
    wchar_t saved[MAX_PATH + 1] = {};
    ::GetCurrentDirectoryW(MAX_PATH + 1, saved);
    ASSERT_TRUE(::SetCurrentDirectoryW(m_folder.Path().c_str()));
    for (const P<IURI>& uri : patterns) {
        EXPECT_THROW(System().RecycleFile(uri), CError) << ToWideText(uri->ToString());
        EXPECT_THROW(System().RecycleFolder(uri), CError) << ToWideText(uri->ToString());
    }
    EXPECT_THROW(System().RecycleFolder(CURI::Create(String(null), String("folder/"))), CError);
    ::SetCurrentDirectoryW(saved);
    EXPECT_EQ("keep", ReadFileBytes(keep));
    EXPECT_TRUE(IsFolder(folder));
}

// Under Wine the recycle bin is the host's trash folder below Wine's home
// folder; empty elsewhere.
std::wstring HostTrashFolder()
{
    wchar_t home[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"WINEHOMEDIR", home, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::wstring();
    std::wstring folder(home);
    if (folder.compare(0, 4, L"\\??\\") == 0)
        folder.erase(0, 4);
    return folder + L"\\.local\\share\\Trash";
}

// Without the trash folder an item could only be deleted for good.
void MakeHostTrashFolder()
{
    const std::wstring trash = HostTrashFolder();
    if (trash.empty())
        return;
    for (std::size_t at = trash.find(L"\\.local"); at != std::wstring::npos; at = trash.find(L'\\', at + 1))
        ::CreateDirectoryW(trash.substr(0, at).c_str(), nullptr);
    for (const wchar_t* part : {L"", L"\\files", L"\\info"})
        ::CreateDirectoryW((trash + part).c_str(), nullptr);
}

// Takes an item that a test recycled out of the host's trash again.
void RemoveFromHostTrash(const std::wstring& name)
{
    const std::wstring trash = HostTrashFolder();
    if (trash.empty())
        return;
    const std::wstring item = trash + L"\\files\\" + name;
    if (IsFolder(item))
        testing_support::RemoveFolderTree(item);
    else
        ::DeleteFileW(item.c_str());
    ::DeleteFileW((trash + L"\\info\\" + name + L".trashinfo").c_str());
}

struct ComRelease
{
    void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface>
using ComPointer = std::unique_ptr<Interface, ComRelease>;

struct IdListFree
{
    void operator()(ITEMIDLIST* list) const { ::CoTaskMemFree(list); }
};
using IdList = std::unique_ptr<ITEMIDLIST, IdListFree>;

// COM on the calling thread while it lives.
class ComApartment
{
public:
    ComApartment() : m_joined(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment()
    {
        if (m_joined)
            ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool m_joined;
};

// The names of the items in the recycle bin, as the bin's shell folder lists
// them; the bin of every volume is one folder of the shell.
std::set<std::wstring> NamesInRecycleBin()
{
    const ComApartment com;
    std::set<std::wstring> names;
    IShellFolder* rawDesktop = nullptr;
    ITEMIDLIST* rawBin = nullptr;
    if (FAILED(::SHGetDesktopFolder(&rawDesktop)))
        return names;
    const ComPointer<IShellFolder> desktop(rawDesktop);
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_BITBUCKET, &rawBin)))
        return names;
    const IdList bin(rawBin);
    IShellFolder* rawFolder = nullptr;
    if (FAILED(desktop->BindToObject(bin.get(), nullptr, IID_IShellFolder, reinterpret_cast<void**>(&rawFolder))))
        return names;
    const ComPointer<IShellFolder> folder(rawFolder);
    IEnumIDList* rawItems = nullptr;
    if (folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, &rawItems) != S_OK)
        return names;
    const ComPointer<IEnumIDList> items(rawItems);
    ITEMIDLIST* rawItem = nullptr;
    while (items->Next(1, &rawItem, nullptr) == S_OK) {
        const IdList item(rawItem);
        STRRET name{};
        wchar_t text[MAX_PATH] = {};
        if (SUCCEEDED(folder->GetDisplayNameOf(item.get(), SHGDN_INFOLDER, &name))
            && SUCCEEDED(::StrRetToBufW(&name, item.get(), text, MAX_PATH)))
            names.insert(text);
    }
    return names;
}

// The bin is shared by every test process: each recycles names of its own.
std::wstring StampedName(const std::wstring& stem)
{
    return stem + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(::GetTickCount());
}

TEST_F(SystemFiles, RecyclingAFileTakesItAway)
{
    MakeHostTrashFolder();
    const std::wstring name = StampedName(L"recycled-") + L".txt";
    const std::wstring file = Make(name, "x");
    EXPECT_TRUE(System().RecycleFile(URIOf(file)));
    EXPECT_FALSE(Exists(file));
    EXPECT_FALSE(System().RecycleFile(URIOf(file)));
    RemoveFromHostTrash(name);
}

// What is recycled leaves its folder and shows in the bin. Names without an
// extension read the same whether or not the shell shows extensions.
TEST_F(SystemFiles, RecycledItemsAreFoundInTheBin)
{
    MakeHostTrashFolder();
    const std::wstring stamp = StampedName(L"");
    const std::wstring fileName = L"recycled-file-" + stamp;
    const std::wstring folderName = L"recycled-folder-" + stamp;
    const std::wstring file = Make(fileName, "file");
    const std::wstring folder = MakeFolder(folderName);
    ASSERT_TRUE(WriteFileBytes(folder + L"inside.txt", "inside"));

    EXPECT_TRUE(System().RecycleFile(URIOf(file)));
    EXPECT_TRUE(System().RecycleFolder(URIOf(folder)));
    EXPECT_EQ(std::set<std::wstring>(), NamesIn(m_folder.Path()));
    // Other test processes put items in the bin and take them out meanwhile;
    // a listing that met one of them half gone is read again.
    std::set<std::wstring> inBin = NamesInRecycleBin();
    for (int reading = 1; reading < 5 && (inBin.count(fileName) == 0 || inBin.count(folderName) == 0); ++reading)
        inBin = NamesInRecycleBin();
    EXPECT_EQ(1u, inBin.count(fileName));
    EXPECT_EQ(1u, inBin.count(folderName));
    RemoveFromHostTrash(fileName);
    RemoveFromHostTrash(folderName);
}

// A link to a folder goes to the bin as a link, or, where the shell would
// put the folder it points to there instead (under Wine), stays with an
// error naming it; what it points to stays where it is.
TEST_F(SystemFiles, RecyclingALinkNeverTakesWhatItPointsTo)
{
    MakeHostTrashFolder();
    TempFolder outside;
    const std::wstring stamp = StampedName(L"");
    for (const bool full : { false, true }) {
        const std::wstring targetName = std::wstring(full ? L"full-" : L"empty-") + stamp;
        const std::wstring target = outside / targetName;
        ASSERT_TRUE(::CreateDirectoryW(target.c_str(), nullptr));
        if (full) {
            ASSERT_TRUE(WriteFileBytes(target + L"\\keep.txt", "keep"));
        }
        const std::wstring linkName = L"link-" + targetName;
        const std::wstring link = Path(linkName);
        const SymbolicLink made(link, target, true);
        if (!made.Made())
            GTEST_SKIP() << "no symbolic links on this system";
        try {
            EXPECT_TRUE(System().RecycleFolder(URIOf(link + L"\\")));
            EXPECT_EQ(std::set<std::wstring>{}, NamesIn(m_folder.Path()));
        } catch (const CError& error) {
            EXPECT_NE(std::wstring::npos, DescriptionOf(error).find(link)) << error.what();
            EXPECT_EQ(std::set<std::wstring>{linkName}, NamesIn(m_folder.Path()));
        }
        EXPECT_TRUE(IsFolder(target));
        if (full) {
            EXPECT_EQ("keep", ReadFileBytes(target + L"\\keep.txt"));
        }
        RemoveFromHostTrash(linkName);
    }
}

// What the recycle probe did: its run, and the description of the error it
// raised (empty when none).
struct ProbeOutcome
{
    testing_support::ProgramResult run;
    std::wstring description;
};

// Recycles the file or folder ("file" or "folder"; a folder named without its
// closing separator) in the probe's process of its own, which is ended after
// a bound, so that a shell that waits for an answer fails the test instead of
// hanging it. The probe writes the error's description to resultFile.
ProbeOutcome RecycleInProbe(const std::wstring& kind, const std::wstring& path, const std::wstring& resultFile)
{
    ProbeOutcome outcome;
    outcome.run = testing_support::RunProgram(testing_support::BuildOutputFolder() + L"recycle_probe.exe",
                                              kind + L" \"" + path + L"\" \"" + resultFile + L"\"", 30000);
    const std::string bytes = ReadFileBytes(resultFile);
    outcome.description.assign(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    return outcome;
}

// The probe ended by itself, without a dialog, with the exit code.
void ExpectProbeEnded(const ProbeOutcome& outcome, DWORD exitCode, const std::wstring& what)
{
    const std::string shown = testing_support::WideToUtf8(what);
    EXPECT_FALSE(outcome.run.timedOut) << shown;
    EXPECT_TRUE(outcome.run.boxes.empty()) << shown << ": " << outcome.run.boxes.size() << " dialogs";
    EXPECT_EQ(exitCode, outcome.run.exitCode) << shown << ": " << testing_support::WideToUtf8(outcome.description);
}

// Under Wine the recycle bin is the host's trash folder in the user's data
// folder ($XDG_DATA_HOME, else ~/.local/share): a process whose data folder
// cannot exist has no bin, as a user of a volume without one. Asked to
// recycle there, the shell would delete for good, or wait for the answer to
// a warning that no one sees: the probe recycles.
TEST_F(SystemFiles, RecyclingWithoutABinKeepsTheItemAndSaysSo)
{
    const std::string hostFolder = HostPathOf(m_folder.Path());
    if (hostFolder.empty())
        GTEST_SKIP() << "only under Wine can a process be given no recycle bin";
    const std::wstring file = Make(L"kept.txt", "kept");
    const std::wstring folder = MakeFolder(L"kept-folder");
    ASSERT_TRUE(WriteFileBytes(folder + L"inside.txt", "inside"));
    const testing_support::ScopedEnvironment noBin(
        {{L"XDG_DATA_HOME", testing_support::Utf8ToWide(hostFolder) + L"/no-such-folder/share"}});

    struct Case { const wchar_t* kind; std::wstring path; const wchar_t* text; };
    const Case cases[] = {
        {L"file", file, L"Error deleting the file '"},
        {L"folder", folder.substr(0, folder.size() - 1), L"Error deleting the folder '"},
    };
    for (const Case& c : cases) {
        const ProbeOutcome outcome = RecycleInProbe(c.kind, c.path, Path(std::wstring(c.kind) + L"-result.bin"));
        ExpectProbeEnded(outcome, 2, c.kind);
        const std::wstring& description = outcome.description;
        EXPECT_EQ(0u, description.find(c.text + c.path)) << testing_support::WideToUtf8(description);
        EXPECT_NE(std::wstring::npos, description.find(L"(no recycle bin takes items from this drive).")) << c.kind;
    }
    EXPECT_EQ("kept", ReadFileBytes(file));
    EXPECT_EQ("inside", ReadFileBytes(folder + L"inside.txt"));
    EXPECT_EQ((std::set<std::wstring>{L"kept.txt", L"kept-folder", L"file-result.bin", L"folder-result.bin"}),
              NamesIn(m_folder.Path()));
}

// One item to recycle at a path of a given length: the item (a file, or a
// folder holding a file) with a sibling beside it, in a folder whose own
// folder may hold an item of the same name, where a shell that cuts the path
// short at a folder would find it. All reached through the long form.
class LongPathItem
{
public:
    LongPathItem(const std::wstring& caseFolder, const std::wstring& name, std::size_t length, bool isFolder,
                 bool namesakeAbove)
        : m_name(name), m_isFolder(isFolder), m_namesakeAbove(namesakeAbove)
    {
        const std::size_t room = length - caseFolder.size() - name.size() - 2;
        m_parentName.assign(room - room / 2, L'q');
        m_upper = L"\\\\?\\" + caseFolder + std::wstring(room / 2, L'p') + L"\\";
        m_parent = m_upper + m_parentName + L"\\";
        EXPECT_TRUE(::CreateDirectoryW(m_upper.c_str(), nullptr)) << m_upper;
        EXPECT_TRUE(::CreateDirectoryW(m_parent.c_str(), nullptr)) << m_parent;
        EXPECT_TRUE(WriteFileBytes(m_parent + L"sibling.txt", "sibling"));
        Place(m_parent, "named");
        if (namesakeAbove)
            Place(m_upper, "namesake");
    }

    // The item's path as the caller names it: short form, a folder without
    // its closing separator.
    std::wstring NamedPath() const { return m_parent.substr(4) + m_name; }

    // The named item is in its place, as made.
    bool NamedItemStayed() const { return Content(m_parent) == "named"; }

    // Nothing beside the named item has moved or changed; the named item
    // has left or stayed.
    void ExpectOthersUntouched(bool namedStayed, const std::string& what) const
    {
        EXPECT_EQ("sibling", ReadFileBytes(m_parent + L"sibling.txt")) << what;
        std::set<std::wstring> inParent{L"sibling.txt"};
        if (namedStayed)
            inParent.insert(m_name);
        EXPECT_EQ(inParent, NamesIn(m_parent)) << what;
        std::set<std::wstring> inUpper{m_parentName};
        if (m_namesakeAbove) {
            inUpper.insert(m_name);
            EXPECT_EQ("namesake", Content(m_upper)) << what;
        }
        EXPECT_EQ(inUpper, NamesIn(m_upper)) << what;
    }

private:
    void Place(const std::wstring& folder, const std::string& content) const
    {
        if (!m_isFolder) {
            EXPECT_TRUE(WriteFileBytes(folder + m_name, content)) << folder + m_name;
            return;
        }
        EXPECT_TRUE(::CreateDirectoryW((folder + m_name).c_str(), nullptr)) << folder + m_name;
        EXPECT_TRUE(WriteFileBytes(folder + m_name + L"\\inside.txt", content)) << folder + m_name;
    }

    std::string Content(const std::wstring& folder) const
    {
        return ReadFileBytes(m_isFolder ? folder + m_name + L"\\inside.txt" : folder + m_name);
    }

    std::wstring m_name;
    bool m_isFolder;
    bool m_namesakeAbove;
    std::wstring m_parentName;
    std::wstring m_upper;
    std::wstring m_parent;
};

// One recycling at a path of a given length.
struct LengthCase
{
    std::size_t length;
    bool isFolder;
    bool namesakeAbove;

    std::string What() const
    {
        return std::to_string(length) + (isFolder ? " folder" : " file") + (namesakeAbove ? ", namesake above" : "");
    }
};

// The shell takes paths shorter than MAX_PATH whole: the named item goes.
// A longer one is refused with the item kept.
void ExpectRecycledOrRefused(const LengthCase& c, const LongPathItem& item, const ProbeOutcome& outcome,
                             const std::wstring& name)
{
    const std::string what = c.What();
    const bool shellTakesIt = c.length < MAX_PATH;
    ExpectProbeEnded(outcome, shellTakesIt ? 0 : 2, testing_support::Utf8ToWide(what));
    EXPECT_EQ(!shellTakesIt, item.NamedItemStayed()) << what;
    if (!shellTakesIt) {
        const std::wstring& description = outcome.description;
        EXPECT_EQ(0u, description.find(c.isFolder ? L"Error deleting the folder '" : L"Error deleting the file '"))
            << what;
        EXPECT_NE(std::wstring::npos, description.find(name)) << what;
        EXPECT_NE(std::wstring::npos, description.find(L"' (the path is too long for the recycle bin)."))
            << what << ": " << testing_support::WideToUtf8(description);
    }
    item.ExpectOthersUntouched(!shellTakesIt, what);
}

// A path of MAX_PATH characters or more the shell cuts short at a folder and
// recycles what it finds there, or asks about it in a dialog: recycling
// answers true only for the named item gone, and refuses a path the shell
// cannot take whole; an item of the same name a folder up and a sibling
// never move.
TEST_F(SystemFiles, RecyclingActsOnTheNamedItemOnlyAtAnyLength)
{
    if (HostTrashFolder().empty())
        GTEST_SKIP() << "the test's items are taken out of the bin again only under Wine";
    MakeHostTrashFolder();
    const std::wstring stamp = StampedName(L"");
    std::vector<LengthCase> cases;
    for (const std::size_t length : {240, 250, 259, 260, 263, 268, 273, 300})
        for (const bool isFolder : {false, true})
            for (const bool namesakeAbove : {false, true})
                cases.push_back({length, isFolder, namesakeAbove});
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const LengthCase& c = cases[index];
        const std::wstring caseName = L"case" + std::to_wstring(index);
        const std::wstring name = L"item-" + stamp + L"-" + std::to_wstring(index);
        const LongPathItem item(MakeFolder(caseName), name, c.length, c.isFolder, c.namesakeAbove);
        ASSERT_EQ(c.length, item.NamedPath().size());
        const ProbeOutcome outcome =
            RecycleInProbe(c.isFolder ? L"folder" : L"file", item.NamedPath(), Path(caseName + L".bin"));
        ExpectRecycledOrRefused(c, item, outcome, name);
        RemoveFromHostTrash(name);
        testing_support::RemoveFolderTree(L"\\\\?\\" + Path(caseName));
    }
}

// A folder tree that a test made, removed through the long form however the
// test ends: the short form reaches no name ending in a dot or a space.
class LongFormTree
{
public:
    explicit LongFormTree(const std::wstring& folder) : m_folder(folder) {}
    ~LongFormTree() { testing_support::RemoveFolderTree(L"\\\\?\\" + m_folder); }
    LongFormTree(const LongFormTree&) = delete;
    LongFormTree& operator=(const LongFormTree&) = delete;

private:
    std::wstring m_folder;
};

// Between the short-path limit and MAX_PATH the path would reach the shell in
// its short form, in which the system drops a name's trailing dots: "item."
// would be read as "item", another file, which must stay. A name ending in a
// dot is refused before the shell sees it.
TEST_F(SystemFiles, RecyclingKeepsTheItemThatAShortFormWouldNameInstead)
{
    MakeHostTrashFolder();
    const std::wstring name = StampedName(L"item-");
    const std::wstring parent = MakeFolder(L"limit");
    const LongFormTree removed(parent);
    const std::wstring folder = L"\\\\?\\" + parent + std::wstring(250 - parent.size() - name.size() - 2, L'p') + L"\\";
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr)) << folder;
    ASSERT_TRUE(WriteFileBytes(folder + name + L".", "named"));
    ASSERT_TRUE(WriteFileBytes(folder + name, "other"));
    const std::wstring named = folder.substr(4) + name + L".";
    ASSERT_EQ(250u, named.size());
    const ProbeOutcome outcome = RecycleInProbe(L"file", named, Path(L"limit.bin"));
    ExpectProbeEnded(outcome, 2, named);
    const std::string shown = testing_support::WideToUtf8(outcome.description);
    EXPECT_EQ(0u, outcome.description.find(L"The file URI '")) << shown;
    EXPECT_NE(std::wstring::npos, outcome.description.find(L"' ends in a dot or a space")) << shown;
    EXPECT_EQ("named", ReadFileBytes(folder + name + L"."));
    EXPECT_EQ("other", ReadFileBytes(folder + name));
    EXPECT_EQ((std::set<std::wstring>{name, name + L"."}), NamesIn(folder));
    RemoveFromHostTrash(name);
    RemoveFromHostTrash(name + L".");
}

// A drive letter mapped onto a folder while it lives; no letter when every
// one is taken or the mapping does not show. Wine reads its drives from the
// links in the prefix's "dosdevices" folder, not from what DefineDosDeviceW
// defines: there the host's ln makes the link.
class MappedDrive
{
public:
    // The folder ends with a separator.
    explicit MappedDrive(const std::wstring& folder) : m_target(folder.substr(0, folder.size() - 1))
    {
        const DWORD taken = ::GetLogicalDrives();
        wchar_t letter = L'Y';
        while (letter >= L'D' && (taken & (1u << (letter - L'A'))) != 0)
            --letter;
        if (letter < L'D')
            return;
        m_letter = letter;
        // Wine's name of a drive's root: ".../dosdevices/c:/".
        const std::string hostRoot = HostPathOf(folder.substr(0, 3));
        if (!hostRoot.empty()) {
            m_hostLink = hostRoot.substr(0, hostRoot.size() - 3) + static_cast<char>(letter - L'A' + 'a') + ":";
            RunHostCommand(L"/bin/ln -sfn \"" + testing_support::Utf8ToWide(HostPathOf(m_target)) + L"\" \""
                           + testing_support::Utf8ToWide(m_hostLink) + L"\"");
        } else if (!::DefineDosDeviceW(0, Device().c_str(), m_target.c_str())) {
            m_letter = 0;
        }
        // A host command runs apart from this process: wait until the drive shows.
        for (int wait = 0; wait < 100 && m_letter != 0 && !IsFolder(Device() + L"\\"); ++wait)
            ::Sleep(50);
    }
    ~MappedDrive()
    {
        if (!m_hostLink.empty())
            RunHostCommand(L"/bin/rm -f \"" + testing_support::Utf8ToWide(m_hostLink) + L"\"");
        else if (m_letter != 0)
            ::DefineDosDeviceW(DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE, Device().c_str(), m_target.c_str());
    }
    MappedDrive(const MappedDrive&) = delete;
    MappedDrive& operator=(const MappedDrive&) = delete;

    wchar_t Letter() const { return m_letter; }
    // "Y:"
    std::wstring Device() const { return std::wstring{m_letter, L':'}; }

private:
    std::wstring m_target;
    std::string m_hostLink;
    wchar_t m_letter = 0;
};

// The root of a drive, or of the drive's share, is never recycled: the call
// raises the error of a recursive delete's refusal before the shell sees it.
// The drive is a letter mapped onto a scratch folder, never a real volume.
TEST_F(SystemFiles, RecyclingRefusesAVolumeRoot)
{
    const std::wstring scratch = MakeFolder(L"volume");
    ASSERT_TRUE(WriteFileBytes(scratch + L"canary.txt", "canary"));
    wchar_t letter = 0;
    {
        const MappedDrive drive(scratch);
        ASSERT_NE(0, drive.Letter()) << "no drive letter could be mapped onto " << testing_support::WideToUtf8(scratch);
        ASSERT_EQ("canary", ReadFileBytes(drive.Device() + L"\\canary.txt"));
        const std::wstring reason = L"(" + ToWideText(GetSystemErrorText(ERROR_ACCESS_DENIED)) + L").";
        struct Case { const wchar_t* kind; std::wstring root; const wchar_t* text; };
        const Case cases[] = {
            {L"folder", drive.Device(), L"Error deleting the folder '"},
            {L"file", drive.Device() + L"/", L"Error deleting the file '"},
            {L"folder", L"\\\\localhost\\" + std::wstring{drive.Letter(), L'$'}, L"Error deleting the folder '"},
        };
        int index = 0;
        for (const Case& c : cases) {
            const std::wstring what = std::wstring(c.kind) + L" " + c.root;
            const ProbeOutcome outcome =
                RecycleInProbe(c.kind, c.root, Path(L"root" + std::to_wstring(++index) + L".bin"));
            ExpectProbeEnded(outcome, 2, what);
            EXPECT_EQ(0u, outcome.description.find(c.text)) << testing_support::WideToUtf8(outcome.description);
            EXPECT_NE(std::wstring::npos, outcome.description.find(reason))
                << testing_support::WideToUtf8(outcome.description);
            EXPECT_EQ("canary", ReadFileBytes(scratch + L"canary.txt")) << testing_support::WideToUtf8(what);
        }
        letter = drive.Letter();
    }
    EXPECT_EQ(0u, ::GetLogicalDrives() & (1u << (letter - L'A'))) << "the drive stays mapped";
    EXPECT_EQ(std::set<std::wstring>{L"canary.txt"}, NamesIn(scratch));
    EXPECT_EQ((std::set<std::wstring>{L"volume", L"root1.bin", L"root2.bin", L"root3.bin"}), NamesIn(m_folder.Path()));
}

TEST_F(SystemFiles, CreateFolder)
{
    const std::wstring nested = Path(L"a\\b\\c\\");
    System().CreateFolder(URIOf(nested), false);
    EXPECT_TRUE(IsFolder(nested));
    System().CreateFolder(URIOf(nested), false);
    EXPECT_THROW(System().CreateFolder(URIOf(nested), true), CError);
    // The flag asks whether the folder was there before, not about the closing "/".
    System().CreateFolder(URIOf(Path(L"fresh\\")), true);
    EXPECT_TRUE(IsFolder(Path(L"fresh")));
    // A file of that name is no folder.
    const std::wstring file = Make(L"file", "x");
    EXPECT_THROW(System().CreateFolder(URIOf(file), false), CError);
    EXPECT_THROW(System().CreateFolder(URIOf(file + L"\\"), false), CError);
    EXPECT_EQ("x", ReadFileBytes(file));
}

// Swaps the process's generator for one of a known seed.
class SeededGenerator
{
public:
    explicit SeededGenerator(std::uint32_t seed) : m_saved(GetRandomNumberGenerator())
    {
        P<CMersenneTwisterRandomNumberGenerator> generator = CMersenneTwisterRandomNumberGenerator::Create();
        generator->Seed(seed);
        GetRandomNumberGenerator() = generator;
    }
    ~SeededGenerator() { GetRandomNumberGenerator() = m_saved; }
    SeededGenerator(const SeededGenerator&) = delete;
    SeededGenerator& operator=(const SeededGenerator&) = delete;

    // The numbers that a generator of this seed gives.
    static std::vector<std::uint32_t> Sequence(std::uint32_t seed, int count)
    {
        CMersenneTwisterRandomNumberGenerator generator;
        generator.Seed(seed);
        std::vector<std::uint32_t> numbers;
        for (int i = 0; i < count; ++i)
            numbers.push_back(generator.NextUInt32());
        return numbers;
    }

private:
    P<CMersenneTwisterRandomNumberGenerator> m_saved;
};

std::wstring HexName(std::uint32_t number)
{
    wchar_t text[16] = {};
    std::swprintf(text, 16, L"%08X", number);
    return text;
}

TEST_F(SystemFiles, HundredUniqueFilesAreDistinctAndNamedByThePattern)
{
    const P<IURI> folder = URIOf(m_folder.Path());
    std::set<std::wstring> names;
    const std::wregex pattern(L"tmp[0-9A-F]{8}\\.dat");
    for (int i = 0; i < 100; ++i) {
        const P<IURI> uri = System().CreateUniqueFile(folder, String("tmp"), String(".dat"));
        const std::wstring name = ToWideText(uri->GetFileName());
        EXPECT_TRUE(std::regex_match(name, pattern)) << name;
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(0u, System().GetFileSize(uri));
    }
    EXPECT_EQ(names, NamesIn(m_folder.Path()));

    const P<IURI> unique = System().CreateUniqueFolder(folder, String("dir"), String(""));
    EXPECT_TRUE(unique->PathEndsWithSlash());
    EXPECT_TRUE(System().FolderExists(unique));
    const P<IURI> temporary = System().CreateTempFile(String("zt"), String(".tmp"));
    EXPECT_TRUE(System().FileExists(temporary));
    EXPECT_TRUE(System().DeleteFile(temporary));
    const P<IURI> temporaryFolder = System().CreateTempFolder(String("zt"), String(""));
    EXPECT_TRUE(System().DeleteFolder(temporaryFolder));
}

TEST_F(SystemFiles, UniqueNamesTryAgainOnlyWhenTheNameIsTaken)
{
    constexpr std::uint32_t kSeed = 20240611;
    const std::vector<std::uint32_t> numbers = SeededGenerator::Sequence(kSeed, 3);
    const P<IURI> folder = URIOf(m_folder.Path());
    // The first name is taken: the second one is used.
    Make(L"u" + HexName(numbers[0]) + L".bin", "taken");
    {
        SeededGenerator seeded(kSeed);
        const P<IURI> uri = System().CreateUniqueFile(folder, String("u"), String(".bin"));
        EXPECT_EQ(L"u" + HexName(numbers[1]) + L".bin", ToWideText(uri->GetFileName()));
    }
    MakeFolder(L"d" + HexName(numbers[0]));
    {
        SeededGenerator seeded(kSeed);
        const P<IURI> uri = System().CreateUniqueFolder(folder, String("d"), String(""));
        EXPECT_EQ(L"d" + HexName(numbers[1]), ToWideText(uri->GetName()));
    }
    // A folder that is not there fails at the first attempt.
    {
        SeededGenerator seeded(kSeed);
        EXPECT_THROW(System().CreateUniqueFile(URIOf(Path(L"missing\\")), String("u"), String("")), CFileNotFoundError);
        EXPECT_EQ(numbers[1], GetRandomNumberGenerator()->NextUInt32());
    }
    // Characters beyond Latin-1 stay in the name.
    const P<IURI> greek = System().CreateUniqueFile(folder, FromWideText(L"\u03b1"), FromWideText(L"\u03c9"));
    const std::wstring name = ToWideText(greek->GetFileName());
    EXPECT_EQ(L'\u03b1', name.front());
    EXPECT_EQ(L'\u03c9', name.back());
    EXPECT_TRUE(System().FileExists(greek));
}

// The unique-name error of a file or a folder.
void ExpectUniqueNameError(const std::function<void()>& create, bool asFolder, const std::string& what)
{
    const wchar_t* text = asFolder ? L"Error creating unique folder name." : L"Error creating unique file name.";
    try {
        create();
        ADD_FAILURE() << what << ": no error";
    } catch (const CError& error) {
        EXPECT_EQ(0u, DescriptionOf(error).find(text)) << what << ": " << error.what();
    }
}

// A unique name is made directly in the folder named or not at all: a prefix
// or suffix that would lead elsewhere, or that makes a name the file guard
// refuses, raises the unique-name error and makes nothing, in the folder,
// beside it or at the root of the drive.
TEST_F(SystemFiles, UniqueNamesStayInTheirFolder)
{
    const std::wstring sub = MakeFolder(L"sub");
    const P<IURI> subURI = URIOf(sub);
    // With the scratch folder current, the root of the current drive is the scratch folder's.
    const CurrentFolder current(m_folder.Path());
    const std::wstring root = m_folder.Path().substr(0, 3);
    const std::set<std::wstring> rootNames = NamesIn(root);
    struct Case { std::wstring prefix; std::wstring suffix; };
    const Case cases[] = {
        {L"../", L""},
        {L"./../", L""},
        {L"/", L""},
        {L"", L"/../../y"},
        {L"", L"/"},
        {L"a/", L".txt"},
        {L"\\", L""},
        {L"..\\", L""},
        {L"", L"\\..\\y"},
        {L"nul.", L""},
        {L"", std::wstring(L"\0.txt", 5)},
        {L"x\xD800", L""},
    };
    for (const Case& c : cases) {
        const std::string what = testing_support::WideToUtf8(L"'" + c.prefix + L"' '" + c.suffix + L"'");
        const String prefix = FromWideText(c.prefix);
        const String suffix = FromWideText(c.suffix);
        ExpectUniqueNameError([&] { System().CreateUniqueFile(subURI, prefix, suffix); }, false, what);
        ExpectUniqueNameError([&] { System().CreateUniqueFolder(subURI, prefix, suffix); }, true, what);
        EXPECT_EQ(std::set<std::wstring>{}, NamesIn(sub)) << what;
        EXPECT_EQ(std::set<std::wstring>{L"sub"}, NamesIn(m_folder.Path())) << what;
        EXPECT_EQ(rootNames, NamesIn(root)) << what;
    }

    // An empty folder URI names no folder, not the current one.
    {
        const CurrentFolder inSub(sub);
        for (const P<IURI>& empty : { CURI::Create(String(null), String("")), CURI::Create(String(null), String(null)),
                                      CURI::Create(String("file"), String("")) }) {
            ExpectUniqueNameError([&] { System().CreateUniqueFile(empty, String("e"), String("")); }, false, "empty");
            ExpectUniqueNameError([&] { System().CreateUniqueFolder(empty, String("e"), String("")); }, true, "empty");
        }
        EXPECT_EQ(std::set<std::wstring>{}, NamesIn(sub));
    }

    // Ordinary prefixes and suffixes, and a relative folder below the current one.
    const Case ordinary[] = { {L"a b", L".x y"}, {L"%", L"#"}, {L".", L""}, {L"..", L".txt"}, {L"a..b", L"v1.2"},
                              {L"com10.", L".txt"}, {L"", L""} };
    const P<IURI> relative = CURI::Create(String(null), String("sub/"));
    for (const Case& c : ordinary) {
        const std::string what = testing_support::WideToUtf8(L"'" + c.prefix + L"' '" + c.suffix + L"'");
        for (const P<IURI>& folder : { subURI, relative }) {
            const P<IURI> file = System().CreateUniqueFile(folder, FromWideText(c.prefix), FromWideText(c.suffix));
            const std::wstring fileName = ToWideText(file->GetFileName());
            EXPECT_EQ(c.prefix.size() + 8 + c.suffix.size(), fileName.size()) << what;
            EXPECT_TRUE(Exists(sub + fileName)) << what;
            const P<IURI> folderURI = System().CreateUniqueFolder(folder, FromWideText(c.prefix), FromWideText(c.suffix));
            EXPECT_TRUE(IsFolder(sub + ToWideText(folderURI->GetName()))) << what;
            EXPECT_TRUE(::DeleteFileW((sub + fileName).c_str())) << what;
            EXPECT_TRUE(::RemoveDirectoryW((sub + ToWideText(folderURI->GetName())).c_str())) << what;
        }
    }
    EXPECT_EQ(std::set<std::wstring>{L"sub"}, NamesIn(m_folder.Path()));
    EXPECT_EQ(rootNames, NamesIn(root));
}

// Each failing operation raises the error of its own text id; every id is
// given a marked text here so that the raised description shows which one.
class SystemFileErrors : public SystemFiles
{
protected:
    void SetUp() override
    {
        struct MarkedText { const char* id; const char* placeholders; };
        const MarkedText texts[] = {
            {"vemo.CSystem.DeleteFileFailed", "%FILE%|%MSG%"},
            {"vemo.CSystem.DeleteFolderFailed", "%FOLDER%|%MSG%"},
            {"vemo.CSystem.MoveFileFailed", "%SRC%|%DEST%"},
            {"vemo.CSystem.MoveFolderFailed", "%SRC%|%DEST%"},
            {"vemo.CSystem.MoveFolderOldContentsLeft", "%SRC%|%DEST%|%OLD%|%MSG%"},
            {"vemo.CSystem.MoveFolderOldContentsAside", "%SRC%|%DEST%|%OLD%|%MSG%"},
            {"vemo.CSystem.CreateFolderFailed", "%DIR%|%MSG%"},
            {"vemo.CSystem.CreateUniqueFileFailed", ""},
            {"vemo.CSystem.CreateUniqueFolderFailed", ""},
        };
        for (const MarkedText& text : texts)
            GetStringLocalizer()->SetString(String(text.id), String(text.id) + " " + text.placeholders);
    }
    void TearDown() override { GetStringLocalizer()->Clear(); }

    // Moves the source as a folder or as a file; true when it moved. A move
    // that does not happen must raise the move error naming both URIs and
    // leave the place as it was.
    static bool MovedOrRefusedWhole(bool asFolder, const P<IURI>& source, const P<IURI>& destination, bool overwrite,
                                    const std::wstring& place, const char* what)
    {
        const TreeContents before = testing_support::ListFolderTree(place);
        try {
            if (asFolder)
                System().MoveFolder(source, destination, overwrite);
            else
                System().MoveFile(source, destination, overwrite);
            return true;
        } catch (const CFileError& error) {
            const wchar_t* id = asFolder ? L"vemo.CSystem.MoveFolderFailed " : L"vemo.CSystem.MoveFileFailed ";
            EXPECT_EQ(id + ToWideText(source->ToString()) + L"|" + ToWideText(destination->ToString()),
                      DescriptionOf(error))
                << what;
            EXPECT_EQ(before, testing_support::ListFolderTree(place)) << what;
            return false;
        }
    }
};

TEST_F(SystemFileErrors, EachOperationRaisesItsOwnError)
{
    const std::wstring file = Make(L"file.txt", "x");
    const std::wstring other = Make(L"other.txt", "y");
    const std::wstring folder = MakeFolder(L"folder");
    const std::wstring tree = MakeFolder(L"tree");
    ASSERT_TRUE(WriteFileBytes(folder + L"inside.txt", "z"));
    ASSERT_TRUE(WriteFileBytes(tree + L"held.txt", "h"));
    const FileHandle held = HoldOpen(tree + L"held.txt");
    ASSERT_NE(INVALID_HANDLE_VALUE, held.get());
    const FileHandle heldFile = HoldOpen(other);

    struct Case
    {
        const char* what;
        std::function<void()> action;
        const char* id;
        bool fileError;
    };
    const Case cases[] = {
        {"delete a held file", [&] { System().DeleteFile(URIOf(other)); }, "vemo.CSystem.DeleteFileFailed", false},
        {"delete a full folder", [&] { System().DeleteFolder(URIOf(folder)); }, "vemo.CSystem.DeleteFolderFailed",
         false},
        {"delete a tree with a held file", [&] { System().DeleteFolderTree(URIOf(tree)); },
         "vemo.CSystem.DeleteFileFailed", false},
        {"move onto a file", [&] { System().MoveFile(URIOf(file), URIOf(other), false); },
         "vemo.CSystem.MoveFileFailed", true},
        {"copy onto a file", [&] { System().CopyFile(URIOf(file), URIOf(other), false); },
         "vemo.CSystem.MoveFileFailed", true},
        {"move onto a folder", [&] { System().MoveFolder(URIOf(folder), URIOf(tree), false); },
         "vemo.CSystem.MoveFolderFailed", true},
        {"create an existing folder", [&] { System().CreateFolder(URIOf(folder), true); },
         "vemo.CSystem.CreateFolderFailed", false},
        {"recycle a pattern", [&] { System().RecycleFile(URIOf(Path(L"*.txt"))); }, "vemo.CSystem.DeleteFileFailed",
         false},
        {"recycle a folder pattern", [&] { System().RecycleFolder(URIOf(Path(L"f*\\"))); },
         "vemo.CSystem.DeleteFolderFailed", false},
        {"delete the tree of a root", [&] { System().DeleteFolderTree(FileURI(L"/C:/")); },
         "vemo.CSystem.DeleteFolderFailed", false},
    };
    for (const Case& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const CFileError& error) {
            EXPECT_TRUE(c.fileError) << c.what;
            EXPECT_EQ(0u, DescriptionOf(error).find(ToWideText(String(c.id)) + L" ")) << c.what << ": "
                                                                                         << error.what();
        } catch (const CError& error) {
            EXPECT_FALSE(c.fileError) << c.what;
            EXPECT_EQ(0u, DescriptionOf(error).find(ToWideText(String(c.id)) + L" ")) << c.what << ": "
                                                                                         << error.what();
        }
    }
    EXPECT_EQ("x", ReadFileBytes(file));
    EXPECT_EQ("y", ReadFileBytes(other));
    EXPECT_EQ("z", ReadFileBytes(folder + L"inside.txt"));
}

// The placeholders' values in a marked text.
std::vector<std::wstring> SplitAtBars(const std::wstring& text)
{
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (std::size_t bar = text.find(L'|'); bar != std::wstring::npos; bar = text.find(L'|', start)) {
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The placeholders' values in the marked text of a folder move that left the
// destination's former contents aside.
struct OldContentsText
{
    std::wstring source;
    std::wstring destination;
    std::wstring old;
    std::wstring reason;
};

OldContentsText ReadOldContentsText(const CFileError& error, const std::wstring& id)
{
    const std::wstring description = DescriptionOf(error);
    EXPECT_EQ(0u, description.find(id + L" ")) << error.what();
    std::vector<std::wstring> parts = SplitAtBars(description.substr(description.find(L' ') + 1));
    parts.resize(4);
    return {parts[0], parts[1], parts[2], parts[3]};
}

// The error names the folder beside the destination that really holds the
// old contents, and the parent holds that folder besides the names expected.
void ExpectOldContentsIn(const CFileError& error, const std::wstring& old, const std::wstring& parent,
                         const std::wstring& oldFile, const std::string& oldBytes,
                         std::set<std::wstring> otherNames)
{
    EXPECT_EQ(0u, old.find(parent + L"destination~")) << error.what();
    EXPECT_EQ(oldBytes, ReadFileBytes(old + L"\\" + oldFile));
    ASSERT_TRUE(error.GetURI()) << error.what();
    EXPECT_TRUE(System().FolderExists(error.GetURI()));
    EXPECT_EQ(ToWideText(URIOf(old + L"\\")->ToString()), ToWideText(error.GetURI()->ToString()));
    otherNames.insert(old.substr(parent.size()));
    EXPECT_EQ(otherNames, NamesIn(parent));
}

// Once the source has taken the destination's place, an old destination
// that cannot be deleted (a file in it is held open) is no failed move: the
// error says that the folder moved and where the old contents are.
TEST_F(SystemFileErrors, FolderMovedOverAHeldDestinationTellsWhereTheOldContentsAre)
{
    const std::wstring source = MakeFolder(L"source");
    ASSERT_TRUE(WriteFileBytes(source + L"new.txt", "new"));
    const std::wstring destination = MakeFolder(L"destination");
    ASSERT_TRUE(WriteFileBytes(destination + L"held.txt", "held"));
    const P<IURI> sourceURI = URIOf(source);
    const P<IURI> destinationURI = URIOf(destination);
    {
        const FileHandle held = HoldOpen(destination + L"held.txt");
        ASSERT_NE(INVALID_HANDLE_VALUE, held.get());
        try {
            System().MoveFolder(sourceURI, destinationURI, true);
            ADD_FAILURE() << "no error, yet the old contents could not be deleted";
        } catch (const CFileError& error) {
            const OldContentsText text = ReadOldContentsText(error, L"vemo.CSystem.MoveFolderOldContentsLeft");
            EXPECT_EQ(ToWideText(sourceURI->ToString()), text.source);
            EXPECT_EQ(ToWideText(destinationURI->ToString()), text.destination);
            EXPECT_EQ(0u, text.reason.find(L"vemo.CSystem.DeleteFileFailed " + text.old + L"\\held.txt"))
                << error.what();
            ExpectOldContentsIn(error, text.old, m_folder.Path(), L"held.txt", "held", {L"destination"});
        }
    }
    // The move itself happened.
    EXPECT_FALSE(Exists(source));
    EXPECT_EQ("new", ReadFileBytes(destination + L"new.txt"));
    EXPECT_FALSE(Exists(destination + L"held.txt"));
}

// A destination that is a link to a folder goes aside as a link, never the
// folder it points to. Where the system would move that folder instead (Wine
// follows its host's links whatever the flags ask), the move is refused with
// the move error before anything moves: the link, the folder it points to and
// the source stay as they were.
TEST_F(SystemFileErrors, FolderMovedOverALinkNeverMovesWhatTheLinkPointsTo)
{
    const std::wstring source = MakeFolder(L"source");
    ASSERT_TRUE(WriteFileBytes(source + L"new.txt", "new"));
    // The linked folder lies apart, so that the parent shows what the move adds.
    const std::wstring linked = MakeFolder(L"linked");
    const std::wstring target = linked + L"target";
    ASSERT_TRUE(::CreateDirectoryW(target.c_str(), nullptr));
    ASSERT_TRUE(WriteFileBytes(target + L"\\old.txt", "old"));
    const std::wstring destination = Path(L"destination");
    const SymbolicLink link(destination, target, true);
    if (!link.Made())
        GTEST_SKIP() << "no symbolic links on this system";
    ASSERT_EQ((std::set<std::wstring>{L"destination", L"linked", L"source"}), NamesIn(m_folder.Path()));
    const P<IURI> sourceURI = URIOf(source);
    const P<IURI> destinationURI = URIOf(destination + L"\\");
    try {
        System().MoveFolder(sourceURI, destinationURI, true);
        // A system that sets the link itself aside replaces it.
        EXPECT_FALSE(Exists(source));
        EXPECT_EQ("new", ReadFileBytes(destination + L"\\new.txt"));
        EXPECT_EQ((std::set<std::wstring>{L"destination", L"linked"}), NamesIn(m_folder.Path()));
    } catch (const CFileError& error) {
        EXPECT_EQ(L"vemo.CSystem.MoveFolderFailed " + ToWideText(sourceURI->ToString()) + L"|"
                      + ToWideText(destinationURI->ToString()),
                  DescriptionOf(error));
        EXPECT_EQ((std::set<std::wstring>{L"destination", L"linked", L"source"}), NamesIn(m_folder.Path()));
        EXPECT_TRUE(System().FolderExists(destinationURI));
        EXPECT_EQ("old", ReadFileBytes(destination + L"\\old.txt"));
        EXPECT_EQ((std::set<std::wstring>{L"new.txt"}), NamesIn(source));
        EXPECT_EQ("new", ReadFileBytes(source + L"new.txt"));
    }
    // What the link pointed to is where it was, whole.
    EXPECT_EQ((std::set<std::wstring>{L"target"}), NamesIn(linked));
    EXPECT_EQ((std::set<std::wstring>{L"old.txt"}), NamesIn(target + L"\\"));
    EXPECT_EQ("old", ReadFileBytes(target + L"\\old.txt"));
}

// What a move reads from a link's place: a folder's tree, or a file's bytes.
TreeContents ContentsAt(const std::wstring& path)
{
    if (IsFolder(path))
        return testing_support::ListFolderTree(path + L"\\");
    return TreeContents{{L"", ReadFileBytes(path)}};
}

// A link as the source of a move is moved as a link, never what it points
// to. Where the system would move that instead (Wine follows its host's
// links whatever the flags ask, and does not even mark a link to a file as
// one), the call raises the move error naming the link before anything
// moves. What the link points to stays where it is, whole, and nothing
// beside the link is touched.
TEST_F(SystemFileErrors, ALinkMovedIsMovedAsALinkOrNamedNeverWhatItPointsTo)
{
    enum Call { kMoveFolder, kMoveFile };
    enum Destination { kFree, kFolderThere, kFileThere };
    struct Case { const char* what; bool toFolder; Call call; bool overwrite; Destination destination; };
    const Case cases[] = {
        {"MoveFolder of a link to a folder", true, kMoveFolder, false, kFree},
        {"MoveFolder of a link to a folder, overwriting", true, kMoveFolder, true, kFree},
        {"MoveFolder of a link to a folder over a folder", true, kMoveFolder, true, kFolderThere},
        {"MoveFile of a link to a folder", true, kMoveFile, false, kFree},
        {"MoveFile of a link to a folder, overwriting", true, kMoveFile, true, kFree},
        {"MoveFile of a link to a folder over a file", true, kMoveFile, true, kFileThere},
        {"MoveFile of a link to a file", false, kMoveFile, false, kFree},
        {"MoveFile of a link to a file, overwriting", false, kMoveFile, true, kFree},
        {"MoveFile of a link to a file over a file", false, kMoveFile, true, kFileThere},
        {"MoveFolder of a link to a file", false, kMoveFolder, false, kFree},
    };
    int index = 0;
    for (const Case& c : cases) {
        const LinkTargets targets;
        const std::wstring& folder = targets.folder;
        const std::wstring& file = targets.file;
        const TreeContents outsideBefore = testing_support::ListFolderTree(targets.outside.Path());
        const std::wstring place = MakeFolder(L"case" + std::to_wstring(++index));
        ASSERT_TRUE(WriteFileBytes(place + L"beside.txt", "beside"));
        const std::wstring moved = place + L"moved";
        if (c.destination == kFolderThere) {
            ASSERT_TRUE(::CreateDirectoryW(moved.c_str(), nullptr));
            ASSERT_TRUE(WriteFileBytes(moved + L"\\old.txt", "old"));
        } else if (c.destination == kFileThere) {
            ASSERT_TRUE(WriteFileBytes(moved, "old"));
        }
        const std::wstring link = place + L"link";
        const SymbolicLink made(link, c.toFolder ? folder : file, c.toFolder);
        if (!made.Made())
            GTEST_SKIP() << "no symbolic links on this system";
        const TreeContents throughLink = ContentsAt(link);
        const bool asFolder = c.call == kMoveFolder;
        const P<IURI> sourceURI = URIOf(asFolder ? link + L"\\" : link);
        const P<IURI> destinationURI = URIOf(asFolder ? moved + L"\\" : moved);
        if (MovedOrRefusedWhole(asFolder, sourceURI, destinationURI, c.overwrite, place, c.what)) {
            // The link moved as a link: it leads to what it pointed to from its new place.
            EXPECT_EQ((std::set<std::wstring>{L"beside.txt", L"moved"}), NamesIn(place)) << c.what;
            EXPECT_EQ(throughLink, ContentsAt(moved)) << c.what;
            if (c.toFolder)
                ::RemoveDirectoryW(moved.c_str());
            else
                ::DeleteFileW(moved.c_str());
        }
        EXPECT_EQ("beside", ReadFileBytes(place + L"beside.txt")) << c.what;
        EXPECT_EQ(outsideBefore, testing_support::ListFolderTree(targets.outside.Path())) << c.what;
    }
}

// A move over a link to a file replaces the link, never the file it points
// to: under Wine, which does not mark such a link as one, setting it aside
// for a folder would move the file it points to instead. The file keeps its
// bytes, its place and its attributes.
TEST_F(SystemFileErrors, AMoveOverALinkToAFileNeverTouchesTheFile)
{
    TempFolder outside;
    const std::wstring file = outside / L"file.txt";
    enum Call { kMoveFolder, kMoveFile };
    struct Case { const char* what; Call call; bool readOnly; };
    const Case cases[] = {
        {"MoveFolder over a link to a file", kMoveFolder, false},
        {"MoveFile over a link to a file", kMoveFile, false},
        {"MoveFile over a link to a read-only file", kMoveFile, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes(file, "file"));
        if (c.readOnly) {
            ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        const DWORD fileAttributes = ::GetFileAttributesW(file.c_str());
        const std::wstring place = MakeFolder(L"case" + std::to_wstring(++index));
        const bool asFolder = c.call == kMoveFolder;
        std::wstring source = place + L"source";
        if (asFolder) {
            ASSERT_TRUE(::CreateDirectoryW(source.c_str(), nullptr));
            ASSERT_TRUE(WriteFileBytes(source + L"\\new.txt", "new"));
        } else {
            ASSERT_TRUE(WriteFileBytes(source, "new"));
        }
        const std::wstring link = place + L"link";
        const SymbolicLink made(link, file, false);
        if (!made.Made())
            GTEST_SKIP() << "no symbolic links on this system";
        const P<IURI> sourceURI = URIOf(asFolder ? source + L"\\" : source);
        const P<IURI> destinationURI = URIOf(asFolder ? link + L"\\" : link);
        if (MovedOrRefusedWhole(asFolder, sourceURI, destinationURI, true, place, c.what)) {
            // The source took the link's place.
            EXPECT_EQ(std::set<std::wstring>{L"link"}, NamesIn(place)) << c.what;
            EXPECT_EQ("new", ReadFileBytes(asFolder ? link + L"\\new.txt" : link)) << c.what;
        }
        EXPECT_EQ(std::set<std::wstring>{L"file.txt"}, NamesIn(outside.Path())) << c.what;
        EXPECT_EQ("file", ReadFileBytes(file)) << c.what;
        EXPECT_EQ(fileAttributes, ::GetFileAttributesW(file.c_str())) << c.what;
        ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(SystemFileErrors, TextsNameThePathsAndTheSystemsReason)
{
    const std::wstring folder = MakeFolder(L"folder");
    ASSERT_TRUE(WriteFileBytes(folder + L"inside.txt", "z"));
    try {
        System().DeleteFolder(URIOf(folder));
        FAIL() << "no error";
    } catch (const CError& error) {
        const std::wstring expected = L"vemo.CSystem.DeleteFolderFailed " + folder + L"|"
            + ToWideText(GetSystemErrorText(ERROR_DIR_NOT_EMPTY));
        EXPECT_EQ(expected, DescriptionOf(error));
    }
    const std::wstring a = Make(L"a.txt", "a");
    const std::wstring b = Make(L"b.txt", "b");
    try {
        System().MoveFile(URIOf(a), URIOf(b), false);
        FAIL() << "no error";
    } catch (const CFileError& error) {
        const std::wstring expected = L"vemo.CSystem.MoveFileFailed " + ToWideText(URIOf(a)->ToString()) + L"|"
            + ToWideText(URIOf(b)->ToString());
        EXPECT_EQ(expected, DescriptionOf(error));
    }
    try {
        System().RecycleFile(URIOf(Path(L"*.txt")));
        FAIL() << "no error";
    } catch (const CError& error) {
        EXPECT_EQ(L"vemo.CSystem.DeleteFileFailed " + Path(L"*.txt") + L"|"
                      + ToWideText(GetSystemErrorText(ERROR_INVALID_NAME)),
                  DescriptionOf(error));
    }
}

TEST(SystemShell, OpenWithShellRefusesWhatIsNoPageMailOrFolder)
{
    TempFolder folder;
    const std::wstring program = folder / L"program.exe";
    wchar_t self[MAX_PATH + 1] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH + 1);
    ASSERT_TRUE(::CopyFileW(self, program.c_str(), FALSE));
    const P<IURI> refused[] = {
        URIOf(program),
        URIOf(folder / L"missing\\"),
        CURI::Create(String(null), String("relative/")),
        CURI::Create(String("javascript"), String("alert(1)")),
        CURI::Create(String("ftp"), String("/x"), String("example.com")),
        P<IURI>(),
    };
    for (const P<IURI>& uri : refused)
        EXPECT_THROW(System().OpenWithShell(uri), CInvalidArgError) << (uri ? ToWideText(uri->ToString()) : L"null");
}

} // namespace vemo_test
