// A string that shows part of another string's bytes and keeps that string
// alive. Never terminated.
#pragma once

#include "foundation/text/StringObject.h"

namespace vemo {

class CStringSlice : public CString
{
public:
    // data points into the parent's bytes.
    CStringSlice(const unsigned char* data, int byteLength, int charCount, const P<ICharEncoding>& encoding,
                 const P<IString>& parent);

private:
    P<IString> m_parent;
};

} // namespace vemo
