// The stream manager: factories asked in order for the same kind, the first
// stream wins, an error stops the search, and no stream is a missing file.
#include "foundation/streams/StreamManager.h"

#include "foundation/core/Cast.h"
#include "foundation/streams/win32/DiskIOStream.h"
#include "foundation/system/SystemInterface.h"
#include "foundation/uri/URIObject.h"
#include "foundation/win32/WideText.h"
#include "tests/foundation/streams/StreamKinds.h"
#include "tests/support/NarrowString.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace vemo_test {

using namespace vemo;

namespace {

// What a scripted factory does after logging a request: return null, return the shared disk
// stream, or throw a CError.
enum class Answer { Decline, Stream, Raise };

// A factory that writes "<name>:<kind>" to a shared log for every try form
// it is asked and then declines, answers its stream, or raises.
class CScriptedFactory : public CObject, public virtual IStreamFactory
{
public:
    // log is borrowed, not owned. It points at the fixture's vector, which must outlive the
    // factory. stream is the one disk stream that every try form hands back.
    CScriptedFactory(std::string name, Answer answer, std::vector<std::string>* log, P<win32::CDiskIOStream> stream)
        : m_name(std::move(name)), m_answer(answer), m_log(log), m_stream(std::move(stream))
    {
    }

    // Each try form logs and answers through Respond. Each open form calls its own try form and
    // passes that result to RequireStream, so one open request writes exactly one log line, and a
    // Raise answer throws from both forms before RequireStream runs.
    P<IInStream> TryOpenInStream(IURI*, int) override { return Respond<IInStream>("In"); }
    P<IInStream> OpenInStream(IURI* uri, int share) override { return RequireStream(TryOpenInStream(uri, share), uri); }
    P<IResetableInStream> TryOpenResetableInStream(IURI*, int) override
    {
        return Respond<IResetableInStream>("ResetableIn");
    }
    P<IResetableInStream> OpenResetableInStream(IURI* uri, int share) override
    {
        return RequireStream(TryOpenResetableInStream(uri, share), uri);
    }
    P<ISeekableInStream> TryOpenSeekableInStream(IURI*, int) override
    {
        return Respond<ISeekableInStream>("SeekableIn");
    }
    P<ISeekableInStream> OpenSeekableInStream(IURI* uri, int share) override
    {
        return RequireStream(TryOpenSeekableInStream(uri, share), uri);
    }
    P<IOutStream> TryOpenOutStream(IURI*, int, int, bool) override { return Respond<IOutStream>("Out"); }
    P<IOutStream> OpenOutStream(IURI* uri, int share, int creation, bool del) override
    {
        return RequireStream(TryOpenOutStream(uri, share, creation, del), uri);
    }
    P<IResetableOutStream> TryOpenResetableOutStream(IURI*, int, int, bool) override
    {
        return Respond<IResetableOutStream>("ResetableOut");
    }
    P<IResetableOutStream> OpenResetableOutStream(IURI* uri, int share, int creation, bool del) override
    {
        return RequireStream(TryOpenResetableOutStream(uri, share, creation, del), uri);
    }
    P<ISeekableOutStream> TryOpenSeekableOutStream(IURI*, int, int, bool) override
    {
        return Respond<ISeekableOutStream>("SeekableOut");
    }
    P<ISeekableOutStream> OpenSeekableOutStream(IURI* uri, int share, int creation, bool del) override
    {
        return RequireStream(TryOpenSeekableOutStream(uri, share, creation, del), uri);
    }
    P<IIOStream> TryOpenIOStream(IURI*, int, int, bool) override { return Respond<IIOStream>("IO"); }
    P<IIOStream> OpenIOStream(IURI* uri, int share, int creation, bool del) override
    {
        return RequireStream(TryOpenIOStream(uri, share, creation, del), uri);
    }
    P<IResetableIOStream> TryOpenResetableIOStream(IURI*, int, int, bool) override
    {
        return Respond<IResetableIOStream>("ResetableIO");
    }
    P<IResetableIOStream> OpenResetableIOStream(IURI* uri, int share, int creation, bool del) override
    {
        return RequireStream(TryOpenResetableIOStream(uri, share, creation, del), uri);
    }
    P<ISeekableIOStream> TryOpenSeekableIOStream(IURI*, int, int, bool) override
    {
        return Respond<ISeekableIOStream>("SeekableIO");
    }
    P<ISeekableIOStream> OpenSeekableIOStream(IURI* uri, int share, int creation, bool del) override
    {
        return RequireStream(TryOpenSeekableIOStream(uri, share, creation, del), uri);
    }

private:
    // Logs before deciding, so declining and raising factories still appear in the log, which the
    // tests count on. For example, a factory named "first" asked for SeekableIn logs
    // "first:SeekableIn".
    template <class Stream>
    P<Stream> Respond(const char* kind)
    {
        m_log->push_back(m_name + ":" + kind);
        if (m_answer == Answer::Raise)
            throw CError(String("refused by the factory"));
        if (m_answer == Answer::Decline)
            return nullptr;
        // Every kind receives the same CDiskIOStream object, seen through the requested interface.
        // IsAnswerStream checks that this exact object comes back through the manager.
        return P<Stream>(m_stream);
    }

