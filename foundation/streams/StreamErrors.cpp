/*
 * Defines the stream error types. Each Clone copies the object into a new one of its own class, so
 * the copy keeps its dynamic type. The end-of-stream error puts the stream's URI into its text
 * when one is given.
 */
#include "foundation/streams/StreamErrors.h"

namespace vemo {

namespace {

String EndOfStreamText(IURI* uri)
{
    // Without a URI, the text carries no uri part.
    if (uri == nullptr)
        return String("Unexpected end of data stream.");
    return String("Unexpected end of data stream (uri: '") + uri->ToString() + String("').");
}

} // namespace

CStreamError::CStreamError(const String& description, IURI* uri) : CURIError(description, uri)
{
}

CStreamError::CStreamError(IURI* uri, const String& description) : CURIError(uri, description)
{
}

P<CException> CStreamError::Clone() const
{
    return NewObject<CStreamError>(*this);
}

// The closed-stream error carries no URI.
CStreamClosedError::CStreamClosedError() : CStreamError(nullptr, String("The stream has been closed."))
{
}

P<CException> CStreamClosedError::Clone() const
{
    return NewObject<CStreamClosedError>(*this);
}

CEndOfStreamError::CEndOfStreamError(IURI* uri) : CStreamError(uri, EndOfStreamText(uri))
{
}

P<CException> CEndOfStreamError::Clone() const
{
    return NewObject<CEndOfStreamError>(*this);
}

} // namespace vemo
