// Error texts show a file URI as the native path that the system object
// makes of it, and any other URI as its text.
#include "foundation/uri/URIError.h"

#include "foundation/system/System.h"
#include "foundation/uri/URIObject.h"
#include "foundation/win32/WideText.h"

#include <gtest/gtest.h>

namespace vemo_test {

using namespace vemo;
using vemo::win32::ToWideText;

TEST(URIErrorPathTest, ErrorTextsShowNativePaths)
{
    const P<IURI> file = GetPathURI(String(L"C:\\Program Files\\a b.txt"));
    const P<IURI> web = CURI::Create(String("http"), String("/a b"), String("example.com"));
    struct Case
    {
        const char* what;
        IURI* uri;
        const wchar_t* expected;
    };
    const Case cases[] = {
        { "file", file.Get(), L"Cannot open C:\\Program Files\\a b.txt." },
        { "web", web.Get(), L"Cannot open http://example.com/a%20b." },
        { "none", nullptr, L"Cannot open <uri unknown>." },
    };
    for (const Case& c : cases) {
        const CURIError error(String("Cannot open %URI%."), c.uri);
        EXPECT_EQ(std::wstring(c.expected), ToWideText(error.GetDescription())) << c.what;
    }
    EXPECT_EQ(L"The file 'C:\\Program Files\\a b.txt' was not found.",
              ToWideText(CFileNotFoundError(file.Get()).GetDescription()));
}

TEST(URIErrorPathTest, AFileURIWithoutANativeFormShowsItsText)
{
    // A long relative path has no long form to hand to the system; the error
    // text still names it.
    const std::wstring path = L"dir\\" + std::wstring(300, L'x');
    const P<IURI> file = GetPathURI(String(path.c_str()));
    const std::wstring text = ToWideText(CURIError(String("%URI%"), file.Get()).GetDescription());
    EXPECT_THROW(GetURIPath(file), CError);
    EXPECT_EQ(ToWideText(file->ToString()), text);
    EXPECT_EQ(L"dir/" + std::wstring(300, L'x'), text);
}

} // namespace vemo_test
