// A file URI whose decoded path or host the system would read as another
// item: a NUL or a backslash ("keep.txt%00.tmp" as keep.txt,
// "sub%5C..%5Ckeep.txt" as keep.txt), a code point that UTF-16 cannot hold
// (lost on the way), a name of dots and spaces only (trimmed away), a name
// ending in a dot or a space (keep.txt in short paths), a colon naming a
// stream, a device's name (writes that store nothing), the device namespace
// (a second name for every file, and pipes), a path longer than the
// system takes (counted short, at another file), or a decoded path with
// other segments than its escaped one (a URI of another implementation
// that decodes "%2F" to a separator). Through the process's chain
// (stream manager, disk stream factory, disk stream) and through the factory
// alone, every kind of stream in every open mode refuses such a URI before it
// touches a file: the other files keep every byte and no file appears.
#include "foundation/core/Cast.h"
#include "foundation/uri/URIError.h"
#include "foundation/streams/StreamManager.h"
#include "foundation/streams/win32/DiskStreamFactory.h"
#include "foundation/system/SystemInterface.h"
#include "foundation/uri/URIObject.h"
#include "foundation/win32/WideText.h"
#include "foundation/win32/WinApi.h"
#include "tests/foundation/streams/StreamKinds.h"
#include "tests/foundation/streams/win32/DiskStreamTestSupport.h"
#include "tests/support/EscapedPathReference.h"
#include "tests/support/TempFolder.h"

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace vemo_test {

using namespace vemo;
using namespace vemo::win32;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

namespace {

String UTF32Text(const std::u32string& text)
{
    return MakeUTF32String(reinterpret_cast<const unsigned int*>(text.data()), static_cast<int>(text.size()));
}

// Every file below the folder with its bytes, and every folder (as "<folder>").
using FolderContents = testing_support::TreeContents;

// How a case's URI reaches the folder.
enum class Route {
    // A file URI of the folder's decoded path, "/C:/...", and the tail.
    kPath,
    // The host names the folder's drive through its administrative share.
    kHost,
    // "//./C:/..." or "/??/C:/...": the folder's path in the device namespace.
    kDevicePath,
    kObjectPath,
    // The host ".": "file://./C:/...".
    kDeviceHost,
    // The tail, "/" and enough characters that the native path is 65,536
    // units longer than the path up to the tail: the system would count it
    // short, right at the tail.
    kWrapped,
    // The tail is escaped text after the folder's escaped path, handed over
    // by another implementation of IURI that decodes every escape, so that
    // "%2F" becomes a separator and "%2E%2E" a ".." segment; as it is, and
    // copied into a CURI.
    kDecodingEveryEscape,
    kCopiedFromOneDecodingEveryEscape,
};

// One way to write a URI that names another file than its segments say.
struct MisleadingCase
{
    const char* name;
    // The decoded path after the folder's own path, or the whole path when
    // the host names the folder's drive.
    std::u32string tail;
    Route route;
};

const MisleadingCase kCases[] = {
    { "NUL ends the name (keep.txt%00.tmp)", std::u32string(U"keep.txt\0.tmp", 13), Route::kPath },
    { "NUL ends the name of a new file (fresh.txt%00.tmp)", std::u32string(U"fresh.txt\0.tmp", 14), Route::kPath },
    { "backslash splits a name (sub%5Cinner.txt)", U"sub\\inner.txt", Route::kPath },
    { "dot segments behind backslashes (sub%5C..%5Ckeep.txt)", U"sub\\..\\keep.txt", Route::kPath },
    { "dot segments climb out of a folder (sub/x%5C..%5C..%5Ckeep.txt)", U"sub/x\\..\\..\\keep.txt", Route::kPath },
    { "backslash in the host (file://localhost%5CC$/...)", U"keep.txt", Route::kHost },
    { "a lone surrogate lost on the way (sub/.<U+D800>./keep.txt)", U"sub/.\xD800./keep.txt", Route::kPath },
    { "a lone low surrogate lost on the way (sub/.<U+DFFF>./keep.txt)", U"sub/.\xDFFF./keep.txt", Route::kPath },
    { "beyond U+10FFFF (sub/.<U+110000>./keep.txt)", U"sub/.\x110000./keep.txt", Route::kPath },
    { "beyond U+10FFFF, low bits a backslash (sub/.<U+11005C>./keep.txt)", U"sub/.\x11005C./keep.txt", Route::kPath },
    { "dots and spaces trimmed away (sub/.. /keep.txt)", U"sub/.. /keep.txt", Route::kPath },
    { "dots trimmed away (sub/.../inner.txt)", U"sub/.../inner.txt", Route::kPath },
    { "a device (NUL.txt)", U"NUL.txt", Route::kPath },
    { "a device with spaces (nul .txt)", U"nul .txt", Route::kPath },
    { "a device in a folder (sub/Aux)", U"sub/Aux", Route::kPath },
    { "a trailing dot (keep.txt.)", U"keep.txt.", Route::kPath },
    { "a trailing space (keep.txt )", U"keep.txt ", Route::kPath },
    { "trailing dots and spaces (keep.txt. .)", U"keep.txt. .", Route::kPath },
    { "a trailing dot on a new file (fresh.txt.)", U"fresh.txt.", Route::kPath },
    { "a trailing dot on a folder (sub./inner.txt)", U"sub./inner.txt", Route::kPath },
    { "a stream's own data (keep.txt::$DATA)", U"keep.txt::$DATA", Route::kPath },
    { "a hidden stream (keep.txt:s)", U"keep.txt:s", Route::kPath },
    { "a folder's index (sub::$INDEX_ALLOCATION/inner.txt)", U"sub::$INDEX_ALLOCATION/inner.txt", Route::kPath },
    { "a drive inside the path (sub/D:/x.txt)", U"sub/D:/x.txt", Route::kPath },
    { "the device namespace (//./C:/.../keep.txt)", U"keep.txt", Route::kDevicePath },
    { "the object manager (/?\?/C:/.../keep.txt)", U"keep.txt", Route::kObjectPath },
    { "the host . (file://./C:/.../keep.txt)", U"keep.txt", Route::kDeviceHost },
    { "65,536 units past keep.txt", U"keep.txt", Route::kWrapped },
    { "65,536 units past sub/inner.txt", U"sub/inner.txt", Route::kWrapped },
    { "a decoded %2F climbs out of a name (sub/x%2F..%2F..%2Fkeep.txt)", U"sub/x%2F..%2F..%2Fkeep.txt",
      Route::kDecodingEveryEscape },
    { "the same copied (sub/x%2F..%2F..%2Fkeep.txt)", U"sub/x%2F..%2F..%2Fkeep.txt",
      Route::kCopiedFromOneDecodingEveryEscape },
    { "a decoded %2f joins names (sub%2finner.txt)", U"sub%2finner.txt", Route::kDecodingEveryEscape },
    { "escaped dots decoded to a .. segment (sub/%2E%2E/keep.txt)", U"sub/%2E%2E/keep.txt",
      Route::kDecodingEveryEscape },
    { "the same copied (sub/%2e%2E/keep.txt)", U"sub/%2e%2E/keep.txt", Route::kCopiedFromOneDecodingEveryEscape },
};

class MisleadingFileURITest : public DiskStreamTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(::CreateDirectoryW(PathOf(L"sub").c_str(), nullptr));
        Restore();
        m_original = Contents();
    }

    // keep.txt and sub\inner.txt as they were, and nothing else.
    void Restore()
    {
        testing_support::RemoveFolderTree(PathOf(L"sub"));
        FolderContents now = Contents();
        for (const auto& entry : now)
            ::DeleteFileW(PathOf(entry.first.c_str()).c_str());
        ::CreateDirectoryW(PathOf(L"sub").c_str(), nullptr);
        ASSERT_TRUE(WriteFileBytes(PathOf(L"keep.txt"), "KEEP"));
        ASSERT_TRUE(WriteFileBytes(PathOf(L"sub\\inner.txt"), "INNER"));
    }

    FolderContents Contents() const
    {
        return testing_support::ListFolderTree(m_folder.Path());
    }

    P<IURI> URIOfCase(const MisleadingCase& c) const
    {
        const std::wstring folder = m_folder.Path();
        if (c.route == Route::kHost) {
            // "\\localhost\C$\..." is the folder's path through the drive's
            // administrative share.
            std::u32string rest = U"/";
            for (const wchar_t ch : folder.substr(3))
                rest.push_back(ch == L'\\' ? U'/' : static_cast<char32_t>(ch));
            rest += c.tail;
            return CURI::Create(String("file"), UTF32Text(rest), FromWideText(L"localhost\\" + folder.substr(0, 1) + L"$"));
        }
        if (c.route == Route::kDecodingEveryEscape || c.route == Route::kCopiedFromOneDecodingEveryEscape) {
            const P<IURI> parts = URIOf(L"");
            const String escaped = parts->GetEscapedPath() + UTF32Text(c.tail);
            const P<IURI> handedOver = NewObject<testing_support::CPartsWithEscapedPath>(*parts, escaped);
            if (c.route == Route::kDecodingEveryEscape)
                return handedOver;
            return NewObject<CURI>(static_cast<const IURI&>(*handedOver));
        }
        // "/C:/.../"
        std::u32string path;
        for (const wchar_t ch : ToWideText(URIOf(L"")->GetPath()))
            path.push_back(static_cast<char32_t>(ch));
        path += c.tail;
        switch (c.route) {
        case Route::kDevicePath:
            return CURI::Create(String("file"), UTF32Text(U"//." + path), FromWideText(L""));
        case Route::kObjectPath:
            return CURI::Create(String("file"), UTF32Text(U"/??" + path), FromWideText(L""));
        case Route::kDeviceHost:
            return CURI::Create(String("file"), UTF32Text(path), String("."));
        case Route::kWrapped:
            // Its native path has "\\?\" in place of the leading "/".
            path += U"/" + std::u32string(65536 - 1, U'x');
            for (std::size_t at = path.size() - 65536 + 200; at < path.size(); at += 201)
                path[at] = U'/';
            return CURI::Create(String("file"), UTF32Text(path), FromWideText(L""));
        default:
            return CURI::Create(String("file"), UTF32Text(path), FromWideText(L""));
        }
    }

    // Opens the URI as the kind; a stream that comes back (it must not) is
    // written to when it can be and then closed.
    void Attempt(const StreamKind& kind, bool tryForm, IStreamFactory& factory, IURI* uri)
    {
        const std::wstring text = ToWideText(uri->ToString());
        try {
            P<IStreamBase> stream = (tryForm ? kind.tryOpen : kind.open)(factory, uri);
            ADD_FAILURE() << "opened";
            if (IOutStream* out = Cast<IOutStream>(stream))
                out->Write("LOST", 4);
            else if (IIOStream* io = Cast<IIOStream>(stream))
                io->Write("LOST", 4);
        } catch (const CFileNotFoundError& error) {
            ADD_FAILURE() << "not found: " << ToWideText(error.GetDescription());
        } catch (const CFileError& error) {
            ASSERT_NE(nullptr, error.GetURI().Get());
            EXPECT_EQ(text, ToWideText(error.GetURI()->ToString()));
            EXPECT_NE(std::wstring::npos, ToWideText(error.GetDescription()).find(text))
                << ToWideText(error.GetDescription());
        } catch (const CException& error) {
            ADD_FAILURE() << "other error: " << ToWideText(error.GetDescription());
        }
    }

    FolderContents m_original;
};