    std::string m_name;
    Answer m_answer;
    std::vector<std::string>* m_log;
    P<win32::CDiskIOStream> m_stream;
};

// Each test gets a fresh manager, the URI of "answer.bin" in a temporary folder, and one disk
// stream on that file, which every factory answering Stream returns.
class StreamManagerTest : public testing::Test
{
protected:
    // Members are built in declaration order, not list order: m_folder exists before m_uri is
    // formed from it, and m_uri before m_stream opens it. With the disk tests' constants, 2 is
    // read-write sharing and 3 is open-always, and true deletes the file once the fixture releases
    // the stream.
    StreamManagerTest()
        : m_manager(CStreamManager::Create())
        , m_uri(GetPathURI(win32::FromWideText(m_folder / L"answer.bin")))
        , m_stream(win32::CDiskIOStream::Create(m_uri, 2, 3, true))
    {
    }

    // Each call makes a new object, so two factories with the same name are still different
    // objects to RemoveFactory.
    P<IStreamFactory> Factory(const char* name, Answer answer)
    {
        return NewObject<CScriptedFactory>(name, answer, &m_log, m_stream);
    }

    testing_support::TempFolder m_folder;
    P<CStreamManager> m_manager;
    P<IURI> m_uri;
    P<win32::CDiskIOStream> m_stream;
    std::vector<std::string> m_log;
};

using Log = std::vector<std::string>;

// The stream the manager gave is the test's one stream.
bool IsAnswerStream(IStreamBase* stream, win32::CDiskIOStream* answer)
{
    // Casts back to the concrete class and compares addresses, so only this very object passes.
    // Another CDiskIOStream on the same file would not.
    return stream != nullptr && Cast<win32::CDiskIOStream>(stream) == answer;
}

} // namespace

// With no factories, every try form gives null. Every open form throws CFileNotFoundError carrying
// the request URI, with the file name in its description.
TEST_F(StreamManagerTest, WithoutFactoriesNothingOpensAndTheFileIsNotFound)
{
    for (const StreamKind& kind : StreamKinds(1, 3, false)) {
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(nullptr, kind.tryOpen(*m_manager, m_uri).Get());
        try {
            kind.open(*m_manager, m_uri);
            // Reached only if open returned instead of throwing. Any exception other than
            // CFileNotFoundError escapes the catch, and gtest reports the test as failed.
            ADD_FAILURE() << "no error";
        } catch (const CFileNotFoundError& error) {
            ASSERT_NE(nullptr, error.GetURI().Get());
            EXPECT_EQ(Narrow(m_uri->ToString()), Narrow(error.GetURI()->ToString()));
            EXPECT_NE(std::string::npos, Narrow(error.GetDescription()).find("answer.bin"));
        }
    }
}

// first declines, second answers, third is never asked. For a kind K the log is first:K, second:K
// from tryOpen and the same pair again from open. This shows the manager asks each factory for the
// requested kind and stops at the first stream it gets.
TEST_F(StreamManagerTest, FactoriesAreAskedInOrderForTheSameKindUntilOneAnswers)
{
    m_manager->AddFactory(Factory("first", Answer::Decline));
    m_manager->AddFactory(Factory("second", Answer::Stream));
    m_manager->AddFactory(Factory("third", Answer::Stream));
    for (const StreamKind& kind : StreamKinds(1, 3, false)) {
        SCOPED_TRACE(kind.name);
        // Cleared per kind so each pass checks only its own entries.
        m_log.clear();
        EXPECT_TRUE(IsAnswerStream(kind.tryOpen(*m_manager, m_uri), m_stream));
        EXPECT_TRUE(IsAnswerStream(kind.open(*m_manager, m_uri), m_stream));
        const std::string first = std::string("first:") + kind.name;
        const std::string second = std::string("second:") + kind.name;
        EXPECT_EQ((Log{ first, second, first, second }), m_log);
    }
}

