// Errors about a resource named by a URI: files, streams.
#pragma once

#include "foundation/text/Exception.h"
#include "foundation/uri/URI.h"

namespace vemo {

class CURIError : public CError
{
public:
    // A null description reads "Unspecified error"; otherwise "%URI%" in it
    // becomes the URI's native path (or the URI's text when it names no
    // file), "<uri unknown>" without a URI. The flag is not used.
    explicit CURIError(const String& description, IURI* uri = nullptr, bool otherSchemesAsText = true);

    // The error's own copy of the URI it was given, or null.
    virtual P<IURI> GetURI() const;
    P<CException> Clone() const override;

protected:
    // The description is taken as it stands.
    CURIError(IURI* uri, const String& description);

    P<IURI> m_uri;
};

class CFileError : public CURIError
{
public:
    explicit CFileError(const String& description, IURI* uri = nullptr, bool otherSchemesAsText = true);

    P<CException> Clone() const override;

protected:
    CFileError(IURI* uri, const String& description);
};

class CFileNotFoundError : public CFileError
{
public:
    // "The file '%FILE%' was not found." with the URI's native path; without a
    // URI, the general text.
    explicit CFileNotFoundError(IURI* uri);
    // "The file was not found."
    CFileNotFoundError();

    P<CException> Clone() const override;
};

// The native path of a URI for an error text; the URI's text when it has no
// native path, null when neither can be had. Never raises.
String GetURIPathForError(IURI* uri);

// The platform layer's conversion of a URI to the text that error texts
// show; the layer installs it when it is part of the program. Without it,
// and when it raises or gives null, error texts show the URI's text.
using URIPathForErrorHook = String (*)(IURI* uri);
void SetURIPathForErrorHook(URIPathForErrorHook hook);

} // namespace vemo
