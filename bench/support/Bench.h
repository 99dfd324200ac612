// Side-by-side timing of one of our routines against the routine a caller
// would otherwise use (the "anchor"). Rounds alternate between the two, so
// both see the same machine state, and the medians are compared.
#pragma once

#include <functional>
#include <string>

namespace bench {

struct Result {
    double oursMs = 0;
    double anchorMs = 0;
    double ratio = 0; // ours / anchor
};

// Runs one warm-up call of each, then `rounds` interleaved rounds (ours,
// anchor, ours, ...), and prints one line:
//   <name>: ours/anchor 1.23 (ours 12.345 ms, anchor 10.037 ms, medians of 15 rounds)
Result Compare(const std::string& name, int rounds,
               const std::function<void()>& ours,
               const std::function<void()>& anchor);

// Keeps the optimiser from discarding a computed value.
void Consume(const void* p);
template <class T> inline void Consume(const T& value) { Consume(static_cast<const void*>(&value)); }

// Prints a line that is not a ratio (a heading, a size, a note).
void Note(const std::string& text);

} // namespace bench
