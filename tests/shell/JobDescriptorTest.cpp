// The job descriptor as the burning component reads it: field by field at the
// fixed offsets of the binary interface.
#include "shell/AppCallbacks.h"

#include "tests/shell/TestTolvexApp.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testing_support;

namespace {

// How a case judges its word. Number compares exactly, Text reads a wide string at the word's
// address, Null wants zero, and Address wants only a non-zero word.
enum class Expect
{
    Number,
    Text,
    Null,
    Address,
};

// One descriptor field. Only the member that its kind uses matters; the other is left at 0 or
// nullptr. The name is printed through SCOPED_TRACE when a check fails.
struct FieldCase
{
    size_t offset;
    const char* name;
    Expect kind;
    UINT_PTR number;
    const wchar_t* text;
};

class JobDescriptorTest : public ::testing::Test
{
protected:
    // Reads one word of m_jobDescriptor at a byte offset. Every test here addresses fields only
    // this way.
    UINT_PTR Field(size_t offset32) const { return FieldAt(m_app.m_jobDescriptor, offset32); }

    // gtest builds a new fixture for each test, so each test starts from a fresh app.
    TestTolvexApp m_app;
};

// Checks each filled field after a run without command-line options. The offsets left out here are
// the ones ReservedFieldsStayZero expects to be zero.
TEST_F(JobDescriptorTest, RunWithoutArgumentsFillsEveryFieldOfTheTable)
{
    m_app.PrepareMorlixJob();

    // settingsRoot holds the registry handle value itself, so it is compared as a number.
    const UINT_PTR hkcu = reinterpret_cast<UINT_PTR>(HKEY_CURRENT_USER);
    const std::wstring settingsKey = L"SOFTWARE\\korvalis\\Korvalis Zephrane 8";
    // The texts are kept in local strings so that the pointers stored in cases stay valid while
    // the loop runs.
    const std::wstring productName = m_app.m_strProductName.Str();
    // Callbacks are compared by address with OnAppMenuCommand, AddAppMenuItems and
    // OnStartInfoChecks. The helpTopics and font fields must point into m_app itself.
    const FieldCase cases[] = {
        { 0, "descriptorVersion", Expect::Number, 21, nullptr },
        { 4, "settingsKey", Expect::Text, 0, settingsKey.c_str() },
        { 8, "settingsRoot", Expect::Number, hkcu, nullptr },
        { 12, "languageId", Expect::Text, 0, L"de-de" },
        { 24, "instance", Expect::Number, reinterpret_cast<UINT_PTR>(GetModuleHandleW(nullptr)), nullptr },
        { 28, "productName", Expect::Text, 0, productName.c_str() },
        { 32, "aboutText", Expect::Text, 0, L"<about><p>about</p></about>" },
        { 40, "onMenuCommand", Expect::Number, reinterpret_cast<UINT_PTR>(&OnAppMenuCommand), nullptr },
        { 44, "onAddMenuItems", Expect::Number, reinterpret_cast<UINT_PTR>(&AddAppMenuItems), nullptr },
        { 48, "maskA", Expect::Number, 0x3FFF0DFF, nullptr },
        { 52, "jobKind", Expect::Number, 1, nullptr },
        { 56, "startMode", Expect::Number, 0, nullptr },
        { 60, "jobParameters", Expect::Null, 0, nullptr },
        { 64, "helpTopics", Expect::Number, reinterpret_cast<UINT_PTR>(&m_app.m_helpTopicTable), nullptr },
        { 72, "languagePackFile", Expect::Text, 0, L"C:\\Program Files\\Zephrane\\lang\\Zephrane-de.lng" },
        { 108, "reportTitle", Expect::Text, 0, L"Problem Report %APPNAME%" },
        { 112, "reportUrl", Expect::Text, 0, L"https://support.example/report/index.py/sendreport" },
        { 116, "reportContentType", Expect::Text, 0, L"application/x-www-form-urlencoded" },
        { 132, "colourA", Expect::Number, 0xFFFFFF, nullptr },
        { 136, "valueA", Expect::Number, 1, nullptr },
        { 140, "valueB", Expect::Number, 3, nullptr },
        { 144, "productVersion", Expect::Text, 0, L"8.08" },
        { 148, "valueC", Expect::Number, 1, nullptr },
        { 156, "colourB", Expect::Number, 0x1F1811, nullptr },
        { 168, "productCode", Expect::Text, 0, L"1810" },
        { 172, "edition", Expect::Text, 0, L"Platinum" },
        { 176, "sloganText", Expect::Null, 0, nullptr },
        { 180, "colourC", Expect::Number, 0xFFFFFF, nullptr },
        { 184, "colourD", Expect::Number, 0x513E2D, nullptr },
        { 188, "valueD", Expect::Number, 8, nullptr },
        { 192, "valueE", Expect::Number, 321, nullptr },
        { 196, "valueF", Expect::Number, 576, nullptr },
        { 200, "valueG", Expect::Number, 339, nullptr },
        { 204, "valueH", Expect::Number, 2086, nullptr },
        { 208, "valueI", Expect::Number, 3, nullptr },
        { 212, "font", Expect::Number, reinterpret_cast<UINT_PTR>(&m_app.m_logFont), nullptr },
        { 216, "maskB", Expect::Number, 0x1CFFBBFF, nullptr },
        { 220, "reportRecipient", Expect::Address, 0, nullptr },
        { 224, "colourE", Expect::Number, 0x513E2D, nullptr },
        { 228, "onStartInfoChecks", Expect::Number, reinterpret_cast<UINT_PTR>(&OnStartInfoChecks), nullptr },
        { 232, "selectedDrive", Expect::Null, 0, nullptr },
        { 236, "valueJ", Expect::Number, 2006, nullptr },
        { 240, "reportTaskText", Expect::Text, 0,
          L"Please fill out the form completely and provide a detailed description of the problem.\n"
          L" If possible, please describe the steps that are necessary to reproduce it.\n"
          L"Thank you for your effort!" },
        { 244, "reportExplanation", Expect::Text, 0, L"Problem reports are usuallly answered within two business days." },
        { 248, "userDataFolder", Expect::Null, 0, nullptr },
        { 252, "reportTransformUrl", Expect::Text, 0, L"html" },
        { 256, "valueK", Expect::Number, 15, nullptr },
        { 272, "upgradeName", Expect::Text, 0, L"the successor of %APP_NAME%" },
        { 280, "appId", Expect::Text, 0, L"Zephrane" },
        { 284, "fullVersion", Expect::Text, 0, L"8.08.0.250 (1810)" },
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        const UINT_PTR value = Field(c.offset);
        switch (c.kind) {
        case Expect::Number:
            EXPECT_EQ(value, c.number);
            break;
        case Expect::Text:
            EXPECT_EQ(WideAt(value), c.text);
            break;
        case Expect::Null:
            EXPECT_EQ(value, 0u);
            break;
        case Expect::Address:
            EXPECT_NE(value, 0u);
            break;
        }
    }
    EXPECT_NE(WideAt(Field(220)).find(L'@'), std::wstring::npos) << "reportRecipient is a mail address";
}

// Command-line options are given so that reserved words are seen to stay zero even when options
// fill other fields. Word 12 of the help table and word 0 of each of the 85 rows are checked as
// well.
TEST_F(JobDescriptorTest, ReservedFieldsStayZero)
{
    m_app.SetCommandLine(L"-autoplay -selectdrive E: -rip");
    m_app.PrepareMorlixJob();
    // The gaps between the fields listed in RunWithoutArgumentsFillsEveryFieldOfTheTable.
    const size_t reserved[] = { 36, 68, 76, 80, 84, 88, 92, 96, 100, 104, 120, 124, 128, 152, 160, 164, 260, 264, 268, 276 };
    for (size_t offset : reserved) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(Field(offset), 0u);
    }
    const HelpTopicTable& table = m_app.m_helpTopicTable;
    EXPECT_EQ(FieldAt(table, 12), 0u);
    for (int i = 0; i < 85; ++i)
        EXPECT_EQ(FieldAt(m_app.m_helpTopics[i], 0), 0u);
}

