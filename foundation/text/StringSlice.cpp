/*
 * Passes kStringBorrow to the base and keeps the parent in m_parent, so the borrowed bytes stay
 * alive.
 */
#include "foundation/text/StringSlice.h"

namespace vemo {

CStringSlice::CStringSlice(const unsigned char* data, int byteLength, int charCount,
                           const P<ICharEncoding>& encoding, const P<IString>& parent)
    : CString(data, byteLength, charCount, false, encoding, kStringBorrow), m_parent(parent)
{
}

} // namespace vemo
