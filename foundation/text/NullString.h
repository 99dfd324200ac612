// The shared null strings and the shared empty string. A null string behaves
// as an empty string in every operation; only IsNull tells it apart.
#pragma once

#include "foundation/text/StringClasses.h"

#include <utility>

namespace vemo {

// A string class built as a copy of an empty terminated text that answers
// true from IsNull.
template <class Char, class Class>
class TNullString : public Class
{
public:
    template <class... Args>
    explicit TNullString(Args&&... args) : Class(std::forward<Args>(args)...)
    {
    }

    bool IsNull() const override { return true; }
};

// The process-wide null strings, one per encoding, kept to the end of the
// process; the UTF-8 one is the default null string.
P<TNullString<unsigned char, CUTF8String>>& GetNullString();
P<TNullString<wchar_t, CWCharString>>& GetNullWString();
P<TNullString<unsigned int, CUTF32String>>& GetNullUTF32String();
P<TNullString<char, CLatin1String>>& GetNullLatin1String();
P<TNullString<unsigned char, CCPString>>& GetNullCPString();

// The shared empty UTF-8 string "": terminated, not null; kept to the end of
// the process.
P<CUTF8String>& GetEmptyString();

} // namespace vemo
