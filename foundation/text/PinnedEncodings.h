// The built-in encodings are pinned (CReferencable::Pin) when their
// singletons are made and listed here: a string refers to a listed encoding
// without a reference, so making and dropping a string counts nothing on
// its encoding.
#pragma once

#include "foundation/core/Object.h"
#include "foundation/text/CharEncoding.h"

namespace vemo {

// Lists a pinned encoding; raises std::length_error when the list is full.
void ListPinnedEncoding(ICharEncoding* encoding);
// Whether the encoding is listed. Safe before and after main: the list is
// constant-initialised and never destroyed.
bool IsPinnedEncoding(const ICharEncoding* encoding);

// The creator of a built-in encoding's singleton: the encoding made by
// T::Create, pinned and listed.
template <class T>
P<T> CreatePinnedEncoding()
{
    P<T> encoding = Pinned(T::Create());
    ListPinnedEncoding(encoding.Get());
    return encoding;
}

} // namespace vemo