// Both factories are asked on both forms, giving four log entries per kind. The try form yields
// null and the open form yields the not-found error.
TEST_F(StreamManagerTest, AllDecliningGivesNullOrTheFileNotFoundError)
{
    m_manager->AddFactory(Factory("first", Answer::Decline));
    m_manager->AddFactory(Factory("second", Answer::Decline));
    for (const StreamKind& kind : StreamKinds(1, 3, false)) {
        SCOPED_TRACE(kind.name);
        m_log.clear();
        EXPECT_EQ(nullptr, kind.tryOpen(*m_manager, m_uri).Get());
        EXPECT_THROW(kind.open(*m_manager, m_uri), CFileNotFoundError);
        const std::string first = std::string("first:") + kind.name;
        const std::string second = std::string("second:") + kind.name;
        EXPECT_EQ((Log{ first, second, first, second }), m_log);
    }
}

// The second factory raises. Its CError must reach the caller unchanged rather than as
// CFileNotFoundError, and the third factory must never be asked.
TEST_F(StreamManagerTest, AFactoryErrorStopsTheSearchAndFreesTheManager)
{
    m_manager->AddFactory(Factory("first", Answer::Decline));
    m_manager->AddFactory(Factory("second", Answer::Raise));
    m_manager->AddFactory(Factory("third", Answer::Stream));
    for (const StreamKind& kind : StreamKinds(1, 3, false)) {
        SCOPED_TRACE(kind.name);
        m_log.clear();
        try {
            kind.tryOpen(*m_manager, m_uri);
            ADD_FAILURE() << "no error";
        } catch (const CFileNotFoundError&) {
            ADD_FAILURE() << "the factory's error was replaced";
        } catch (const CError& error) {
            EXPECT_EQ("refused by the factory", Narrow(error.GetDescription()));
        }
        // Only the try form ran, so the log holds the first two factories once each.
        EXPECT_EQ((Log{ std::string("first:") + kind.name, std::string("second:") + kind.name }), m_log);
    }
    // Another thread can use the manager: the error left its mutex free.
    CStreamManager* manager = m_manager;
    // If the earlier errors had left the mutex held, this call would block and wait_for would
    // report a timeout after 10 seconds instead of ready. The future's destructor would also wait
    // for the hung task, since std::async futures wait on destruction.
    auto other = std::async(std::launch::async, [manager] { manager->RemoveFactory(nullptr); });
    EXPECT_EQ(std::future_status::ready, other.wait_for(std::chrono::seconds(10)));
}

// A file URI whose decoded path or host holds a NUL or a backslash names
// another file natively; the manager refuses it whatever factory would take it.
TEST_F(StreamManagerTest, MisleadingFileURIsReachNoFactory)
{
    // This factory would answer anything, so any refusal seen below must come from the manager
    // itself.
    m_manager->AddFactory(Factory("taker", Answer::Stream));
    // The folder is turned into its URI path and then into wide text, so native backslashes and a
    // NUL can be appended to it.
    const String folderPath = GetPathURI(win32::FromWideText(m_folder.Path()))->GetPath();
    const std::wstring folder = win32::ToWideText(folderPath);
    // The five cases are a NUL inside the path, a backslash ".." step, an uppercase scheme with a
    // backslash, a scheme-less path with backslashes, and a host holding a backslash. The length
    // 15 keeps the NUL and ".tmp", which the literal alone would cut off at the NUL (10 + 1 + 4
    // characters).
    const P<IURI> misleading[] = {
        CURI::Create(String("file"), win32::FromWideText(folder + std::wstring(L"answer.bin\0.tmp", 15))),
        CURI::Create(String("file"), win32::FromWideText(folder + L"sub\\..\\answer.bin")),
        CURI::Create(String("FILE"), win32::FromWideText(folder + L"sub\\answer.bin")),
        CURI::Create(String(null), win32::FromWideText(L"sub\\..\\answer.bin")),
        CURI::Create(String("file"), String("/share/answer.bin"), win32::FromWideText(L"server\\other")),
    };
    for (const P<IURI>& uri : misleading) {
        const std::string text = Narrow(uri->ToString());
        for (const StreamKind& kind : StreamKinds(0, 2, true)) {
            SCOPED_TRACE(text + " " + kind.name);
            // Both forms must throw a CFileError that is not CFileNotFoundError. The error must
            // carry this same URI, and its description must contain the URI's text.
            for (const auto& opener : { kind.tryOpen, kind.open }) {
                try {
                    opener(*m_manager, uri);
                    ADD_FAILURE() << "no error";
                } catch (const CFileNotFoundError&) {
                    ADD_FAILURE() << "refused as a missing file";
                } catch (const CFileError& error) {
                    ASSERT_NE(nullptr, error.GetURI().Get());
                    EXPECT_EQ(Narrow(uri->ToString()), Narrow(error.GetURI()->ToString()));
                    EXPECT_NE(std::string::npos, Narrow(error.GetDescription()).find(text))
                        << Narrow(error.GetDescription());
                }
            }
        }
    }
    // An empty log means the manager asked no factory about any misleading URI, for any kind or
    // form.
    EXPECT_EQ(Log{}, m_log);

    // Other schemes are no file names: the factories decide about them.
    const P<IURI> ftp = CURI::Create(String("ftp"), String("/a\\b"), String("example.org"));
    // A backslash in an ftp path is passed on: the factory is asked once and its stream comes
    // back.
    EXPECT_TRUE(IsAnswerStream(m_manager->TryOpenInStream(ftp, 1), m_stream));
    EXPECT_EQ((Log{ "taker:In" }), m_log);
}

