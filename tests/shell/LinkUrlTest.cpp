// Link URLs through the internet stand-in, which is loaded with this program.
#include "shell/LinkTable.h"
#include "shell/ProductApp.h"

#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Fixes the identity values that appear in every recorded call: code "1810", version "8.08",
// edition "Platinum" and language "de-at".
class LinkApp : public CProductApp
{
public:
    LinkApp()
    {
        m_strProductCode = L"1810";
        m_strVersion = L"8.08";
        m_strEdition = L"Platinum";
        m_strLanguageId = L"de-at";
        m_strSystemLanguageTag = L"de-at";
        m_bUseLinkService = 1;
    }
    const wchar_t* GetAppName() override { return L"Link Test"; }
};

// Splits the record at '\n'; a missing or empty file gives no lines.
std::vector<std::string> ReadLines(const std::wstring& path)
{
    std::vector<std::string> lines;
    std::istringstream stream(ReadFileBytes(path));
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

class LinkUrlTest : public ::testing::Test
{
protected:
    std::vector<std::string> Record() const { return ReadLines(m_record); }

    TempFolder m_folder;
    // Declared after m_folder, so the folder exists when this path is built.
    std::wstring m_record = m_folder / L"inet.txt";
    ScopedEnvironment m_environment{ { { L"KVL_INET_RECORD", m_record }, { L"KVL_INET_LINK_URL", L"" } } };
    LinkApp m_app;
};

TEST_F(LinkUrlTest, LibraryReceivesKeywordIdentityAndEncodedSystemLanguage)
{
    // A nested ScopedEnvironment sets the URL for this test only.
    ScopedEnvironment url(
        { { std::wstring(L"KVL_INET_LINK_URL"), L"https://www.korvalis.com/go?k=support" } });

    EXPECT_EQ(m_app.MakeLinkTargetUrl(L"support"), L"https://www.korvalis.com/go?k=support");
    // One call per request: the keyword, code, version, edition and language id, then "syslang="
    // followed by the encoded system language tag.
    EXPECT_EQ(Record(), std::vector<std::string>{ "kvnet_MakeLinkTargetURL \"support\" \"1810\" \"8.08\" "
                                                  "\"Platinum\" \"de-at\" \"syslang=de-at\"" });
}

TEST_F(LinkUrlTest, SystemLanguageTagIsSentAsPercentEncodedUtf8)
{
    // ä, a space and a newline check that non-ASCII and control characters are encoded.
    m_app.m_strSystemLanguageTag = L"de-\u00e4 x\n";

    m_app.MakeLinkTargetUrl(L"homepage");

    ASSERT_EQ(Record().size(), 1u);
    // ä is the UTF-8 bytes C3 A4, encoded as lower-case hex; the space becomes %20 and the newline
    // %0a.
    EXPECT_NE(Record()[0].find(" \"syslang=de-%c3%a4%20x%0a\""), std::string::npos) << Record()[0];
}

// The library is still asked once even when it gives no URL back.
TEST_F(LinkUrlTest, NoUrlFromTheLibraryGivesTheEmptyText)
{
    EXPECT_EQ(m_app.MakeLinkTargetUrl(L"friend"), L"");
    EXPECT_EQ(Record().size(), 1u);
}

// Rows 3 to 11 and 13 map to keywords. Rows 0, 1, 2, 12, 14, 20 and -1 still make one call each,
// but with the empty keyword.
TEST_F(LinkUrlTest, EachRowAsksForItsKeywordAndOtherRowsForTheEmptyOne)
{
    struct RowCase
    {
        int row;
        const char* keyword;
    };
    // Records come back in call order, so index i of the record matches cases[i].
    const RowCase cases[] = {
        { 3, "friend" },      { 4, "advertising" }, { 5, "newsletter" }, { 6, "homepage" },
        { 7, "products" },    { 8, "support" },     { 9, "update" },     { 10, "upgrade" },
        { 11, "mykorvalis" }, { 13, "translation" }, { 0, "" },          { 1, "" },
        { 2, "" },            { 12, "" },           { 14, "" },          { 20, "" },
        { -1, "" },
    };
    for (const RowCase& c : cases)
        m_app.GetURL(c.row);

    const std::vector<std::string> record = Record();
    ASSERT_EQ(record.size(), std::size(cases));
    for (size_t i = 0; i < record.size(); ++i) {
        SCOPED_TRACE(cases[i].row);
        EXPECT_EQ(record[i], "kvnet_MakeLinkTargetURL \"" + std::string(cases[i].keyword) +
                                 "\" \"1810\" \"8.08\" \"Platinum\" \"de-at\" \"syslang=de-at\"");
    }
}

// EncodeUrlParameter keeps letters and '-' as they are and writes every other UTF-8 byte as % plus
// two lower-case hex digits.
TEST(EncodeUrlParameterTest, EncodesTheUtf8BytesOfTheText)
{
    struct ParameterCase
    {
        const wchar_t* text;
        const wchar_t* expected;
    };
    // The last case checks that a surrogate pair is joined first: U+1F600 becomes the four bytes
    // F0 9F 98 80, not two encoded halves.
    const ParameterCase cases[] = {
        { L"de-at", L"de-at" },
        { L"", L"" },
        { L"pt br", L"pt%20br" },
        { L"fran\u00e7ais", L"fran%c3%a7ais" },
        { L"\u65e5\u672c", L"%e6%97%a5%e6%9c%ac" },
        { L"\U0001F600", L"%f0%9f%98%80" }, // a surrogate pair becomes four bytes
    };
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.text));
        EXPECT_EQ(CProductApp::EncodeUrlParameter(c.text), c.expected);
    }
}

} // namespace
