// Dot-segment removal, path merging and the resolution of references.
#include "tests/foundation/uri/URITestSupport.h"

#include "tests/support/EscapedPathReference.h"
#include "tests/support/RebuiltURI.h"

#include <gtest/gtest.h>

namespace vemo_test {

using namespace vemo;

namespace {

// A base whose authority text carries a port that is no port number, as a
// URI made elsewhere may; the parts are otherwise those of the URI it copies.
class CBaseWithAuthorityText : public CURI
{
public:
    CBaseWithAuthorityText(const IURI& parts, const wchar_t* authority) : CURI(parts), m_authority(authority) {}
    String GetEscapedAuthority() const override { return String(m_authority); }
    bool HasAuthority() const override { return true; }

private:
    const wchar_t* m_authority;
};

P<IURI> Resolved(P<IURI> reference, const IURI& base)
{
    reference->Resolve(base);
    return reference;
}

// A reference of parts written as URI text would hold them: a scheme before
// ":", an authority after "//", a query after "?" and a fragment after "#".
struct Reference
{
    const wchar_t* scheme = nullptr;
    const wchar_t* host = nullptr;
    const wchar_t* path = nullptr;
    const wchar_t* query = nullptr;
    const wchar_t* fragment = nullptr;
};

// Every part of a URI, as the constructor from parts takes them.
struct Parts
{
    const wchar_t* scheme = nullptr;
    const wchar_t* path = nullptr;
    const wchar_t* host = nullptr;
    const wchar_t* portText = nullptr;
    const wchar_t* userInfo = nullptr;
    const wchar_t* query = nullptr;
    const wchar_t* fragment = nullptr;
};

P<IURI> MakeURI(const Parts& parts)
{
    return vemo_test::MakeURI(parts.scheme, parts.path, parts.host, parts.portText, parts.userInfo, parts.query,
                              parts.fragment);
}

// The URI reads as the one that its own decoded parts build: copied part by
// part into a new URI, it stays the same URI.
void ExpectBuiltByItsOwnParts(IURI& uri)
{
    const P<IURI> rebuilt = testing_support::RebuiltFromParts(uri);
    EXPECT_EQ(testing_support::FirstDifferentGetter(uri, *rebuilt), "")
        << TextOf(uri.ToString()) << " is built by its parts as " << TextOf(rebuilt->ToString());
}

} // namespace

TEST(URIResolutionTest, RemovesDotSegments)
{
    const struct
    {
        const wchar_t* path;
        const wchar_t* result;
    } cases[] = {
        { L"a/./b", L"a/b" },
        { L"a/b/.", L"a/b/" },
        { L"a/b/../c", L"a/c" },
        { L"a/..", L"" },
        { L"a/../../b", L"../b" },
        { L"../a", L"../a" },
        { L"/../a", L"/../a" },
        { L"../../a/../b", L"../../b" },
        { L"/a/b/c/./../../g", L"/a/g" },
        { L"a/b/../../..", L".." },
        { L".", L"" },
        { L"./", L"" },
        { L"/.", L"/" },
        { L"./a/./", L"a/" },
        { L"/a/..", L"/" },
        { L"a/.b/..c/...", L"a/.b/..c/..." },
        { L"/a/b/c/../../../../g", L"/../g" },
        { L"mid/content=5/../6", L"mid/6" },
        { L"\u00e9/../\u20ac", L"\u20ac" },
        // A drive letter is a root that ".." never leaves.
        { L"/C:/a/../../../Windows/x", L"/C:/Windows/x" },
        { L"/C:/..", L"/C:/" },
        { L"c|/a/../../b", L"c|/b" },
        { L"/CD:/../x", L"/x" },
        // A drive-relative path that climbs out of the drive's current folder
        // keeps every ".." it climbs by; the drive is not a segment to remove.
        { L"/C:../../x", L"/C:../../x" },
        { L"C:../../../x/./y", L"C:../../../x/y" },
        { L"/C:../a/../../x", L"/C:../../x" },
        { L"/C:..x/../y", L"/y" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(TextOf(CURI::RemoveDotSegments(MakeWString(c.path))), c.result);
        EXPECT_EQ(TextOf(CURI::RemoveDotSegments(MakeWString(c.path), CURI::PathRules::kFile)), c.result);
    }
}

// A path that begins with "//" is, in a file URI, a network path behind an
// empty host: its server stands where a host would, and ".." climbs no
// further than it. In any other scheme the "//" is an empty segment first,
// and dot segments go as in every other path.
TEST(URIResolutionTest, RemovesDotSegmentsAfterTheServerOfAFilePathOnly)
{
    const struct
    {
        const wchar_t* path;
        const wchar_t* file;
        const wchar_t* anyScheme;
    } cases[] = {
        { L"//srv/../x", L"//srv/../x", L"//x" },
        { L"//srv/share/dir/../../../other/x", L"//srv/../other/x", L"//other/x" },
        { L"///srv/share/../../x", L"///srv/../x", L"///x" },
        { L"//srv/..", L"//srv/..", L"//" },
        { L"//./x/../y", L"//./y", L"//y" },
        { L"//./a/", L"//./a/", L"//a/" },
        { L"//../x", L"//../x", L"/x" },
        { L"//images/../logo.png", L"//images/../logo.png", L"//logo.png" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(TextOf(CURI::RemoveDotSegments(MakeWString(c.path), CURI::PathRules::kFile)), c.file);
        EXPECT_EQ(TextOf(CURI::RemoveDotSegments(MakeWString(c.path))), c.anyScheme);
    }
    for (const wchar_t* scheme : { L"file", L"FILE", L"File" })
        EXPECT_EQ(CURI::PathRulesOf(MakeWString(scheme)), CURI::PathRules::kFile);
    EXPECT_EQ(CURI::PathRulesOf(String(null)), CURI::PathRules::kFile);
    for (const wchar_t* scheme : { L"http", L"ftp", L"files", L"fil", L"" })
        EXPECT_EQ(CURI::PathRulesOf(MakeWString(scheme)), CURI::PathRules::kAnyScheme);
}

TEST(URIResolutionTest, MergesAReferencePathIntoTheBasePath)
{
    EXPECT_EQ(TextOf(CURI::MergePaths(String("/a/b/c"), String("../d"))), L"/a/d");
    EXPECT_EQ(TextOf(CURI::MergePaths(String("/a/b/"), String("d"))), L"/a/b/d");
    EXPECT_EQ(TextOf(CURI::MergePaths(String("abc"), String("d"))), L"d");
    EXPECT_EQ(TextOf(CURI::MergePaths(String("/a/b"), String(null))), L"/a/");
    EXPECT_EQ(TextOf(CURI::MergePaths(String(null), String("d/./e"))), L"d/./e");
    EXPECT_EQ(TextOf(CURI::MergePaths(MakeWString(L"/\u00e9/x"), MakeWString(L"\u20ac"))), L"/\u00e9/\u20ac");
    // In a file path a server alone is no last segment: the reference goes below it.
    EXPECT_EQ(TextOf(CURI::MergePaths(String("//srv"), String("d"), CURI::PathRules::kFile)), L"//srv/d");
    EXPECT_EQ(TextOf(CURI::MergePaths(String("///srv"), String("../d"), CURI::PathRules::kFile)), L"///srv/../d");
    // In any other path it is the last segment, as any other.
    EXPECT_EQ(TextOf(CURI::MergePaths(String("//srv"), String("d"))), L"//d");
    EXPECT_EQ(TextOf(CURI::MergePaths(String("///srv"), String("../d"))), L"//d");
}

// The examples of RFC 2396 Appendix C against the base http://a/b/c/d;p?q.
// Where this URI code differs from the RFC, by design, the case says so.
TEST(URIResolutionTest, ResolvesTheReferenceExamplesOfRfc2396)
{
    P<IURI> base = MakeURI(L"http", L"/b/c/d;p", L"a", nullptr, nullptr, L"q");
    ASSERT_EQ(TextOf(base->ToString()), L"http://a/b/c/d;p?q");
    const struct
    {
        Reference reference;
        const wchar_t* result;
    } cases[] = {
        { { L"g", nullptr, L"h" }, L"g:h" },
        { { nullptr, nullptr, L"g" }, L"http://a/b/c/g" },
        { { nullptr, nullptr, L"./g" }, L"http://a/b/c/g" },
        { { nullptr, nullptr, L"g/" }, L"http://a/b/c/g/" },
        { { nullptr, nullptr, L"/g" }, L"http://a/g" },
        { { nullptr, L"g", nullptr }, L"http://g" },
        { { nullptr, nullptr, nullptr, L"y" }, L"http://a/b/c/?y" },
        { { nullptr, nullptr, L"g", L"y" }, L"http://a/b/c/g?y" },
        { { nullptr, nullptr, nullptr, nullptr, L"s" }, L"http://a/b/c/d;p?q#s" },
        { { nullptr, nullptr, L"g", nullptr, L"s" }, L"http://a/b/c/g#s" },
        { { nullptr, nullptr, L"g", L"y", L"s" }, L"http://a/b/c/g?y#s" },
        { { nullptr, nullptr, L";x" }, L"http://a/b/c/;x" },
        { { nullptr, nullptr, L"g;x" }, L"http://a/b/c/g;x" },
        { { nullptr, nullptr, L"g;x", L"y", L"s" }, L"http://a/b/c/g;x?y#s" },
        { { nullptr, nullptr, L"." }, L"http://a/b/c/" },
        { { nullptr, nullptr, L"./" }, L"http://a/b/c/" },
        { { nullptr, nullptr, L".." }, L"http://a/b/" },
        { { nullptr, nullptr, L"../" }, L"http://a/b/" },
        { { nullptr, nullptr, L"../g" }, L"http://a/b/g" },
        { { nullptr, nullptr, L"../.." }, L"http://a/" },
        { { nullptr, nullptr, L"../../" }, L"http://a/" },
        { { nullptr, nullptr, L"../../g" }, L"http://a/g" },
        // The empty reference is the current document.
        { { nullptr, nullptr, nullptr }, L"http://a/b/c/d;p?q" },
        // Abnormal examples: leading ".." segments stay.
        { { nullptr, nullptr, L"../../../g" }, L"http://a/../g" },
        { { nullptr, nullptr, L"../../../../g" }, L"http://a/../../g" },
        // Differs from the RFC ("http://a/./g"): every path given as a part
        // loses its dot segments when the URI is made.
        { { nullptr, nullptr, L"/./g" }, L"http://a/g" },
        { { nullptr, nullptr, L"/../g" }, L"http://a/../g" },
        { { nullptr, nullptr, L"g." }, L"http://a/b/c/g." },
        { { nullptr, nullptr, L".g" }, L"http://a/b/c/.g" },
        { { nullptr, nullptr, L"g.." }, L"http://a/b/c/g.." },
        { { nullptr, nullptr, L"..g" }, L"http://a/b/c/..g" },
        { { nullptr, nullptr, L"./../g" }, L"http://a/b/g" },
        { { nullptr, nullptr, L"./g/." }, L"http://a/b/c/g/" },
        { { nullptr, nullptr, L"g/./h" }, L"http://a/b/c/g/h" },
        { { nullptr, nullptr, L"g/../h" }, L"http://a/b/c/h" },
        { { nullptr, nullptr, L"g;x=1/./y" }, L"http://a/b/c/g;x=1/y" },
        { { nullptr, nullptr, L"g;x=1/../y" }, L"http://a/b/c/y" },
        { { nullptr, nullptr, L"g", L"y/./x" }, L"http://a/b/c/g?y/./x" },
        { { nullptr, nullptr, L"g", L"y/../x" }, L"http://a/b/c/g?y/../x" },
        { { nullptr, nullptr, L"g", nullptr, L"s/./x" }, L"http://a/b/c/g#s/./x" },
        { { nullptr, nullptr, L"g", nullptr, L"s/../x" }, L"http://a/b/c/g#s/../x" },
        { { L"http", nullptr, L"g" }, L"http:g" },
    };
    for (const auto& c : cases) {
        const Reference& r = c.reference;
        SCOPED_TRACE(c.result);
        P<IURI> reference = MakeURI(r.scheme, r.path, r.host, nullptr, nullptr, r.query, r.fragment);
        P<IURI> result = Resolved(reference, *base);
        EXPECT_EQ(TextOf(result->ToString()), c.result);
        EXPECT_FALSE(result->IsRelative());
        ExpectBuiltByItsOwnParts(*result);
    }
}

TEST(URIResolutionTest, ResolvedPartsAreRecomputed)
{
    P<IURI> base = MakeURI(L"http", L"/a/b/c", L"h");
    P<IURI> result = Resolved(MakeURI(nullptr, L"../d e.txt"), *base);
    EXPECT_EQ(TextOf(result->ToString()), L"http://h/a/d%20e.txt");
    EXPECT_EQ(TextOf(result->GetScheme()), L"http");
    EXPECT_EQ(TextOf(result->GetAuthority()), L"h");
    EXPECT_EQ(TextOf(result->GetHost()), L"h");
    EXPECT_EQ(TextOf(result->GetPath()), L"/a/d e.txt");
    EXPECT_EQ(TextOf(result->GetFileName()), L"d e.txt");
    EXPECT_EQ(TextOf(result->GetExtension()), L".txt");
    EXPECT_EQ(TextOf(result->GetEscapedDirectory()), L"/a/");
    EXPECT_EQ(TextOf(result->GetSchemeSpecificPart()), L"//h/a/d e.txt");

    P<IURI> queryOnly = Resolved(MakeURI(nullptr, nullptr, nullptr, nullptr, nullptr, L"y"),
                                 *MakeURI(L"http", L"/b/c/d", L"h"));
    EXPECT_EQ(TextOf(queryOnly->GetPath()), L"/b/c/");
    EXPECT_EQ(TextOf(queryOnly->GetQuery()), L"y");
    EXPECT_EQ(queryOnly->GetFileName()->IsNull(), true);
    EXPECT_EQ(TextOf(queryOnly->GetName()), L"c");
}

TEST(URIResolutionTest, AFragmentReferenceKeepsOnlyItsOwnFragment)
{
    P<IURI> base = MakeURI(L"http", L"/p", L"h", nullptr, nullptr, L"q", L"old");
    P<IURI> result = Resolved(MakeURI(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, L"new one"), *base);
    EXPECT_EQ(TextOf(result->ToString()), L"http://h/p?q#new%20one");
    EXPECT_EQ(TextOf(result->GetFragment()), L"new one");
    EXPECT_EQ(TextOf(result->GetSchemeSpecificPart()), L"//h/p?q#new one");

    P<IURI> empty = Resolved(MakeURI(nullptr, nullptr), *base);
    EXPECT_EQ(TextOf(empty->ToString()), L"http://h/p?q");
    EXPECT_FALSE(empty->HasFragment());
}

TEST(URIResolutionTest, ARelativePathBelowAnAuthorityWithoutPathStartsAtTheRoot)
{
    P<IURI> base = MakeURI(L"http", nullptr, L"hx");
    ASSERT_EQ(TextOf(base->ToString()), L"http://hx");
    EXPECT_EQ(TextOf(Resolved(MakeURI(nullptr, L"x"), *base)->ToString()), L"http://hx/x");
    EXPECT_EQ(TextOf(Resolved(MakeURI(nullptr, L"a/../x"), *base)->ToString()), L"http://hx/x");
    EXPECT_EQ(TextOf(Resolved(MakeURI(nullptr, nullptr, nullptr, nullptr, nullptr, L"y"), *base)->ToString()),
              L"http://hx/?y");
    // Without an authority the reference path stays as it is.
    EXPECT_EQ(TextOf(Resolved(MakeURI(nullptr, L"x"), *MakeURI(L"s", nullptr))->ToString()), L"s:x");
}

TEST(URIResolutionTest, TheBaseAuthorityIsReadBackIntoItsParts)
{
    const struct
    {
        const char* name;
        P<IURI> base;
        const wchar_t* userInfo;
        const wchar_t* host;
        const wchar_t* portText;
        int port;
    } cases[] = {
        { "user, IPv6 host and port", MakeURI(L"s", L"/", L"[::1]", L"80", L"u"), L"u", L"[::1]", L"80", 80 },
        { "IPv6 host alone", MakeURI(L"s", L"/", L"[::1]"), nullptr, L"[::1]", nullptr, -1 },
        { "user with a colon", MakeURI(L"s", L"/", L"h", nullptr, L"a:b"), L"a:b", L"h", nullptr, -1 },
        { "escaped user", MakeURI(L"s", L"/", L"h", L"8", L"a b"), L"a b", L"h", L"8", 8 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        P<IURI> result = Resolved(MakeURI(nullptr, L"x"), *c.base);
        EXPECT_EQ(TextOf(result->GetUserInfo()), c.userInfo == nullptr ? L"<null>" : c.userInfo);
        EXPECT_EQ(TextOf(result->GetHost()), c.host);
        EXPECT_EQ(TextOf(result->GetPortText()), c.portText == nullptr ? L"<null>" : c.portText);
        EXPECT_EQ(result->GetPort(), c.port);
        EXPECT_EQ(TextOf(result->GetAuthority()), TextOf(c.base->GetAuthority()));
    }
}

TEST(URIResolutionTest, ABadPortInTheBaseAuthorityClearsUserHostAndPort)
{
    P<IURI> parts = MakeURI(L"s", L"/d/", L"h");
    for (const wchar_t* authority : { L"u@h:99999", L"u@h:8x", L"u@h:" }) {
        SCOPED_TRACE(authority);
        P<IURI> base = NewObject<CBaseWithAuthorityText>(*parts, authority);
        P<IURI> result = Resolved(MakeURI(nullptr, L"x"), *base);
        EXPECT_FALSE(result->HasUserInfo());
        EXPECT_FALSE(result->HasHost());
        EXPECT_FALSE(result->HasPort());
        EXPECT_EQ(result->GetPort(), -1);
        EXPECT_EQ(TextOf(result->GetPath()), L"/d/x");
    }
}

// A file URI of a network path behind an empty host ("file:////server/share",
// as the system gives for a server name that cannot be a host) is resolved
// as its host form "file://server/share" is: a reference never leaves the
// server, whatever it climbs, and a path from the root starts at the server.
TEST(URIResolutionTest, AReferenceStaysOnTheServerOfANetworkPathBehindAnEmptyHost)
{
    enum Form { kDecoded, kEscaped };
    const struct
    {
        const wchar_t* basePath;
        const wchar_t* baseHost;
        Form form;
        const wchar_t* referencePath;
        const wchar_t* result;
    } cases[] = {
        { L"//srv@SSL@443/DavWWWRoot/dir/", L"", kDecoded, L"../../../other/share/x.txt",
          L"file:////srv@SSL@443/../other/share/x.txt" },
        { L"//srv@SSL@443/DavWWWRoot/dir/", L"", kDecoded, L"../../../../../other/x.txt",
          L"file:////srv@SSL@443/../../../other/x.txt" },
        { L"//srv@SSL@443/DavWWWRoot/dir/", L"", kEscaped, L"./.././../../x", L"file:////srv@SSL@443/../x" },
        { L"//srv@SSL@443/DavWWWRoot/dir/", L"", kDecoded, L"/other/x.txt", L"file:////srv@SSL@443/other/x.txt" },
        { L"//srv@SSL@443/DavWWWRoot/dir/", L"", kDecoded, L"/../x", L"file:////srv@SSL@443/../x" },
        { L"//srv@SSL@443/DavWWWRoot/dir/", L"", kDecoded, L"//other/x", L"file:////srv@SSL@443//other/x" },
        // Escaped dots are no dot segments here; they are removed from the
        // native path, after the server.
        { L"//srv@SSL@443/DavWWWRoot/dir/", L"", kEscaped, L"%2E%2E/../../../../x", L"file:////srv@SSL@443/../x" },
        { L"//srv@SSL@443/DavWWWRoot/dir/", L"", kEscaped, L"../../../%2E%2E/x",
          L"file:////srv@SSL@443/../%2E%2E/x" },
        { L"//srv@SSL@443/DavWWWRoot/dir/", L"", kEscaped, L"/%2E%2E/x", L"file:////srv@SSL@443/%2E%2E/x" },
        // More slashes in front name the same server.
        { L"///srv/share/dir/", L"", kDecoded, L"../../../x", L"file://///srv/../x" },
        { L"///srv/share/dir/", L"", kDecoded, L"/x", L"file://///srv/x" },
        // A server alone, as the system gives for "\\srv@SSL@443".
        { L"//srv@SSL@443", L"", kDecoded, L"x", L"file:////srv@SSL@443/x" },
        { L"//srv@SSL@443", L"", kDecoded, L"../x", L"file:////srv@SSL@443/../x" },
        // Without any authority the path still names the server.
        { L"//srv/share/dir/", nullptr, kDecoded, L"/x", L"file://srv/x" },
        { L"//srv/share/dir/", nullptr, kDecoded, L"../../../x", L"file://srv/../x" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.referencePath);
        P<IURI> base = MakeURI(L"file", c.basePath, c.baseHost);
        P<IURI> reference = c.form == kDecoded ? MakeURI(nullptr, c.referencePath)
                                               : testing_support::ReferenceOfEscapedPath(MakeWString(c.referencePath));
        P<IURI> result = Resolved(reference, *base);
        EXPECT_EQ(TextOf(result->ToString()), c.result);
        EXPECT_EQ(result->HasAuthority(), base->HasAuthority());
    }
}

// The server goes in front of a path from the root only where the base has
// no host of its own; a reference with an authority names its own place.
TEST(URIResolutionTest, AServerInTheBasePathLeavesOtherReferencesAlone)
{
    P<IURI> hostBase = MakeURI(L"file", L"//x/share/", L"srv");
    EXPECT_EQ(TextOf(Resolved(MakeURI(nullptr, L"/other/y"), *hostBase)->ToString()), L"file://srv/other/y");

    P<IURI> base = MakeURI(L"file", L"//srv/share/dir/", L"");
    EXPECT_EQ(TextOf(Resolved(MakeURI(nullptr, L"/y", L""), *base)->ToString()), L"file:///y");
    EXPECT_EQ(TextOf(Resolved(MakeURI(nullptr, L"/y", L"other"), *base)->ToString()), L"file://other/y");
    EXPECT_EQ(TextOf(Resolved(MakeURI(nullptr, L"//other/y", L""), *base)->ToString()), L"file:////other/y");
    EXPECT_EQ(TextOf(Resolved(MakeURI(L"file", L"/y", L""), *base)->ToString()), L"file:///y");
}

// A path that begins with "//" holds a network path's server in file URIs
// only. In every other scheme a reference resolves as in any other path, and
// a URI without authority never reads back with a host "..".
TEST(URIResolutionTest, OtherSchemesResolveAPathBeginningWithTwoSlashesAsAnyOther)
{
    const struct
    {
        const wchar_t* scheme;
        const wchar_t* baseHost;
        const wchar_t* basePath;
        const wchar_t* referencePath;
        const wchar_t* result;
    } cases[] = {
        { L"http", L"example.com", L"//a", L"b", L"http://example.com//b" },
        { L"http", L"example.com", L"//images/x", L"../logo.png", L"http://example.com//logo.png" },
        { L"ftp", L"example.com", L"//./a/", L"x", L"ftp://example.com//a/x" },
        { L"https", L"example.com", L"//a/b/", L"../../../c", L"https://example.com/c" },
        { L"http", L"", L"//srv/share/", L"/x", L"http:///x" },
        { L"http", nullptr, L"//srv/share/", L"/x", L"http:/x" },
        { L"http", nullptr, L"//srv", L"x", L"http://x" },
        { L"http", nullptr, L"//a/b", L"../../x", L"http:/x" },
        { L"sch", nullptr, L"//a/", L"../y", L"sch://y" },
        { L"sch", nullptr, L"//a/", L"./../../y", L"sch:/y" },
        { L"http", L"example.com", L"/a/", L"//b/../c", L"http://example.com//c" },
        { L"http", L"example.com", L"/a/", L"//../c", L"http://example.com/c" },
        // The same references against file URIs stay on the server.
        { L"file", L"", L"//srv/share/", L"../../x", L"file:////srv/../x" },
        { L"FILE", L"", L"//srv/share/", L"/x", L"FILE:////srv/x" },
        { L"file", nullptr, L"//srv", L"x", L"file://srv/x" },
        { L"File", nullptr, L"//a/b", L"../../x", L"File://a/../../x" },
        { L"file", L"", L"//./a/", L"x", L"file:////./a/x" },
        { L"file", L"", L"/a/", L"//b/../c", L"file:////b/../c" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.scheme) + L" " + c.basePath + L" " + c.referencePath);
        const P<IURI> base = MakeURI(c.scheme, c.basePath, c.baseHost);
        const P<IURI> result = Resolved(MakeURI(nullptr, c.referencePath), *base);
        EXPECT_EQ(TextOf(result->ToString()), c.result);
        ExpectBuiltByItsOwnParts(*result);
    }
}

// Built from parts, a URI of another scheme removes the dot segments of a
// path that begins with "//" as of any other path; a file URI or one without
// scheme keeps the server.
TEST(URIResolutionTest, OtherSchemesBuildAPathBeginningWithTwoSlashesAsAnyOther)
{
    const struct
    {
        const wchar_t* scheme;
        const wchar_t* host;
        const wchar_t* path;
        const wchar_t* text;
    } cases[] = {
        { L"http", L"example.com", L"//a/../b", L"http://example.com//b" },
        { L"http", nullptr, L"//../x", L"http:/x" },
        { L"sch", nullptr, L"//../../x", L"sch:/../x" },
        { L"http", nullptr, L"//./x", L"http://x" },
        { L"http", L"", L"//../x", L"http:///x" },
        { L"file", nullptr, L"//srv/../x", L"file://srv/../x" },
        { L"file", L"", L"//srv/../x", L"file:////srv/../x" },
        { L"FiLe", L"", L"//srv/a/../../x", L"FiLe:////srv/../x" },
        { nullptr, nullptr, L"//srv/../x", L"//srv/../x" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const P<IURI> uri = MakeURI(c.scheme, c.path, c.host);
        EXPECT_EQ(TextOf(uri->ToString()), c.text);
    }
}

// A resolved URI is the URI that its own parts build: its path has lost the
// dot segments that the rules of the scheme it now has remove, whatever
// rules the reference was made under and wherever the path came from (the
// reference's own authority, a server of the base put in front), and a path
// below a host starts at the root.
TEST(URIResolutionTest, AResolvedURIIsTheURIItsOwnPartsBuild)
{
    const Parts rfcBase = { L"http", L"/b/c/d;p", L"a", nullptr, nullptr, L"q" };
    const Parts networkFolder = { L"file", L"//srv/share/d/f.txt", L"" };
    const Parts serverAlone = { L"FILE", L"//srv" };
    const Parts withoutScheme = { nullptr, L"///srv/x/" };
    const struct
    {
        Parts base;
        Parts reference;
        const wchar_t* result;
    } cases[] = {
        // Made without scheme, a reference's "//a" is a server that ".."
        // does not remove; in the base's scheme it is a segment as any other.
        { rfcBase, { nullptr, L"//a/../b", L"h" }, L"http://h//b" },
        { rfcBase, { nullptr, L"//a/b/../../c", L"h" }, L"http://h//c" },
        { { L"s" }, { nullptr, L"//..", L"h" }, L"s://h/" },
        { { L"ftp", L"/x" }, { nullptr, L"//x/../y", L"h", L"21", L"u" }, L"ftp://u@h:21//y" },
        { { L"s", L"/d/" }, { nullptr, L"//./../x", L"" }, L"s:///x" },
        // In a file URI, or without scheme, it stays a server.
        { { L"file", L"/d/", L"a" }, { nullptr, L"//x/../y", L"h" }, L"file://h//x/../y" },
        { { nullptr, L"/d/" }, { nullptr, L"//x/../y", L"h" }, L"//h//x/../y" },
        // A path from the root that begins with "//" goes below the base's
        // server, where its first segment is a server no longer.
        { networkFolder, { nullptr, L"//x/../y" }, L"file:////srv//y" },
        { networkFolder, { nullptr, L"//./y" }, L"file:////srv//y" },
        { networkFolder, { nullptr, L"//../y" }, L"file:////srv/y" },
        { networkFolder, { nullptr, L"//x/a/../../y/." }, L"file:////srv//y/" },
        { networkFolder, { nullptr, L"//x/../../../y" }, L"file:////srv/../y" },
        { serverAlone, { nullptr, L"//x/../y" }, L"FILE://srv//y" },
        { serverAlone, { nullptr, L"//./y" }, L"FILE://srv//y" },
        { withoutScheme, { nullptr, L"//x/../y" }, L"///srv//y" },
        { withoutScheme, { nullptr, L"//./y" }, L"///srv//y" },
        // An authority of user info or a port alone reads back with an empty
        // host, below which a path starts at the root.
        { { L"s", L"a/b", nullptr, nullptr, L"u" }, { nullptr, L"c" }, L"s://u@/a/c" },
        { { L"s", L"a/b", nullptr, L"80" }, { nullptr, L"../c" }, L"s://:80/c" },
        { { L"s", L"a/b", nullptr, L"80" }, { nullptr, nullptr, nullptr, nullptr, nullptr, L"y" }, L"s://:80/a/?y" },
        { { L"s", nullptr, nullptr, L"80" }, { nullptr, L"a/../../c" }, L"s://:80/../c" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        const P<IURI> base = MakeURI(c.base);
        const P<IURI> result = Resolved(MakeURI(c.reference), *base);
        EXPECT_EQ(TextOf(result->ToString()), c.result);
        ExpectBuiltByItsOwnParts(*result);
    }
}

TEST(URIResolutionTest, AReferenceWithSchemeOrAuthorityKeepsItsOwnParts)
{
    P<IURI> base = MakeURI(L"http", L"/b/c", L"a", L"81", L"u");
    P<IURI> absolute = Resolved(MakeURI(L"ftp", L"/x/../y", L"f"), *base);
    EXPECT_EQ(TextOf(absolute->ToString()), L"ftp://f/y");

    P<IURI> network = Resolved(MakeURI(nullptr, L"p", L"g", L"82"), *base);
    EXPECT_EQ(TextOf(network->ToString()), L"http://g:82/p");
    EXPECT_EQ(network->GetPort(), 82);
    EXPECT_FALSE(network->HasUserInfo());
    EXPECT_FALSE(network->IsRelative());
}

} // namespace vemo_test