// Field 212 points at m_app.m_logFont; the record itself is read here.
TEST_F(JobDescriptorTest, FontRecordIsBoldShellDialogFont)
{
    m_app.PrepareMorlixJob();
    const LOGFONTW& font = *reinterpret_cast<const LOGFONTW*>(Field(212));
    // A negative height asks for a character height of 12 rather than a cell height. Weight 700 is
    // FW_BOLD.
    EXPECT_EQ(font.lfHeight, -12);
    EXPECT_EQ(font.lfWidth, 0);
    EXPECT_EQ(font.lfEscapement, 0);
    EXPECT_EQ(font.lfOrientation, 0);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(font.lfUnderline, 0);
    EXPECT_EQ(font.lfStrikeOut, 0);
    // In Win32 terms: charset 1 is DEFAULT_CHARSET, out precision 7 is OUT_TT_ONLY_PRECIS, quality
    // 4 is ANTIALIASED_QUALITY and pitch-and-family 2 is VARIABLE_PITCH.
    EXPECT_EQ(font.lfCharSet, 1);
    EXPECT_EQ(font.lfOutPrecision, 7);
    EXPECT_EQ(font.lfClipPrecision, 0);
    EXPECT_EQ(font.lfQuality, 4);
    EXPECT_EQ(font.lfPitchAndFamily, 2);
    EXPECT_STREQ(font.lfFaceName, L"MS Shell Dlg");
}

