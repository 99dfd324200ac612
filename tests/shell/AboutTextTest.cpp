/*
 * Checks the about text built from the shipped template: its %APPNAME% and %APPVER% placeholders
 * survive for the component to fill in, every ampersand begins one of two XML entities, and
 * %DOCUMENTATION% and %GRAPHICS% are replaced at every occurrence while other placeholders are
 * left alone.
 */
#include "shell/AboutText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AboutTextTest, TemplateKeepsThePlaceholdersForTheComponent)
{
    const std::wstring text(MakeAboutText(kAboutTemplate));

    // rfind starting at position 0 can only match at the very start, so this checks a prefix.
    EXPECT_EQ(text.rfind(L"<about><p><b>%APPNAME%,version %APPVER%</b><br/>", 0), 0u);
    // 12 is the length of "</p></about>", so this checks the suffix.
    EXPECT_EQ(text.substr(text.size() - 12), L"</p></about>");
    EXPECT_NE(text.find(L"</p></about><about><p>"), std::wstring::npos) << "two about elements";
    EXPECT_NE(text.find(L" | "), std::wstring::npos) << "two web addresses";
    EXPECT_NE(text.find(L"CD/DVD/BD"), std::wstring::npos);
}

TEST(AboutTextTest, EveryAmpersandStartsAnXmlEscape)
{
    const std::wstring text(MakeAboutText(kAboutTemplate));
    size_t ampersands = 0;
    for (size_t at = text.find(L'&'); at != std::wstring::npos; at = text.find(L'&', at + 1)) {
        ++ampersands;
        const size_t end = text.find(L';', at);
        ASSERT_NE(end, std::wstring::npos);
        const std::wstring entity = text.substr(at, end - at + 1);
        EXPECT_TRUE(entity == L"&amp;" || entity == L"&#169;") << std::string(entity.begin(), entity.end());
    }
    EXPECT_GT(ampersands, 0u) << "the maker's names carry an escaped ampersand";
}

TEST(AboutTextTest, DocumentationAndGraphicsAreReplacedWhereverTheyOccur)
{
    EXPECT_EQ(MakeAboutText(L"<p>%DOCUMENTATION%: a, %GRAPHICS%: b, %GRAPHICS%: c %APPNAME%</p>"),
              L"<p>Documentation: a, Graphics: b, Graphics: c %APPNAME%</p>");
}

} // namespace
