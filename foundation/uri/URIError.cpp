#include "foundation/uri/URIError.h"

#include "foundation/text/Localize.h"

#include <atomic>

namespace vemo {

namespace {

// Constant-initialised, so a hook installed while statics are being made stays.
std::atomic<URIPathForErrorHook> g_uriPathForErrorHook{ nullptr };

String URIDescription(const String& description, IURI* uri)
{
    if (description->IsNull())
        return description;
    String path = GetURIPathForError(uri);
    return description.Replace(String("%URI%"), path->IsNull() ? String("<uri unknown>") : path);
}

String GeneralFileNotFoundText()
{
    return Localize(String("vemo.CFileNotFoundError.GeneralDesc"), String("The file was not found."));
}

String FileNotFoundText(IURI* uri)
{
    String path = GetURIPathForError(uri);
    if (path->IsNull())
        return GeneralFileNotFoundText();
    return Localize(String("vemo.CFileNotFoundError.Desc"), String("The file '%FILE%' was not found."))
        .Replace(String("%FILE%"), path);
}

} // namespace

void SetURIPathForErrorHook(URIPathForErrorHook hook)
{
    g_uriPathForErrorHook.store(hook, std::memory_order_release);
}

String GetURIPathForError(IURI* uri)
{
    if (uri == nullptr)
        return String(null);
    if (const URIPathForErrorHook hook = g_uriPathForErrorHook.load(std::memory_order_acquire)) {
        try {
            String path = hook(uri);
            if (!path->IsNull())
                return path;
        } catch (...) {
            // An error text never fails for its URI: the text below will do.
        }
    }
    try {
        return uri->ToString();
    } catch (...) {
        return String(null);
    }
}

CURIError::CURIError(const String& description, IURI* uri, bool)
    : CURIError(uri, URIDescription(description, uri))
{
}

// URIs change in place (Resolve), so the error keeps a copy of its own: what
// it answers always matches the text it was made with.
CURIError::CURIError(IURI* uri, const String& description)
    : CError(description), m_uri(uri == nullptr ? P<IURI>() : uri->Clone())
{
}

P<IURI> CURIError::GetURI() const
{
    return m_uri;
}

P<CException> CURIError::Clone() const
{
    return NewObject<CURIError>(*this);
}

CFileError::CFileError(const String& description, IURI* uri, bool)
    : CURIError(uri, URIDescription(description, uri))
{
}

CFileError::CFileError(IURI* uri, const String& description) : CURIError(uri, description)
{
}

P<CException> CFileError::Clone() const
{
    return NewObject<CFileError>(*this);
}

CFileNotFoundError::CFileNotFoundError(IURI* uri) : CFileError(uri, FileNotFoundText(uri))
{
}

CFileNotFoundError::CFileNotFoundError() : CFileError(nullptr, GeneralFileNotFoundText())
{
}

P<CException> CFileNotFoundError::Clone() const
{
    return NewObject<CFileNotFoundError>(*this);
}

} // namespace vemo
