// The errors of streams: the general stream error, a closed stream, and data
// that ends before a read was satisfied.
#pragma once

#include "foundation/uri/URIError.h"

namespace vemo {

class CStreamError : public CURIError
{
public:
    // As CURIError: "%URI%" in the description names the URI.
    explicit CStreamError(const String& description, IURI* uri = nullptr);

    P<CException> Clone() const override;

protected:
    // The description is taken as it stands.
    CStreamError(IURI* uri, const String& description);
};

// "The stream has been closed."
class CStreamClosedError : public CStreamError
{
public:
    CStreamClosedError();

    P<CException> Clone() const override;
};

class CEndOfStreamError : public CStreamError
{
public:
    // "Unexpected end of data stream." without a URI; with one, the URI's
    // text follows in the description and the error keeps its own copy.
    explicit CEndOfStreamError(IURI* uri = nullptr);

    P<CException> Clone() const override;
};

} // namespace vemo