// Adding one factory twice gives two list entries. RemoveFactory drops only the earlier one, so
// the next request asks middle first, then repeated.
TEST_F(StreamManagerTest, RemoveTakesOutTheFirstEntryOfAFactoryAddedTwice)
{
    P<IStreamFactory> repeated = Factory("repeated", Answer::Decline);
    m_manager->AddFactory(repeated);
    m_manager->AddFactory(Factory("middle", Answer::Decline));
    m_manager->AddFactory(repeated);
    m_manager->RemoveFactory(repeated);
    m_manager->TryOpenInStream(m_uri, 1);
    EXPECT_EQ((Log{ "middle:In", "repeated:In" }), m_log);

    m_log.clear();
    // Removing a factory that was never added changes nothing. Removing repeated again drops its
    // remaining entry, leaving only middle.
    m_manager->RemoveFactory(Factory("absent", Answer::Decline));
    m_manager->RemoveFactory(repeated);
    m_manager->TryOpenInStream(m_uri, 1);
    EXPECT_EQ((Log{ "middle:In" }), m_log);
}

// The local pointer goes out of scope, yet the factory still answers, so the manager holds its own
// reference. raw serves only as the identity passed to RemoveFactory.
TEST_F(StreamManagerTest, KeepsItsFactoriesAliveUntilRemoved)
{
    CScriptedFactory* raw = nullptr;
    {
        P<CScriptedFactory> factory = NewObject<CScriptedFactory>("kept", Answer::Stream, &m_log, m_stream);
        raw = factory;
        m_manager->AddFactory(factory);
    }
    EXPECT_TRUE(IsAnswerStream(m_manager->TryOpenInStream(m_uri, 1), m_stream));
    EXPECT_EQ((Log{ "kept:In" }), m_log);
    m_manager->RemoveFactory(raw);
    // With its only factory removed, the manager gives null.
    EXPECT_EQ(nullptr, m_manager->TryOpenInStream(m_uri, 1).Get());
}

// The created manager opens file URIs: it reads back the three bytes just written. For an ftp URI
// the try form gives null, and the open form throws CFileNotFoundError carrying that URI.
TEST(StreamManagerCreator, OpensFileURIsAndRefusesOtherSchemes)
{
    testing_support::TempFolder folder;
    const std::wstring path = folder / L"data.bin";
    ASSERT_TRUE(testing_support::WriteFileBytes(path, "abc"));
    P<IStreamManager> manager = CreateStreamManager();

    P<ISeekableInStream> stream = manager->OpenSeekableInStream(GetPathURI(win32::FromWideText(path)), 1);
    char bytes[3] = {};
    stream->ReadFully(bytes, 3);
    EXPECT_EQ("abc", std::string(bytes, 3));

    P<IURI> ftp = CURI::Create(String("ftp"), String("/data.bin"), String("example.org"));
    EXPECT_EQ(nullptr, manager->TryOpenSeekableInStream(ftp, 1).Get());
    try {
        manager->OpenSeekableInStream(ftp, 1);
        ADD_FAILURE() << "no error";
    } catch (const CFileNotFoundError& error) {
        ASSERT_NE(nullptr, error.GetURI().Get());
        EXPECT_EQ(Narrow(ftp->ToString()), Narrow(error.GetURI()->ToString()));
    }
}

TEST(StreamManagerCreator, TheProcessManagerIsOneObject)
{
    EXPECT_NE(nullptr, GetStreamManager().Get());
    // Repeated calls return the same object.
    EXPECT_EQ(GetStreamManager().Get(), GetStreamManager().Get());
}

} // namespace vemo_test