// Each kind once for the input kinds, and in every creation mode with and
// without delete on close for the others; all with share mode 0.
std::vector<std::pair<std::string, StreamKind>> EveryOpenMode()
{
    std::vector<std::pair<std::string, StreamKind>> modes;
    for (int creation = 1; creation <= 3; ++creation) {
        for (bool deleteOnClose : { false, true }) {
            for (const StreamKind& kind : StreamKinds(0, creation, deleteOnClose)) {
                if (kind.face == StreamFace::In && (creation != 1 || deleteOnClose))
                    continue;
                std::string name = kind.name;
                if (kind.face != StreamFace::In)
                    name += " creation " + std::to_string(creation) + (deleteOnClose ? " delete on close" : "");
                modes.emplace_back(name, kind);
            }
        }
    }
    return modes;
}

} // namespace

TEST_F(MisleadingFileURITest, NoStreamOpensAndTheOtherFilesKeepEveryByte)
{
    ASSERT_EQ("KEEP", m_original[L"keep.txt"]);
    ASSERT_EQ("INNER", m_original[L"sub\\inner.txt"]);
    const P<IStreamManager> manager = CreateStreamManager();
    const P<IStreamFactory> factory = CDiskStreamFactory::Create();
    const std::pair<const char*, IStreamFactory*> chains[] = {
        { "stream manager", manager.Get() },
        { "disk stream factory", factory.Get() },
    };
    const auto modes = EveryOpenMode();
    ASSERT_EQ(3u + 6u * 6u, modes.size());
    for (const MisleadingCase& c : kCases) {
        const P<IURI> uri = URIOfCase(c);
        for (const auto& chain : chains) {
            for (const auto& mode : modes) {
                for (bool tryForm : { true, false }) {
                    SCOPED_TRACE(std::string(c.name) + ", " + chain.first + ", " + mode.first
                                 + (tryForm ? ", try form" : ", opening form"));
                    Attempt(mode.second, tryForm, *chain.second, uri);
                    const FolderContents after = Contents();
                    EXPECT_EQ(m_original, after);
                    if (after != m_original)
                        Restore();
                }
            }
        }
    }
}

