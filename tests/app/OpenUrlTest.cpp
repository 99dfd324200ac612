// Web links opened through the shell's default action, with a recording
// program registered as the browser of this Wine prefix.
#include "tests/app/TestApp.h"

#include "tests/support/CurrentLanguagePack.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <optional>

using namespace testing_support;
using namespace app_tests;

namespace {

// Makes a command the handler of URL schemes in HKEY_CLASSES_ROOT for the
// length of a test, and puts the previous handlers back afterwards.
class SchemeHandlers
{
public:
    // Reads each scheme's current command before overwriting it, so m_saved holds the earlier
    // handlers index for index with m_schemes; the destructor relies on that pairing.
    SchemeHandlers(std::vector<std::wstring> schemes, const std::wstring& command) : m_schemes(std::move(schemes))
    {
        for (const std::wstring& scheme : m_schemes) {
            m_saved.push_back(ReadCommand(scheme));
            WriteCommand(scheme, command);
        }
    }
    // Puts back each saved command; a scheme whose command could not be read has its command key
    // deleted instead.
    ~SchemeHandlers()
    {
        for (size_t i = 0; i < m_schemes.size(); ++i) {
            if (m_saved[i])
                WriteCommand(m_schemes[i], *m_saved[i]);
            else
                RegDeleteTreeW(HKEY_CLASSES_ROOT, CommandKey(m_schemes[i]).c_str());
        }
    }
    // Not copyable, so only one object restores the registry.
    SchemeHandlers(const SchemeHandlers&) = delete;
    SchemeHandlers& operator=(const SchemeHandlers&) = delete;

private:
    // For example "http" gives "http\shell\open\command", whose default value the shell runs for
    // that scheme.
    static std::wstring CommandKey(const std::wstring& scheme) { return scheme + L"\\shell\\open\\command"; }

    // Reads the key's default value as a string; a missing key, another value type or a text
    // longer than the buffer all give nullopt, which the destructor treats as no earlier handler.
    static std::optional<std::wstring> ReadCommand(const std::wstring& scheme)
    {
        wchar_t buffer[2048] = {};
        // One character short of the buffer, so the last character stays zero.
        DWORD size = sizeof(buffer) - sizeof(wchar_t);
        if (RegGetValueW(HKEY_CLASSES_ROOT, CommandKey(scheme).c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buffer,
                         &size) != ERROR_SUCCESS)
            return std::nullopt;
        return std::wstring(buffer);
    }

    // Creates the key path when it is missing; a failed create is ignored and the scheme keeps its
    // previous handler.
    static void WriteCommand(const std::wstring& scheme, const std::wstring& command)
    {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CLASSES_ROOT, CommandKey(scheme).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            return;
        // The byte count includes the terminating zero: a 10-character command is written as 22
        // bytes.
        RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }

    std::vector<std::wstring> m_schemes;
    std::vector<std::optional<std::wstring>> m_saved;
};

class OpenUrlTest : public ::testing::Test
{
protected:
    // Makes sure the one application object exists before a test calls OpenURL.
    OpenUrlTest() { TheApp(); }

    // Waits until the recording browser has written the line; false after 30 s.
    bool WaitForRecordedUrl(const std::string& url) const
    {
        // 1500 tries of 20 ms make the 30 s; searching with the line feed matches only a recorded
        // line that ends with the URL.
        for (int i = 0; i < 1500; ++i) {
            if (ReadFileBytes(m_record).find(url + "\n") != std::string::npos)
                return true;
            Sleep(20);
        }
        return false;
    }

    // Quoting the program path and %1 keeps a path with spaces, and the link the shell puts in
    // place of %1, each as one argument.
    std::wstring RecorderCommand() const { return L"\"" + BuildOutputFolder() + L"url_recorder.exe\" \"%1\""; }

