// The per-user data folder and the file-name texts it is made of.
#include "shell/FileNameText.h"

#include "tests/shell/TestTolvexApp.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

TEST(FileNameTextTest, StripsWhatNoFileNameMayHold)
{
    const struct
    {
        std::wstring text;
        std::wstring expected;
    } cases[] = {
        { L"Korvalis Zephrane 8", L"Korvalis Zephrane 8" },
        { L"a\"b*c/d:e;f<g>h?i\\j|k", L"abcdefghijk" },
        { L"x\x01y\x1fz\tq", L"xyzq" },
        { L"\x7f\x20\x2e-\x00e4\x4e2d", L"\x7f\x20\x2e-\x00e4\x4e2d" },
        { L"<>|", L"" },
        { L"", L"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.text));
        EXPECT_EQ(StripInvalidFileNameChars(c.text).Str(), c.expected);
    }
}

std::wstring AppDataFolder()
{
    wchar_t path[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, TRUE);
    return path;
}

TEST(UserDataFolderTest, IsApplicationDataWithMakerAndProductLevels)
{
    TestTolvexApp app;
    app.m_strCompanyName = L"Zephrane:Tests?";
    app.m_strProductName = (L"Job|" + std::to_wstring(GetCurrentProcessId()) + L"/Folder").c_str();
    app.PrepareUserDataFolder();

    const std::wstring expected =
        AppDataFolder() + L"\\ZephraneTests\\Job" + std::to_wstring(GetCurrentProcessId()) + L"Folder";
    EXPECT_EQ(app.m_strUserDataFolder.Str(), expected);
    EXPECT_TRUE(FileExists(expected));
    EXPECT_EQ(std::string(app.m_narrowUserDataFolder.GetString()), WideToUtf8(expected));
}

TEST(UserDataFolderTest, NameOfOnlyInvalidCharactersAddsNoLevel)
{
    TestTolvexApp app;
    app.m_strCompanyName = L"<>|";
    const std::wstring product = L"ZephraneTests " + std::to_wstring(GetCurrentProcessId());
    app.m_strProductName = product.c_str();
    app.PrepareUserDataFolder();
    EXPECT_EQ(app.m_strUserDataFolder.Str(), AppDataFolder() + L"\\" + product);
    EXPECT_TRUE(FileExists(app.m_strUserDataFolder.Str()));
}

} // namespace
