// Building URIs from parts, their accessors, escaping and decoding.
#include "foundation/text/IntegerParsing.h"
#include "foundation/text/ObjectError.h"
#include "tests/foundation/uri/URITestSupport.h"

#include <gtest/gtest.h>

namespace vemo_test {

using namespace vemo;

namespace {

// Every part of a URI in both forms; nullptr stands for an absent part.
struct ExpectedParts
{
    const wchar_t* text;
    const wchar_t* escapedSchemeSpecificPart;
    const wchar_t* schemeSpecificPart;
    const wchar_t* escapedAuthority;
    const wchar_t* authority;
    const wchar_t* escapedUserInfo;
    const wchar_t* userInfo;
    const wchar_t* host;
    const wchar_t* portText;
    int port;
    const wchar_t* escapedPath;
    const wchar_t* path;
    const wchar_t* escapedFileName;
    const wchar_t* fileName;
    const wchar_t* escapedName;
    const wchar_t* name;
    const wchar_t* escapedExtension;
    const wchar_t* extension;
    const wchar_t* escapedDirectory;
    const wchar_t* directory;
    const wchar_t* escapedQuery;
    const wchar_t* query;
    const wchar_t* escapedFragment;
    const wchar_t* fragment;
};

// Maps an absent part to "<null>", the text that TextOf is expected to give for a null String, so
// absent and present parts can be compared with one EXPECT_EQ.
std::wstring Expected(const wchar_t* text)
{
    return text == nullptr ? L"<null>" : text;
}

// Checks each getter against its entry and derives each Has... expectation from whether that entry
// is nullptr. HasAuthority follows the escaped authority, HasPort follows the port text, and the
// rest follow the decoded part. GetPort is compared even when no port is expected.
void ExpectParts(IURI& uri, const ExpectedParts& e)
{
    EXPECT_EQ(TextOf(uri.ToString()), Expected(e.text));
    EXPECT_EQ(TextOf(uri.GetEscapedSchemeSpecificPart()), Expected(e.escapedSchemeSpecificPart));
    EXPECT_EQ(TextOf(uri.GetSchemeSpecificPart()), Expected(e.schemeSpecificPart));
    EXPECT_EQ(TextOf(uri.GetEscapedAuthority()), Expected(e.escapedAuthority));
    EXPECT_EQ(TextOf(uri.GetAuthority()), Expected(e.authority));
    EXPECT_EQ(uri.HasAuthority(), e.escapedAuthority != nullptr);
    EXPECT_EQ(TextOf(uri.GetEscapedUserInfo()), Expected(e.escapedUserInfo));
    EXPECT_EQ(TextOf(uri.GetUserInfo()), Expected(e.userInfo));
    EXPECT_EQ(uri.HasUserInfo(), e.userInfo != nullptr);
    EXPECT_EQ(TextOf(uri.GetHost()), Expected(e.host));
    EXPECT_EQ(uri.HasHost(), e.host != nullptr);
    EXPECT_EQ(TextOf(uri.GetPortText()), Expected(e.portText));
    EXPECT_EQ(uri.HasPort(), e.portText != nullptr);
    EXPECT_EQ(uri.GetPort(), e.port);
    EXPECT_EQ(TextOf(uri.GetEscapedPath()), Expected(e.escapedPath));
    EXPECT_EQ(TextOf(uri.GetPath()), Expected(e.path));
    EXPECT_EQ(uri.HasPath(), e.path != nullptr);
    EXPECT_EQ(TextOf(uri.GetEscapedFileName()), Expected(e.escapedFileName));
    EXPECT_EQ(TextOf(uri.GetFileName()), Expected(e.fileName));
    EXPECT_EQ(uri.HasFileName(), e.fileName != nullptr);
    EXPECT_EQ(TextOf(uri.GetEscapedName()), Expected(e.escapedName));
    EXPECT_EQ(TextOf(uri.GetName()), Expected(e.name));
    EXPECT_EQ(uri.HasName(), e.name != nullptr);
    EXPECT_EQ(TextOf(uri.GetEscapedExtension()), Expected(e.escapedExtension));
    EXPECT_EQ(TextOf(uri.GetExtension()), Expected(e.extension));
    EXPECT_EQ(uri.HasExtension(), e.extension != nullptr);
    EXPECT_EQ(TextOf(uri.GetEscapedDirectory()), Expected(e.escapedDirectory));
    EXPECT_EQ(TextOf(uri.GetDirectory()), Expected(e.directory));
    EXPECT_EQ(uri.HasDirectory(), e.directory != nullptr);
    EXPECT_EQ(TextOf(uri.GetEscapedQuery()), Expected(e.escapedQuery));
    EXPECT_EQ(TextOf(uri.GetQuery()), Expected(e.query));
    EXPECT_EQ(uri.HasQuery(), e.query != nullptr);
    EXPECT_EQ(TextOf(uri.GetEscapedFragment()), Expected(e.escapedFragment));
    EXPECT_EQ(TextOf(uri.GetFragment()), Expected(e.fragment));
    EXPECT_EQ(uri.HasFragment(), e.fragment != nullptr);
}

// The space in the path is the only character that escaping changes, so each escaped field differs
// from its decoded twin only where the path shows: "/a b/" becomes "/a%20b/". The name keeps the
// extension: "c.txt", not "c".
const ExpectedParts kExampleParts = {
    L"sch://u:p@h:8080/a%20b/c.txt?x=1&y=2#f",
    L"//u:p@h:8080/a%20b/c.txt?x=1&y=2#f",
    L"//u:p@h:8080/a b/c.txt?x=1&y=2#f",
    L"u:p@h:8080",
    L"u:p@h:8080",
    L"u:p",
    L"u:p",
    L"h",
    L"8080",
    8080,
    L"/a%20b/c.txt",
    L"/a b/c.txt",
    L"c.txt",
    L"c.txt",
    L"c.txt",
    L"c.txt",
    L".txt",
    L".txt",
    L"/a%20b/",
    L"/a b/",
    L"x=1&y=2",
    L"x=1&y=2",
    L"f",
    L"f",
};

// Arguments go in the order scheme, path, host, port text, user info, query, fragment, giving the
// URI that kExampleParts describes.
P<IURI> ExampleURI()
{
    return MakeURI(L"sch", L"/a b/c.txt", L"h", L"8080", L"u:p", L"x=1&y=2", L"f");
}

std::wstring DescriptionOf(const CException& error)
{
    return TextOf(error.GetDescription());
}

} // namespace

// The IsScheme calls show that scheme comparison ignores case ("SCH" matches "sch") but needs the
// whole scheme ("sc" fails). ToASCIIString equals ToString here because every character is ASCII.
TEST(URIPartsTest, EveryPartOfTheExampleInBothForms)
{
    P<IURI> uri = ExampleURI();
    ExpectParts(*uri, kExampleParts);
    EXPECT_FALSE(uri->IsRelative());
    EXPECT_TRUE(uri->IsHierarchical());
    EXPECT_FALSE(uri->IsEmpty());
    EXPECT_TRUE(uri->HasScheme());
    EXPECT_TRUE(uri->IsScheme(String("SCH")));
    EXPECT_FALSE(uri->IsScheme(String("sc")));
    EXPECT_FALSE(uri->PathEndsWithSlash());
    EXPECT_EQ(TextOf(uri->ToASCIIString()), kExampleParts.text);
}

// The copy constructor and Clone both keep every part. Resolving the clone of "../d" merges the
// paths into "/a b/../d", and dot removal leaves "/d". Neither the base's query nor its fragment
// is kept, and the original reference still reads "../d" and stays relative.
TEST(URIPartsTest, CopiesAndClonesKeepEveryPartAndStayIndependent)
{
    P<IURI> original = ExampleURI();
    P<IURI> copy = NewObject<CURI>(*original);
    ExpectParts(*copy, kExampleParts);
    P<IURI> clone = original->Clone();
    ExpectParts(*clone, kExampleParts);

    P<IURI> reference = MakeURI(nullptr, L"../d");
    P<IURI> referenceClone = reference->Clone();
    referenceClone->Resolve(*original);
    EXPECT_EQ(TextOf(referenceClone->ToString()), L"sch://u:p@h:8080/d");
    EXPECT_EQ(TextOf(reference->ToString()), L"../d");
    EXPECT_TRUE(reference->IsRelative());
}

// With a host, the relative path "x" gets a leading "/" so that it can follow the authority.
// Without a host it stays "x". A scheme without a host is followed directly by ":" and the path,
// as in mailto.
TEST(URIPartsTest, AHostPutsASlashInFrontOfThePath)
{
    EXPECT_EQ(TextOf(MakeURI(nullptr, L"x", L"h")->GetPath()), L"/x");
    EXPECT_EQ(TextOf(MakeURI(nullptr, L"x")->GetPath()), L"x");
    EXPECT_EQ(TextOf(MakeURI(L"file", L"x", L"h")->ToString()), L"file://h/x");
    EXPECT_EQ(TextOf(MakeURI(L"mailto", L"a@b.c")->ToString()), L"mailto:a@b.c");
}

// Each part has its own allowed set, and escapes use lowercase hex. A "%" in the path becomes %25
// and a space becomes %20. User info escapes "/", "@" and "?" but keeps ";:,&=+$". The path keeps
// all of these, and the query escapes only "#". Control characters and "<>\"{}|\\^`[]" are escaped
// everywhere, while characters from 128 up stay as they are in ToString.
TEST(URIPartsTest, EscapesWhatEachPartMustNotHoldInLowercaseHex)
{
    const struct
    {
        const wchar_t* path;
        const wchar_t* userInfo;
        const wchar_t* query;
        const wchar_t* text;
    } cases[] = {
        { L"/100%", L"a b", L"q r", L"s://a%20b@h/100%25?q%20r" },
        { L"/;:,/@&=+$", L";:,&=+$/@?", L";:,/?@&=+$#", L"s://;:,&=+$%2f%40%3f@h/;:,/@&=+$?;:,/?@&=+$%23" },
        { L"/-_.!~*'()az09AZ", L"-_.!~*'()", L"-_.!~*'()", L"s://-_.!~*'()@h/-_.!~*'()az09AZ?-_.!~*'()" },
        { L"/<>\"{}|\\^`[]", L"\x7f", L"\x01\x1f", L"s://%7f@h/%3c%3e%22%7b%7d%7c%5c%5e%60%5b%5d?%01%1f" },
        { L"/\u00e9\u20ac\U0001F600", L"\u00fc", L"\u00e9=1", L"s://\u00fc@h/\u00e9\u20ac\U0001F600?\u00e9=1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        P<IURI> uri = MakeURI(L"s", c.path, L"h", nullptr, c.userInfo, c.query);
        EXPECT_EQ(TextOf(uri->ToString()), c.text);
        EXPECT_EQ(TextOf(uri->GetPath()), c.path);
        EXPECT_EQ(TextOf(uri->GetUserInfo()), c.userInfo);
        EXPECT_EQ(TextOf(uri->GetQuery()), c.query);
    }
    // The fragment escapes "#" (%23) and the space (%20).
    EXPECT_EQ(TextOf(MakeURI(L"s", L"/a", L"h", nullptr, nullptr, nullptr, L"x#y z")->ToString()), L"s://h/a#x%23y%20z");
}

// ToString escapes only the space, but ToASCIIString also escapes each UTF-8 byte of every
// non-ASCII character. For example, é becomes %c3%a9, € becomes %e2%82%ac, U+1F600 becomes
// %f0%9f%98%80 and U+0080 becomes %c2%80.
TEST(URIPartsTest, AsciiTextEscapesTheUtf8BytesOfEveryCharacterFrom128)
{
    P<IURI> uri = MakeURI(L"s", L"/\u00e9 \u20ac", L"h", nullptr, nullptr, L"\U0001F600", L"\u0080");
    EXPECT_EQ(TextOf(uri->ToString()), L"s://h/\u00e9%20\u20ac?\U0001F600#\u0080");
    EXPECT_EQ(TextOf(uri->ToASCIIString()), L"s://h/%c3%a9%20%e2%82%ac?%f0%9f%98%80#%c2%80");
}

// A run of escapes decodes as a UTF-8 character when it forms one. Otherwise each byte becomes the
// character with the same code: "%C3" alone gives U+00C3, and the overlong "%C0%AF" gives two
// characters. A "%" that is not followed by two hex digits stays literal and breaks a run, so
// "%E2%zz%AC" gives three pieces. Decoding is a single pass: "%2541" gives "%41", not "A".
TEST(URIPartsTest, DecodesEscapesAsTheirBytesOrUtf8Characters)
{
    const struct
    {
        const wchar_t* escaped;
        const wchar_t* decoded;
    } cases[] = {
        { L"%C3%A9", L"\u00e9" },
        { L"%c3%a9", L"\u00e9" },
        { L"%C3", L"\u00c3" },
        { L"%zz", L"%zz" },
        { L"%C0%AF", L"\u00c0\u00af" },
        { L"%41%42", L"AB" },
        { L"%E2%82%AC", L"\u20ac" },
        { L"%F0%9F%98%80!", L"\U0001F600!" },
        { L"%E2%82", L"\u00e2\u0082" },
        { L"%E2%82x", L"\u00e2\u0082x" },
        { L"%E2%zz%AC", L"\u00e2%zz\u00ac" },
        { L"%FF%80", L"\u00ff\u0080" },
        { L"%80", L"\u0080" },
        { L"%", L"%" },
        { L"a%4", L"a%4" },
        { L"%%41", L"%A" },
        { L"%2541", L"%41" },
        { L"\u00e9%20", L"\u00e9 " },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(TextOf(CURI::Unescape(MakeWString(c.escaped))), c.decoded);
    }
    // A null String in gives a null String out, for Unescape and Escape alike.
    EXPECT_TRUE(CURI::Unescape(String(null))->IsNull());
    EXPECT_TRUE(CURI::Escape(String(null), CURI::kPathAllowed)->IsNull());
}

// The file name is the last segment only when the path does not end with "/". The name is the last
// segment even before a trailing slash: "/a/b/" gives the name "b". The extension starts at the
// last dot of the file name and includes it, so ".profile" is its own extension, and a dot in a
// directory, as in "/x.d/readme", gives none. In these cases only a path beginning with "/" has a
// directory. An empty path gives an empty file name and name rather than null ones.
TEST(URIPartsTest, SplitsThePathIntoItsLastSegmentAndDirectory)
{
    const struct
    {
        const wchar_t* path;
        const wchar_t* fileName;
        const wchar_t* name;
        const wchar_t* extension;
        const wchar_t* directory;
    } cases[] = {
        { L"/a/b/", nullptr, L"b", nullptr, L"/a/" },
        { L"c.txt", L"c.txt", L"c.txt", L".txt", nullptr },
        { L"/", nullptr, nullptr, nullptr, L"/" },
        { L"a/", nullptr, nullptr, nullptr, nullptr },
        { L"//", nullptr, L"", nullptr, L"/" },
        { L"/x/archive.tar.gz", L"archive.tar.gz", L"archive.tar.gz", L".gz", L"/x/" },
        { L"/x/.profile", L".profile", L".profile", L".profile", L"/x/" },
        { L"/x.d/readme", L"readme", L"readme", nullptr, L"/x.d/" },
        { L"/x/a b.t t", L"a b.t t", L"a b.t t", L".t t", L"/x/" },
        { L"", L"", L"", nullptr, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        P<IURI> uri = MakeURI(nullptr, c.path);
        EXPECT_EQ(TextOf(uri->GetFileName()), Expected(c.fileName));
        EXPECT_EQ(TextOf(uri->GetName()), Expected(c.name));
        EXPECT_EQ(TextOf(uri->GetExtension()), Expected(c.extension));
        EXPECT_EQ(TextOf(uri->GetDirectory()), Expected(c.directory));
    }
}

// A URI without a path never ends with a slash. IsEmpty holds when every part is absent or the
// path is empty. An empty query, a fragment or a port alone makes the URI non-empty.
TEST(URIPartsTest, FolderAndEmptinessQuestions)
{
    EXPECT_TRUE(MakeURI(nullptr, L"/a/")->PathEndsWithSlash());
    EXPECT_FALSE(MakeURI(nullptr, L"/a")->PathEndsWithSlash());
    EXPECT_FALSE(MakeURI(L"s", nullptr, L"h")->PathEndsWithSlash());

    EXPECT_TRUE(MakeURI(nullptr, nullptr)->IsEmpty());
    EXPECT_TRUE(MakeURI(nullptr, L"")->IsEmpty());
    EXPECT_TRUE(MakeURI(nullptr, nullptr)->IsRelative());
    EXPECT_FALSE(MakeURI(nullptr, L"a")->IsEmpty());
    EXPECT_FALSE(MakeURI(L"s", nullptr)->IsEmpty());
    EXPECT_FALSE(MakeURI(nullptr, nullptr, nullptr, nullptr, nullptr, L"")->IsEmpty());
    EXPECT_FALSE(MakeURI(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, L"f")->IsEmpty());
    EXPECT_FALSE(MakeURI(nullptr, nullptr, nullptr, L"80")->IsEmpty());
}

// The argument must include the dot, and case is ignored beyond ASCII as well (Ä matches ä). When
// there is no extension, both the empty and the null String match.
TEST(URIPartsTest, ExtensionsCompareIgnoringCase)
{
    P<IURI> text = MakeURI(nullptr, L"/c.txt");
    EXPECT_TRUE(text->IsExtension(String(".TXT")));
    EXPECT_TRUE(text->IsExtension(String(L".txt")));
    EXPECT_FALSE(text->IsExtension(String("txt")));
    EXPECT_FALSE(text->IsExtension(String("")));
    EXPECT_TRUE(MakeURI(nullptr, L"/\u00c9t\u00e9.\u00c4BC")->IsExtension(String(L".\u00e4bc")));

    P<IURI> none = MakeURI(nullptr, L"/c");
    EXPECT_TRUE(none->IsExtension(String("")));
    EXPECT_TRUE(none->IsExtension(String(null)));
    EXPECT_FALSE(none->IsExtension(String(".c")));
}

// The query is split on "&", and the name must equal a whole key, ignoring case. The first match
// wins, the value is everything after the first "=" and is then decoded. A key with no "=" gives
// null, while "y=" gives the empty String.
TEST(URIPartsTest, QueryValuesByNameIgnoringCase)
{
    const struct
    {
        const wchar_t* query;
        const char* name;
        const wchar_t* value;
    } cases[] = {
        { L"x=1&y=2", "y", L"2" },
        { L"x=1&y=2", "x", L"1" },
        { L"x=1&yy=2", "y", nullptr },
        { L"x=1&Y=2", "y", L"2" },
        { L"x=1&y=2", "Y", L"2" },
        { L"y", "y", nullptr },
        { L"y=", "y", L"" },
        { L"y=1&y=2", "y", L"1" },
        { L"a=b=c&d", "a", L"b=c" },
        { L"a=%41", "a", L"A" },
        { L"xy=1", "y", nullptr },
        { L"", "y", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        SCOPED_TRACE(c.name);
        P<IURI> uri = MakeURI(L"s", L"/p", L"h", nullptr, nullptr, c.query);
        EXPECT_EQ(TextOf(uri->GetQueryValue(String(c.name))), Expected(c.value));
    }
    // With no query at all, the value is null.
    EXPECT_TRUE(MakeURI(L"s", L"/p")->GetQueryValue(String("y"))->IsNull());
}

// Each GetDirectoryURI call keeps the scheme, user info, host and port, but drops the last
// segment, the query and the fragment. Called again, it climbs one level: "/a%20b/" becomes "/".
// It returns nullptr for a relative path without a directory and for a URI without a path.
TEST(URIPartsTest, DirectoryURIKeepsTheSchemeAndAuthorityButNotQueryOrFragment)
{
    P<IURI> directory = ExampleURI()->GetDirectoryURI();
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(TextOf(directory->ToString()), L"sch://u:p@h:8080/a%20b/");
    EXPECT_EQ(TextOf(directory->GetName()), L"a b");
    EXPECT_EQ(directory->GetPort(), 8080);

    P<IURI> parent = directory->GetDirectoryURI();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(TextOf(parent->ToString()), L"sch://u:p@h:8080/");
    EXPECT_EQ(MakeURI(nullptr, L"c.txt")->GetDirectoryURI(), nullptr);
    EXPECT_EQ(MakeURI(L"s", nullptr, L"h")->GetDirectoryURI(), nullptr);
}

// Port text must be plain decimal digits with a value from 0 to 65535. A sign, a space, an empty
// text, other characters or a larger value throw CParseError with the integer parser's
// description. Leading zeros are accepted: "00080" gives 80.
TEST(URIPartsTest, RefusesPortsThatAreNoPortNumbers)
{
    for (const wchar_t* port : { L"65536", L"70000", L"99999999999", L"-1", L"80a", L"", L" 80", L"+80" }) {
        SCOPED_TRACE(port);
        try {
            MakeURI(L"http", L"/", L"h", port);
            ADD_FAILURE() << "no error";
        } catch (const CParseError& error) {
            EXPECT_EQ(DescriptionOf(error), L"Error parsing integer.");
        }
    }
    EXPECT_EQ(MakeURI(L"http", L"/", L"h", L"65535")->GetPort(), 65535);
    EXPECT_EQ(MakeURI(L"http", L"/", L"h", L"0")->GetPort(), 0);
    EXPECT_EQ(MakeURI(L"http", L"/", L"h", L"00080")->GetPort(), 80);
    // Without a port, GetPort gives -1.
    EXPECT_EQ(MakeURI(L"http", L"/", L"h")->GetPort(), -1);
}

TEST(URIPartsTest, RefusesHostsThatWouldEndTheAuthority)
{
    // A ":" outside an IP literal would read back as the port's.
    for (const wchar_t* host : { L"a/b", L"u@h", L"h?x", L"h#f", L"h:x", L"[:", L"[::1]:", L"[::1]:8" }) {
        // Each host is refused with CInvalidArgError, whether or not a port follows. A bracketed
        // IPv6 literal is accepted only when the closing "]" ends the host.
        SCOPED_TRACE(host);
        EXPECT_THROW(MakeURI(L"http", L"/", host), CInvalidArgError);
        EXPECT_THROW(MakeURI(L"http", L"/", host, L"80"), CInvalidArgError);
    }
    EXPECT_EQ(TextOf(MakeURI(L"http", L"/", L"[::1]", L"80")->ToString()), L"http://[::1]:80/");
    EXPECT_EQ(TextOf(MakeURI(L"http", L"/", L"[::1]")->ToString()), L"http://[::1]/");
}

} // namespace vemo_test