    TempFolder m_folder;
    // Declared after m_folder, which its path is built from, and before m_environment, which hands
    // the path to the recorder as URL_RECORDER_OUTPUT.
    std::wstring m_record = m_folder / L"urls.txt";
    ScopedEnvironment m_environment{ { { L"URL_RECORDER_OUTPUT", m_record } } };
};

TEST_F(OpenUrlTest, WebAndMailLinksReachTheirRegisteredHandlers)
{
    SchemeHandlers handlers({ L"http", L"https", L"mailto" }, RecorderCommand());
    MessageBoxWatcher watcher;

    // The upper-case MAILTO link must still reach the handler registered under "mailto".
    for (const wchar_t* url : { L"http://www.korvalis.com/go?k=support&lang=de-at&syslang=de-at",
                                L"https://www.korvalis.com/shop/",
                                L"mailto:?subject=Korvalis%20Zephrane%208&body=www.korvalis.com",
                                L"MAILTO:friend@example.com" }) {
        SCOPED_TRACE(WideToUtf8(url));
        CTolvexApp::OpenURL(url);
        // On failure the message shows everything recorded so far.
        EXPECT_TRUE(WaitForRecordedUrl(WideToUtf8(url))) << ReadFileBytes(m_record);
    }
    // None of the four links may raise a message box.
    EXPECT_TRUE(watcher.Seen().empty());
}

TEST_F(OpenUrlTest, OtherLinksAreRefusedLikeAFailedLaunch)
{
    // The recording program handles these schemes too: only the shell's own
    // check keeps the links from it.
    SchemeHandlers handlers({ L"http", L"mailto", L"ftp" }, RecorderCommand());
    // An empty link, a scheme name without a colon, unknown schemes, ftp and file links, and a
    // plain path.
    const wchar_t* refused[] = {
        L"",
        L"mailto",
        L"mail:friend@example.com",
        L"ftp://ftp.korvalis.com/pub/",
        L"file:///C:/nonexistent/readme.txt",
        L"C:\\nonexistent\\setup.exe",
        L"httpx://www.korvalis.com/",
    };
    for (const wchar_t* url : refused) {
        SCOPED_TRACE(WideToUtf8(url));
        // A fresh watcher for each link, so each count covers that link alone.
        MessageBoxWatcher watcher;
        CTolvexApp::OpenURL(url);
        const std::vector<SeenMessageBox> seen = watcher.Seen();
        // ASSERT stops before seen[0] is read when no box appeared.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, L"Could not launch browser");
        EXPECT_EQ(seen[0].icon, BoxIcon::None);
        EXPECT_EQ(seen[0].buttons, std::vector<int>{ IDOK });
    }

    // A web link opened last arrives alone: none of the refused ones went out.
    CTolvexApp::OpenURL(L"http://www.korvalis.com/");
    ASSERT_TRUE(WaitForRecordedUrl("http://www.korvalis.com/"));
    // Comparing the whole file shows that no refused link reached the recorder before the accepted
    // one.
    EXPECT_EQ(ReadFileBytes(m_record), "http://www.korvalis.com/\n");
}

TEST_F(OpenUrlTest, MessageComesFromTheCurrentPack)
{
    // The empty link takes the refusal path, and its text must come from this pack entry rather
    // than the English text.
    CurrentLanguagePack pack({ { L"Beta.UnableTobrowser", L"Der Browser startet nicht" } });
    MessageBoxWatcher watcher;

    CTolvexApp::OpenURL(L"");

    const std::vector<SeenMessageBox> seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, L"Der Browser startet nicht");
}

TEST_F(OpenUrlTest, BrowserThatCannotStartShowsTheMessage)
{
    // The link passes the scheme check, but the handler's program does not exist; that failure
    // shows the same message as a refused link.
    SchemeHandlers handlers({ L"http" }, L"\"C:\\nonexistent\\browser.exe\" \"%1\"");
    MessageBoxWatcher watcher;

    CTolvexApp::OpenURL(L"http://www.korvalis.com/");

    const std::vector<SeenMessageBox> seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, L"Could not launch browser");
}

} // namespace
