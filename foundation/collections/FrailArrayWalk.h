// The one walk of a frail array: last to first, skipping indexes that the
// calls themselves removed, each element held for the duration of its call.
#pragma once

#include "foundation/collections/FrailArray.h"

namespace vemo {

template <class T, class Call>
void WalkLastToFirst(const TFrailArray<T>& array, Call call)
{
    for (int i = array.GetCount() - 1; i >= 0; --i) {
        if (i >= array.GetCount())
            continue;
        P<T> element = array.Get(i);
        if (element)
            call(element.Get());
    }
}

} // namespace vemo
