/*
 * Makes the process-wide null strings, one per string class, and the shared empty UTF-8 string,
 * each lazily in its own static TStaticHolder. Every one is built from a one-element zero array of
 * its unit type. The null strings copy that array (kStringCopy), while the empty string borrows
 * kEmptyBytes (kStringBorrow).
 */
#include "foundation/text/NullString.h"

#include "foundation/core/StaticHolder.h"

namespace vemo {

namespace {

// Each array holds only a terminator, so every string made from it is empty.
const unsigned char kEmptyBytes[1] = { 0 };
const wchar_t kEmptyWide[1] = { 0 };
const unsigned int kEmptyUTF32[1] = { 0 };
const char kEmptyLatin1[1] = { 0 };

} // namespace

P<TNullString<unsigned char, CUTF8String>>& GetNullString()
{
    using Null = TNullString<unsigned char, CUTF8String>;
    static TStaticHolder<Null> s_holder;
    return s_holder.GetKept([] { return NewObject<Null>(kEmptyBytes, -1, -1, kStringCopy); });
}

P<TNullString<wchar_t, CWCharString>>& GetNullWString()
{
    using Null = TNullString<wchar_t, CWCharString>;
    static TStaticHolder<Null> s_holder;
    return s_holder.GetKept([] { return NewObject<Null>(kEmptyWide, -1, -1, kStringCopy); });
}

P<TNullString<unsigned int, CUTF32String>>& GetNullUTF32String()
{
    using Null = TNullString<unsigned int, CUTF32String>;
    static TStaticHolder<Null> s_holder;
    return s_holder.GetKept([] { return NewObject<Null>(kEmptyUTF32, -1, kStringCopy); });
}

P<TNullString<char, CLatin1String>>& GetNullLatin1String()
{
    using Null = TNullString<char, CLatin1String>;
    static TStaticHolder<Null> s_holder;
    return s_holder.GetKept([] { return NewObject<Null>(kEmptyLatin1, -1, kStringCopy); });
}

P<TNullString<unsigned char, CCPString>>& GetNullCPString()
{
    using Null = TNullString<unsigned char, CCPString>;
    static TStaticHolder<Null> s_holder;
    return s_holder.GetKept([] { return NewObject<Null>(kEmptyBytes, -1, -1, kStringCopy); });
}

P<CUTF8String>& GetEmptyString()
{
    static TStaticHolder<CUTF8String> s_holder;
    // Borrowing rather than copying relies on kEmptyBytes having static storage that outlives the
    // kept string.
    return s_holder.GetKept([] { return NewObject<CUTF8String>(kEmptyBytes, -1, 0, kStringBorrow); });
}

} // namespace vemo
