// The fuzz program's allocation cap: while a cap is set, an allocation that
// would take the bytes in use past it fails with std::bad_alloc and is
// recorded, so a reader that allocates for sizes its input cannot hold is
// caught before it exhausts the machine.
#pragma once

#include <cstddef>

// Sets the cap to the bytes in use now plus allowance; 0 lifts it.
void SetAllocationCap(size_t allowance);
// True once an allocation failed at the cap since the last Set.
bool AllocationCapWasHit();
// The largest number of bytes in use above the level at the last Set.
size_t PeakAllocationAboveCap();
