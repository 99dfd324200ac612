// Resolving a reference against a base URI, and reading the authority back
// into its parts.
#include "foundation/uri/URIObject.h"

#include "foundation/text/IntegerParsing.h"
#include "foundation/uri/URIText.h"

namespace vemo {

namespace {

constexpr int kLargestPort = 65535;

} // namespace

int CURI::ParsePortText(const String& portText)
{
    const int port = ParseWholeInteger(portText, 10);
    if (port > kLargestPort)
        throw CParseError(String("Error parsing integer."));
    return port;
}

void CURI::ParseAuthority()
{
    if (!IsPresent(m_escapedAuthority))
        return;
    StringPos hostStart = kStartPosition;
    const StringPos at = m_escapedAuthority->FindChar('@', kStartPosition);
    if (!at.IsNone()) {
        m_escapedUserInfo = m_escapedAuthority.Substring(kStartPosition, at);
        hostStart = m_escapedAuthority->Advance(at, 1);
    }

    // The port follows the last ":" unless a "]" closes an IPv6 address after it.
    const StringPos colon = m_escapedAuthority->FindLastChar(':');
    const StringPos bracket = m_escapedAuthority->FindLastChar(']');
    if (colon.IsNone() || colon.charIndex < hostStart.charIndex || bracket.charIndex > colon.charIndex) {
        m_host = m_escapedAuthority.Substring(hostStart, kNonePosition);
        m_portText = String(null);
    } else {
        m_host = m_escapedAuthority.Substring(hostStart, colon);
        m_portText = m_escapedAuthority.Substring(m_escapedAuthority->Advance(colon, 1), kNonePosition);
    }

    m_port = -1;
    if (!IsPresent(m_portText))
        return;
    try {
        m_port = ParsePortText(m_portText);
    } catch (const CParseError&) {
        m_escapedUserInfo = String(null);
        m_host = String(null);
        m_portText = String(null);
        m_port = -1;
    }
}

void CURI::KeepOnTheServerOf(const IURI& base)
{
    if (base.HasHost() && !base.GetHost()->IsEmpty())
        return;
    // The server of a network path behind an empty host stands where a host
    // would: a path from the root stays on that server.
    const String server = LeadingServer(base.GetEscapedPath());
    if (IsPresent(server) && !server->IsEmpty())
        m_escapedPath = CURITextBuilder().Append(server).Append(m_escapedPath).Finish();
}

void CURI::SettlePath()
{
    if (!IsPresent(m_escapedPath))
        return;
    const bool belowHost = IsPresent(m_host) && m_escapedPath.GetChar(kStartPosition) != '/';
    m_escapedPath = RemoveDotSegments(belowHost ? m_escapedPath.Prepend("/") : m_escapedPath, PathRulesOf(m_scheme));
    SplitPath();
}

void CURI::TakePathOf(const IURI& base)
{
    const String basePath = base.GetEscapedPath();
    const PathRules rules = PathRulesOf(m_scheme);
    if (!IsPresent(m_escapedPath) || m_escapedPath.GetChar(kStartPosition) != '/') {
        if (base.HasAuthority() && basePath->IsEmpty())
            m_escapedPath = m_escapedPath.Prepend("/");
        else
            m_escapedPath = MergePaths(basePath, m_escapedPath, rules);
    } else if (rules == PathRules::kFile) {
        KeepOnTheServerOf(base);
    }
}

void CURI::Resolve(const IURI& base)
{
    if (IsPresent(m_scheme))
        return;

    if (!IsPresent(m_escapedAuthority) && !IsPresent(m_escapedPath) && !IsPresent(m_escapedQuery)) {
        // A reference to the current document: the base with this fragment.
        const String escapedFragment = m_escapedFragment;
        const String fragment = m_fragment;
        CopyParts(base);
        m_escapedFragment = escapedFragment;
        m_fragment = fragment;
        BuildEscapedSchemeSpecificPart();
        m_schemeSpecificPart = Unescape(m_escapedSchemeSpecificPart);
        return;
    }

    if (base.HasScheme())
        m_scheme = base.GetScheme();
    if (!IsPresent(m_escapedAuthority)) {
        if (base.HasAuthority())
            m_escapedAuthority = base.GetEscapedAuthority();
        TakePathOf(base);
        ParseAuthority();
    }
    // The reference's path lost its dot segments by the rules of a URI
    // without scheme, which keep a server after "//"; the URI it has become
    // reads by the rules of its own scheme, and a path put below a server was
    // never freed of them as a whole. Copied part by part into a new URI, the
    // result must stay this URI.
    SettlePath();
    BuildEscapedSchemeSpecificPart();
    DecodeParts();
    m_relative = !IsPresent(m_scheme);
}

} // namespace vemo