// An empty product code leaves field 168 null rather than pointing at an empty text, while the
// narrow copy is still set to "".
TEST_F(JobDescriptorTest, EmptyProductCodeGivesNoText)
{
    m_app.m_strProductCode = L"";
    m_app.PrepareMorlixJob();
    EXPECT_EQ(Field(168), 0u);
    EXPECT_STREQ(m_app.m_narrowProductCode.GetString(), "");
}

// With m_bWideTexts FALSE the descriptor's text fields hold narrow strings. That is why this test
// reads them with NarrowAt.
TEST_F(JobDescriptorTest, NarrowTextsOnTheWindows95Family)
{
    m_app.m_bWideTexts = FALSE;
    // U+4E2D is a character that the ANSI code page checked below lacks.
    m_app.m_strEdition = L"Gold \x4e2d";
    // 3000 characters is far beyond MAX_PATH (260), so any fixed-size buffer would cut it.
    const std::wstring longPath = L"C:\\" + std::wstring(3000, L'x') + L".lng";
    m_app.m_strLanguagePackFile = longPath.c_str();
    m_app.PrepareMorlixJob();

    EXPECT_EQ(NarrowAt(Field(4)), "SOFTWARE\\korvalis\\Korvalis Zephrane 8");
    EXPECT_EQ(NarrowAt(Field(12)), "de-de");
    EXPECT_EQ(NarrowAt(Field(116)), "application/x-www-form-urlencoded");
    EXPECT_EQ(NarrowAt(Field(144)), "8.08");
    EXPECT_EQ(NarrowAt(Field(280)), "Zephrane");
    EXPECT_EQ(NarrowAt(Field(284)), "8.08.0.250 (1810)");
    EXPECT_NE(NarrowAt(Field(220)).find('@'), std::string::npos);
    // The upgrade name at 272 is only provided as wide text. In narrow form its field stays zero.
    EXPECT_EQ(Field(272), 0u) << "no upgrade name in narrow form";
    // A character the ANSI code page lacks becomes the system's default character.
    EXPECT_EQ(NarrowAt(Field(172)), "Gold ?");
    // A text longer than any fixed field arrives whole.
    EXPECT_EQ(NarrowAt(Field(72)), std::string(longPath.begin(), longPath.end()));

    // Help topic URLs are narrowed too. With the default help file they read "::/" plus the page.
    const HelpTopic& first = m_app.m_helpTopics[0];
    EXPECT_EQ(NarrowAt(FieldAt(first, 8)), "::/proginf.htm");
}

// Without touching m_bWideTexts, PrepareMorlixJob still fills the narrow copies held in the app.
TEST_F(JobDescriptorTest, NarrowCopiesServeTheInternetLibraryInBothForms)
{
    m_app.PrepareMorlixJob();
    EXPECT_STREQ(m_app.m_narrowSettingsPath.GetString(), "SOFTWARE\\korvalis\\Korvalis Zephrane 8");
    EXPECT_STREQ(m_app.m_narrowLanguageId.GetString(), "de-de");
    EXPECT_STREQ(m_app.m_narrowVersion.GetString(), "8.08");
    EXPECT_STREQ(m_app.m_narrowEdition.GetString(), "Platinum");
    EXPECT_STREQ(m_app.m_narrowProductCode.GetString(), "1810");
}

// Both the user data folder and the slogan are set in the app, yet their descriptor fields (248
// and 176) stay zero.
TEST_F(JobDescriptorTest, UserDataFolderIsPreparedButNotPassedByTheMainProgram)
{
    m_app.PrepareMorlixJob();
    EXPECT_FALSE(m_app.m_strUserDataFolder.IsEmpty());
    // The folder is created on disk, not only named.
    EXPECT_TRUE(FileExists(m_app.m_strUserDataFolder.Str()));
    EXPECT_EQ(Field(248), 0u);
    EXPECT_EQ(m_app.m_strSlogan, L"The easiest way to burn %DTCANDLIST%.");
    EXPECT_EQ(Field(176), 0u);
}

} // namespace
