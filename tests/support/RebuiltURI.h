// A URI built again from the decoded parts of another, and the comparison of
// the two through every getter. A URI that its own parts do not build again
// reads one way here and another wherever its parts are copied into a new one.
#pragma once

#include "foundation/uri/URIObject.h"
#include "foundation/uri/URIText.h"

#include <string>

namespace testing_support {

// The URI that the scheme, path, host, port text, user info, query and
// fragment of the one given, each decoded, build through the constructor
// from parts. Raises what that constructor raises.
inline vemo::P<vemo::IURI> RebuiltFromParts(const vemo::IURI& uri)
{
    return vemo::NewObject<vemo::CURI>(uri.GetScheme(), uri.GetPath(), uri.GetHost(), uri.GetPortText(),
                                       uri.GetUserInfo(), uri.GetQuery(), uri.GetFragment());
}

// The same text, or both the null string.
inline bool SameURIText(const vemo::String& a, const vemo::String& b)
{
    return a->IsNull() == b->IsNull() && vemo::CodePointsOf(a) == vemo::CodePointsOf(b);
}

// The name of the first getter whose answer differs between the two URIs
// (the text, the ASCII text, presence and both forms of every part, the port
// number, the flags and the directory's URI); empty when every one agrees.
inline std::string FirstDifferentGetter(vemo::IURI& a, vemo::IURI& b)
{
    using vemo::IURI;
    using vemo::String;
    static const struct
    {
        const char* name;
        String (IURI::*get)() const;
    } texts[] = {
        { "GetScheme", &IURI::GetScheme },
        { "GetSchemeSpecificPart", &IURI::GetSchemeSpecificPart },
        { "GetEscapedSchemeSpecificPart", &IURI::GetEscapedSchemeSpecificPart },
        { "GetAuthority", &IURI::GetAuthority },
        { "GetEscapedAuthority", &IURI::GetEscapedAuthority },
        { "GetUserInfo", &IURI::GetUserInfo },
        { "GetEscapedUserInfo", &IURI::GetEscapedUserInfo },
        { "GetHost", &IURI::GetHost },
        { "GetPortText", &IURI::GetPortText },
        { "GetPath", &IURI::GetPath },
        { "GetEscapedPath", &IURI::GetEscapedPath },
        { "GetFileName", &IURI::GetFileName },
        { "GetEscapedFileName", &IURI::GetEscapedFileName },
        { "GetName", &IURI::GetName },
        { "GetEscapedName", &IURI::GetEscapedName },
        { "GetExtension", &IURI::GetExtension },
        { "GetEscapedExtension", &IURI::GetEscapedExtension },
        { "GetDirectory", &IURI::GetDirectory },
        { "GetEscapedDirectory", &IURI::GetEscapedDirectory },
        { "GetQuery", &IURI::GetQuery },
        { "GetEscapedQuery", &IURI::GetEscapedQuery },
        { "GetFragment", &IURI::GetFragment },
        { "GetEscapedFragment", &IURI::GetEscapedFragment },
        { "ToASCIIString", &IURI::ToASCIIString },
    };
    static const struct
    {
        const char* name;
        bool (IURI::*get)() const;
    } flags[] = {
        { "IsEmpty", &IURI::IsEmpty },
        { "IsRelative", &IURI::IsRelative },
        { "IsHierarchical", &IURI::IsHierarchical },
        { "PathEndsWithSlash", &IURI::PathEndsWithSlash },
        { "HasScheme", &IURI::HasScheme },
        { "HasAuthority", &IURI::HasAuthority },
        { "HasUserInfo", &IURI::HasUserInfo },
        { "HasHost", &IURI::HasHost },
        { "HasPort", &IURI::HasPort },
        { "HasPath", &IURI::HasPath },
        { "HasFileName", &IURI::HasFileName },
        { "HasName", &IURI::HasName },
        { "HasExtension", &IURI::HasExtension },
        { "HasDirectory", &IURI::HasDirectory },
        { "HasQuery", &IURI::HasQuery },
        { "HasFragment", &IURI::HasFragment },
    };
    if (!SameURIText(a.ToString(), b.ToString()))
        return "ToString";
    for (const auto& text : texts) {
        if (!SameURIText((a.*text.get)(), (b.*text.get)()))
            return text.name;
    }
    for (const auto& flag : flags) {
        if ((a.*flag.get)() != (b.*flag.get)())
            return flag.name;
    }
    if (a.GetPort() != b.GetPort())
        return "GetPort";
    const vemo::P<IURI> directoryA = a.GetDirectoryURI();
    const vemo::P<IURI> directoryB = b.GetDirectoryURI();
    if ((directoryA == nullptr) != (directoryB == nullptr) ||
        (directoryA != nullptr && !SameURIText(directoryA->ToString(), directoryB->ToString())))
        return "GetDirectoryURI";
    return std::string();
}

} // namespace testing_support
