// A reference whose escaped path is the text given, as a URI made elsewhere
// may hold it. A URI made from decoded parts escapes every "%", so only such
// a path carries escaped dots ("%2E%2E"): no dot segments in the URI's own
// text, but ".." once the native conversion decodes them.
#pragma once

#include "foundation/uri/URIObject.h"

namespace testing_support {

class CPartsWithEscapedPath : public vemo::CURI
{
public:
    CPartsWithEscapedPath(const vemo::IURI& parts, const vemo::String& escapedPath)
        : vemo::CURI(parts), m_escapedPathText(escapedPath)
    {
    }
    vemo::String GetEscapedPath() const override { return m_escapedPathText; }
    vemo::String GetPath() const override { return Unescape(m_escapedPathText); }
    // The text shows the escaped path, as the other implementation writes it.
    vemo::String GetEscapedSchemeSpecificPart() const override { return WithEscapedPath(CURI::GetEscapedSchemeSpecificPart()); }
    vemo::String GetSchemeSpecificPart() const override { return Unescape(GetEscapedSchemeSpecificPart()); }
    vemo::String ToString() override
    {
        return HasScheme() ? vemo::String(GetScheme() + ":" + GetEscapedSchemeSpecificPart())
                           : GetEscapedSchemeSpecificPart();
    }

private:
    // The parts' own text with this path in place of theirs.
    vemo::String WithEscapedPath(const vemo::String& text) const
    {
        const vemo::String own = CURI::GetEscapedPath();
        if (own->IsNull() || own->GetLength() == 0)
            return text + m_escapedPathText;
        return text.Replace(own, m_escapedPathText);
    }

    vemo::String m_escapedPathText;
};

// A reference without scheme or authority, of the escaped path given, copied
// into a URI of this code as a caller would copy a foreign one.
inline vemo::P<vemo::IURI> ReferenceOfEscapedPath(const vemo::String& escapedPath)
{
    const vemo::P<vemo::IURI> plain = vemo::CURI::Create(vemo::String(vemo::null), vemo::String("x"));
    const vemo::P<vemo::IURI> parts = vemo::NewObject<CPartsWithEscapedPath>(*plain, escapedPath);
    return vemo::NewObject<vemo::CURI>(static_cast<const vemo::IURI&>(*parts));
}

} // namespace testing_support
