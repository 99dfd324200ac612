// The in-place heap sort behind the arrays' Sort operations, for the slots of
// both kinds of array (P and PC of IBase).
#pragma once

#include "foundation/core/Base.h"
#include "foundation/core/SmartPointer.h"

namespace vemo {

// The elements' own order through IComparable: a null element sorts before
// every other one and is equivalent to another null element. An element
// without IComparable raises CCastError.
int CompareNaturally(const IBase* first, const IBase* second);

namespace sort_detail {

// Exchanges two slots through the caller's temporary, so that every element
// keeps its reference count.
template <class E>
void Exchange(E& first, E& second, E& temporary)
{
    temporary = first;
    first = second;
    second = temporary;
}

// Sift-down of node k (numbered from 1; node k is slots[k-1]) within the first
// m nodes. The right child is taken only when it compares strictly greater.
template <class E, class Compare>
void SiftDown(E* slots, int k, int m, Compare& compare, E& temporary)
{
    int child = 2 * k;
    while (child <= m) {
        if (child < m && compare(&slots[child], &slots[child - 1]) > 0)
            child = child + 1;
        if (compare(&slots[k - 1], &slots[child - 1]) >= 0)
            return;
        Exchange(slots[k - 1], slots[child - 1], temporary);
        k = child;
        child = 2 * k;
    }
}

} // namespace sort_detail

// Sorts slots[0 .. n-1] ascending by compare (called with two slot
// pointers). The order of equivalent elements is not kept. When compare
// raises, the error passes out and the slots hold every element once.
template <class E, class Compare>
void HeapSort(E* slots, int n, Compare compare)
{
    if (n < 2)
        return;
    E temporary;
    // Node 1 is left to the first pass of the sorting loop.
    for (int k = n / 2; k >= 2; --k)
        sort_detail::SiftDown(slots, k, n, compare, temporary);
    for (int m = n; m > 1; --m) {
        sort_detail::SiftDown(slots, 1, m, compare, temporary);
        sort_detail::Exchange(slots[0], slots[m - 1], temporary);
    }
}

// Sorts by the caller's comparison function, handing it the user data.
template <class E>
void SortByComparator(E* slots, int n, int (*comparator)(const E*, const E*, void*), void* userData)
{
    HeapSort(slots, n, [comparator, userData](const E* first, const E* second) {
        return comparator(first, second, userData);
    });
}

// Sorts by CompareNaturally: null elements first when ascending; the others
// descending and the null elements last otherwise.
template <class E>
void SortByComparable(E* slots, int n, bool ascending)
{
    if (ascending) {
        HeapSort(slots, n, [](const E* first, const E* second) {
            return CompareNaturally(first->Get(), second->Get());
        });
    } else {
        HeapSort(slots, n, [](const E* first, const E* second) {
            // Only the sign counts; negating the sign cannot overflow.
            int order = CompareNaturally(first->Get(), second->Get());
            return order > 0 ? -1 : (order < 0 ? 1 : 0);
        });
    }
}

} // namespace vemo
