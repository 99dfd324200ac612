// Code-point comparison and hashing of text runs, whatever their encodings.
#pragma once

#include "foundation/text/TextRun.h"

namespace vemo {

// Compares the code points of self with those of text, both from their
// starts: -1 when self sorts first, 1 when it sorts after, 0 when equal.
// count limits the number of code points compared (-1: no limit). Code
// points compare as unsigned values, folded first when fold is set. With
// prefix set, self may go on after the text ends and still compare equal.
int CompareTexts(const TextRun& text, const TextRun& self, int count, bool prefix, bool fold);

// The string hash: for every code point c from the start,
// h = (c ^ (h >> 2) ^ (h << 3)) & 0x7fffffff in 32-bit arithmetic.
int HashText(const TextRun& run);

} // namespace vemo
