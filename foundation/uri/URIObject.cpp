/*
 * CURI keeps every part of a URI twice, escaped and decoded, in its own fields, and the getters
 * only return those fields. The constructor from parts runs in a fixed order: it escapes user
 * info, query and fragment, checks the host, parses the port, builds the authority, escapes the
 * path, removes its dot segments and splits it, builds the scheme-specific part, and decodes
 * everything last, because DecodeParts reads the escaped fields that the earlier steps fill. The
 * constructor from an IURI, which Clone uses, copies both forms of every part through the other
 * URI's getters instead of rebuilding them.
 */
#include "foundation/uri/URIObject.h"

#include "foundation/text/ObjectError.h"
#include "foundation/uri/URIText.h"

namespace vemo {

namespace {

String EscapeIfPresent(const String& text, const char* allowed)
{
    return IsPresent(text) ? CURI::Escape(text, allowed) : String(null);
}

[[noreturn]] void RaiseInvalidHost()
{
    throw CInvalidArgError(String("CURI: the host holds a character that ends it (\"/\", \"@\", \"?\", \"#\", "
                                  "or \":\" outside an IP literal's brackets)."));
}

// A ":" after the last "]" (or with no "]") would read back as the start of
// the port; only an IP literal, "[::1]", holds ":" inside its brackets.
bool HoldsPortColon(const String& host)
{
    // For "[::1]" the last ":" is at 3 and the last "]" at 4, so it holds no port colon; "h:1" has
    // no "]" and is refused.
    const StringPos colon = host->FindLastChar(':');
    if (colon.IsNone())
        return false;
    const StringPos bracket = host->FindLastChar(']');
    return bracket.IsNone() || bracket.charIndex < colon.charIndex;
}

} // namespace

// The path set keeps "/" and "@", which user info escapes; the query set also keeps "?", and the
// fragment is escaped with it too.
const char* const CURI::kUserInfoAllowed = ";:,&=+$";
const char* const CURI::kPathAllowed = ";:,/@&=+$";
const char* const CURI::kQueryAllowed = ";:,/?@&=+$";

CURI::CURI(const String& scheme, const String& path, const String& host, const String& portText,
           const String& userInfo, const String& query, const String& fragment)
    : m_scheme(scheme)
    , m_escapedSchemeSpecificPart(null)
    , m_schemeSpecificPart(null)
    , m_escapedAuthority(null)
    , m_authority(null)
    , m_escapedUserInfo(EscapeIfPresent(userInfo, kUserInfoAllowed))
    , m_userInfo(null)
    , m_host(host)
    , m_portText(portText)
    , m_port(-1)
    , m_escapedPath(null)
    , m_path(null)
    , m_escapedFileName(null)
    , m_fileName(null)
    , m_escapedName(null)
    , m_name(null)
    , m_escapedExtension(null)
    , m_extension(null)
    , m_escapedDirectory(null)
    , m_directory(null)
    , m_escapedQuery(EscapeIfPresent(query, kQueryAllowed))
    , m_query(null)
    , m_escapedFragment(EscapeIfPresent(fragment, kQueryAllowed))
    , m_fragment(null)
    , m_relative(!IsPresent(scheme))
    , m_hierarchical(true)
{
    // A host is written into the URI text unescaped, so a character that
    // would end the authority there is refused rather than let it change
    // what the text means.
    if (IsPresent(m_host) && (!m_host->FindAny(CharSet<char>{"/@?#", -1}).IsNone() || HoldsPortColon(m_host)))
        RaiseInvalidHost();
    // Only a present port text is parsed; otherwise m_port stays -1. A bad number raises here,
    // before any other part is built.
    if (IsPresent(m_portText))
        m_port = ParsePortText(m_portText);
    // The authority has to exist before BuildEscapedSchemeSpecificPart, which writes "//" and it
    // in front of the path.
    BuildEscapedAuthority();
    if (IsPresent(path)) {
        // With host "srv", path "a/b" becomes "/a/b"; without the slash the text would read
        // "//srva/b".
        const bool needsSlash = IsPresent(m_host) && path.GetChar(kStartPosition) != '/';
        const String escaped = Escape(needsSlash ? path.Prepend("/") : path, kPathAllowed);
        // Dot segments are removed from the escaped text: a decoded ".." is removed, "/a/b/../c"
        // becoming "/a/c", while a "%2E%2E" given in the decoded path was escaped to "%252E%252E"
        // and stays a name.
        m_escapedPath = RemoveDotSegments(escaped, PathRulesOf(m_scheme));
        // Only a present path is split; without one, file name, name, extension and directory stay
        // null.
        SplitPath();
    }
    BuildEscapedSchemeSpecificPart();
    // Host and port text are not decoded, since the host is written unescaped.
    DecodeParts();
}

CURI::CURI(const IURI& other) : m_port(-1), m_relative(true), m_hierarchical(true)
{
    CopyParts(other);
}

P<IURI> CURI::Create(const String& scheme, const String& path, const String& host, const String& portText,
                     const String& userInfo)
{
    return NewObject<CURI>(scheme, path, host, portText, userInfo, String(null), String(null));
}

void CURI::CopyParts(const IURI& other)
{
    // Both forms are taken from the other URI rather than decoding the escaped ones again, so the
    // copy answers exactly what the source answered.
    m_scheme = other.GetScheme();
    m_escapedSchemeSpecificPart = other.GetEscapedSchemeSpecificPart();
    m_schemeSpecificPart = other.GetSchemeSpecificPart();
    m_escapedAuthority = other.GetEscapedAuthority();
    m_authority = other.GetAuthority();
    m_escapedUserInfo = other.GetEscapedUserInfo();
    m_userInfo = other.GetUserInfo();
    m_host = other.GetHost();
    m_portText = other.GetPortText();
    m_port = other.GetPort();
    m_escapedPath = other.GetEscapedPath();
    m_path = other.GetPath();
    m_escapedFileName = other.GetEscapedFileName();
    m_fileName = other.GetFileName();
    m_escapedName = other.GetEscapedName();
    m_name = other.GetName();
    m_escapedExtension = other.GetEscapedExtension();
    m_extension = other.GetExtension();
    m_escapedDirectory = other.GetEscapedDirectory();
    m_directory = other.GetDirectory();
    m_escapedQuery = other.GetEscapedQuery();
    m_query = other.GetQuery();
    m_escapedFragment = other.GetEscapedFragment();
    m_fragment = other.GetFragment();
    m_relative = other.IsRelative();
    m_hierarchical = other.IsHierarchical();
}

void CURI::BuildEscapedAuthority()
{
    // With no user info, host or port the escaped authority stays null, so HasAuthority reports
    // none.
    if (!IsPresent(m_escapedUserInfo) && !IsPresent(m_host) && !IsPresent(m_portText))
        return;
    CURITextBuilder authority;
    if (IsPresent(m_escapedUserInfo))
        authority.Append(m_escapedUserInfo).Append('@');
    // The host goes in as given; the constructor's check keeps out characters that would end it.
    // User info "u", host "h" and port "8080" give "u@h:8080".
    if (IsPresent(m_host))
        authority.Append(m_host);
    if (IsPresent(m_portText))
        authority.Append(':').Append(m_portText);
    m_escapedAuthority = authority.Finish();
}

void CURI::BuildEscapedSchemeSpecificPart()
{
    CURITextBuilder part;
    // Authority "h", path "/a" and query "q" give "//h/a?q".
    if (IsPresent(m_escapedAuthority))
        part.Append("//").Append(m_escapedAuthority);
    if (IsPresent(m_escapedPath))
        part.Append(m_escapedPath);
    if (IsPresent(m_escapedQuery))
        part.Append('?').Append(m_escapedQuery);
    if (IsPresent(m_escapedFragment))
        part.Append('#').Append(m_escapedFragment);
    m_escapedSchemeSpecificPart = part.Finish();
}

void CURI::DecodeParts()
{
    // Each decoded part comes from its own escaped field, not from cutting the decoded whole.
    m_schemeSpecificPart = Unescape(m_escapedSchemeSpecificPart);
    m_authority = Unescape(m_escapedAuthority);
    m_userInfo = Unescape(m_escapedUserInfo);
    m_path = Unescape(m_escapedPath);
    m_fileName = Unescape(m_escapedFileName);
    m_name = Unescape(m_escapedName);
    m_extension = Unescape(m_escapedExtension);
    m_directory = Unescape(m_escapedDirectory);
    m_query = Unescape(m_escapedQuery);
    m_fragment = Unescape(m_escapedFragment);
}

bool CURI::IsEmpty() const
{
    // Tests the escaped forms; an absent scheme, authority, query and fragment are all required.
    return !IsPresent(m_scheme) && !IsPresent(m_escapedUserInfo) && !IsPresent(m_host) && !IsPresent(m_portText) &&
           !IsPresent(m_escapedQuery) && !IsPresent(m_escapedFragment) && m_escapedPath->IsEmpty();
}

bool CURI::IsRelative() const
{
    return m_relative;
}

bool CURI::IsHierarchical() const
{
    return m_hierarchical;
}

bool CURI::PathEndsWithSlash() const
{
    // The decoded path is tested, so an escaped path "a%2F" ends with a slash here.
    const int length = m_path->GetLength();
    return length > 0 && m_path->GetChar(length - 1) == '/';
}

bool CURI::HasScheme() const
{
    return IsPresent(m_scheme);
}

bool CURI::IsScheme(const String& scheme) const
{
    return IsPresent(m_scheme) && m_scheme->EqualsNoCase(scheme.Get());
}

String CURI::GetScheme() const
{
    return m_scheme;
}

String CURI::GetSchemeSpecificPart() const
{
    return m_schemeSpecificPart;
}

String CURI::GetEscapedSchemeSpecificPart() const
{
    return m_escapedSchemeSpecificPart;
}

bool CURI::HasAuthority() const
{
    return IsPresent(m_escapedAuthority);
}

String CURI::GetAuthority() const
{
    return m_authority;
}

String CURI::GetEscapedAuthority() const
{
    return m_escapedAuthority;
}

bool CURI::HasUserInfo() const
{
    return IsPresent(m_escapedUserInfo);
}

String CURI::GetUserInfo() const
{
    return m_userInfo;
}

String CURI::GetEscapedUserInfo() const
{
    return m_escapedUserInfo;
}

bool CURI::HasHost() const
{
    return IsPresent(m_host);
}

String CURI::GetHost() const
{
    return m_host;
}

bool CURI::HasPort() const
{
    return IsPresent(m_portText);
}

String CURI::GetPortText() const
{
    return m_portText;
}

int CURI::GetPort() const
{
    return m_port;
}

bool CURI::HasPath() const
{
    return IsPresent(m_escapedPath);
}

String CURI::GetPath() const
{
    return m_path;
}

String CURI::GetEscapedPath() const
{
    return m_escapedPath;
}

bool CURI::HasFileName() const
{
    return IsPresent(m_escapedFileName);
}

String CURI::GetFileName() const
{
    return m_fileName;
}

String CURI::GetEscapedFileName() const
{
    return m_escapedFileName;
}

bool CURI::HasName() const
{
    return IsPresent(m_escapedName);
}

String CURI::GetName() const
{
    return m_name;
}

String CURI::GetEscapedName() const
{
    return m_escapedName;
}

bool CURI::IsExtension(const String& extension) const
{
    // Without an extension only the empty text matches; with one, the decoded extension and its
    // "." are compared, so ".TXT" matches ".txt".
    if (!IsPresent(m_escapedExtension))
        return extension->IsEmpty();
    return m_extension->EqualsNoCase(extension.Get());
}

bool CURI::HasExtension() const
{
    return IsPresent(m_escapedExtension);
}

String CURI::GetExtension() const
{
    return m_extension;
}

String CURI::GetEscapedExtension() const
{
    return m_escapedExtension;
}

bool CURI::HasDirectory() const
{
    return IsPresent(m_escapedDirectory);
}

String CURI::GetDirectory() const
{
    return m_directory;
}

String CURI::GetEscapedDirectory() const
{
    return m_escapedDirectory;
}

P<IURI> CURI::GetDirectoryURI() const
{
    if (!IsPresent(m_escapedDirectory))
        return nullptr;
    // The decoded directory and user info go to Create, which escapes them again; query and
    // fragment are dropped.
    return Create(m_scheme, m_directory, m_host, m_portText, m_userInfo);
}

bool CURI::HasQuery() const
{
    return IsPresent(m_escapedQuery);
}

String CURI::GetQuery() const
{
    return m_query;
}

String CURI::GetEscapedQuery() const
{
    return m_escapedQuery;
}

String CURI::GetQueryValue(const String& name) const
{
    if (!IsPresent(m_query))
        return String(null);
    StringPos parameter = kStartPosition;
    const int nameLength = name->GetLength();
    while (true) {
        // For query "A=1&b=2" and name "b": "A=1" does not start with "b", so the search moves
        // past the "&"; "b=2" matches and the value runs from after "=" to the next "&" or the
        // end, giving "2".
        const StringPos next = m_query->FindChar('&', parameter);
        if (m_query->StartsWithNoCase(name.Get(), parameter)) {
            const StringPos afterName = m_query->Advance(parameter, nameLength);
            // An "=" must follow the name at once, so name "b" skips "bb=2" and a bare "b".
            if (!afterName.IsNone() && m_query.GetChar(afterName) == '=')
                return Unescape(m_query.Substring(m_query->Advance(afterName, 1), next));
        }
        if (next.IsNone())
            return String(null);
        parameter = m_query->Advance(next, 1);
    }
}

bool CURI::HasFragment() const
{
    return IsPresent(m_escapedFragment);
}

String CURI::GetFragment() const
{
    return m_fragment;
}

String CURI::GetEscapedFragment() const
{
    return m_escapedFragment;
}

P<IURI> CURI::Clone() const
{
    // The cast selects the constructor from IURI, so the clone is filled through CopyParts and the
    // getters.
    return NewObject<CURI>(static_cast<const IURI&>(*this));
}

String CURI::ToString()
{
    // Non-ASCII characters stay as they are here; ToASCIIString escapes them.
    return BuildText(false);
}

String CURI::ToASCIIString() const
{
    return BuildText(true);
}

} // namespace vemo
