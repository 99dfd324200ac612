// vemo::IURI: the read-only interface of a URI held in parts. Every part is
// available in its escaped form (as written in URI text) and its decoded
// form; a part is present when its getter does not return the null string
// (an empty string counts as present).
#pragma once

#include "foundation/core/Base.h"
#include "foundation/core/SmartPointer.h"
#include "foundation/text/String.h"

namespace vemo {

class IURI : public virtual IBase
{
public:
    // No scheme, user info, host, port, query or fragment, and no or an empty path.
    virtual bool IsEmpty() const = 0;
    // The scheme is absent.
    virtual bool IsRelative() const = 0;
    virtual bool IsHierarchical() const = 0;
    // The decoded path ends with "/": the URI names a folder.
    virtual bool PathEndsWithSlash() const = 0;

    virtual bool HasScheme() const = 0;
    // The scheme is present and equals the text ignoring case.
    virtual bool IsScheme(const String& scheme) const = 0;
    virtual String GetScheme() const = 0;
    // "//" authority, path, "?" query and "#" fragment, each piece only when present.
    virtual String GetSchemeSpecificPart() const = 0;
    virtual String GetEscapedSchemeSpecificPart() const = 0;

    // User info "@", host, ":" port text, each piece only when present.
    virtual bool HasAuthority() const = 0;
    virtual String GetAuthority() const = 0;
    virtual String GetEscapedAuthority() const = 0;
    virtual bool HasUserInfo() const = 0;
    virtual String GetUserInfo() const = 0;
    virtual String GetEscapedUserInfo() const = 0;
    // The host as given: it is never escaped.
    virtual bool HasHost() const = 0;
    virtual String GetHost() const = 0;
    virtual bool HasPort() const = 0;
    virtual String GetPortText() const = 0;
    // The port number, -1 when there is none.
    virtual int GetPort() const = 0;

    virtual bool HasPath() const = 0;
    virtual String GetPath() const = 0;
    virtual String GetEscapedPath() const = 0;
    // The last segment of a path that does not end with "/".
    virtual bool HasFileName() const = 0;
    virtual String GetFileName() const = 0;
    virtual String GetEscapedFileName() const = 0;
    // The last segment: the file name, or the last folder name without its "/".
    virtual bool HasName() const = 0;
    virtual String GetName() const = 0;
    virtual String GetEscapedName() const = 0;
    // With an extension: it equals the text ignoring case (the text includes
    // the "."). Without one: the text is empty.
    virtual bool IsExtension(const String& extension) const = 0;
    // The file name from its last "." on.
    virtual bool HasExtension() const = 0;
    virtual String GetExtension() const = 0;
    virtual String GetEscapedExtension() const = 0;
    // The path up to and including the "/" in front of the last segment.
    virtual bool HasDirectory() const = 0;
    virtual String GetDirectory() const = 0;
    virtual String GetEscapedDirectory() const = 0;
    // A new URI of this scheme, host, port and user info with the directory as
    // its path; null when there is no directory.
    virtual P<IURI> GetDirectoryURI() const = 0;

    virtual bool HasQuery() const = 0;
    virtual String GetQuery() const = 0;
    virtual String GetEscapedQuery() const = 0;
    // The decoded value of the first "name=value" parameter of the query whose
    // name matches ignoring case; the null string when there is none.
    virtual String GetQueryValue(const String& name) const = 0;
    virtual bool HasFragment() const = 0;
    virtual String GetFragment() const = 0;
    virtual String GetEscapedFragment() const = 0;

    // Makes this URI, a reference, absolute against the base, in place. The
    // result is the URI that its own decoded parts build.
    virtual void Resolve(const IURI& base) = 0;
    virtual P<IURI> Clone() const = 0;
    // The URI text with every character from 128 up written as the percent
    // escapes of its UTF-8 bytes.
    virtual String ToASCIIString() const = 0;
};

} // namespace vemo