namespace {

struct PipeClose
{
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};

} // namespace

// A named pipe of this process, written in each way a URI can name it: no
// stream opens it, so no client ever connects and no byte reaches it.
TEST_F(MisleadingFileURITest, NoStreamReachesANamedPipe)
{
    const std::wstring name = L"vemo-stream-pipe-" + std::to_wstring(::GetCurrentProcessId());
    const std::unique_ptr<std::remove_pointer_t<HANDLE>, PipeClose> pipe(
        ::CreateNamedPipeW((L"\\\\.\\pipe\\" + name).c_str(), PIPE_ACCESS_INBOUND,
                           PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_NOWAIT, 1, 4096, 4096, 0, nullptr));
    ASSERT_NE(INVALID_HANDLE_VALUE, pipe.get());
    const P<IURI> uris[] = {
        CURI::Create(String("file"), FromWideText(L"/pipe/" + name), String(".")),
        CURI::Create(String("file"), FromWideText(L"//./pipe/" + name), FromWideText(L"")),
        GetPathURI(FromWideText(L"\\\\.\\pipe\\" + name)),
    };
    const P<IStreamManager> manager = CreateStreamManager();
    const P<IStreamFactory> factory = CDiskStreamFactory::Create();
    const std::pair<const char*, IStreamFactory*> chains[] = {
        { "stream manager", manager.Get() },
        { "disk stream factory", factory.Get() },
    };
    for (const P<IURI>& uri : uris) {
        for (const auto& chain : chains) {
            for (const auto& mode : EveryOpenMode()) {
                SCOPED_TRACE(testing_support::WideToUtf8(ToWideText(uri->ToString())) + ", " + chain.first + ", "
                             + mode.first);
                Attempt(mode.second, false, *chain.second, uri);
                EXPECT_FALSE(::ConnectNamedPipe(pipe.get(), nullptr));
                EXPECT_EQ(static_cast<DWORD>(ERROR_PIPE_LISTENING), ::GetLastError());
            }
        }
    }
    EXPECT_EQ(m_original, Contents());
}

} // namespace vemo_test
