// The elements' own order for sorting.
#include "foundation/collections/ArraySort.h"

#include "foundation/core/Cast.h"
#include "foundation/core/Comparable.h"

namespace vemo {

int CompareNaturally(const IBase* first, const IBase* second)
{
    if (first == nullptr)
        return second == nullptr ? 0 : -1;
    if (second == nullptr)
        return 1;
    // Comparing only reads both objects, whatever kind of array holds them.
    P<IComparable> comparable = MustCast<IComparable>(const_cast<IBase*>(first));
    return comparable->CompareTo(const_cast<IBase*>(second));
}

} // namespace vemo
