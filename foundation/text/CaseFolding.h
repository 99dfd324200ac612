// The fold of every case-insensitive operation on strings: the simple
// lower-case mapping of the character tables, one code point to one.
#pragma once

#include "foundation/text/CharacterTables.h"

namespace vemo {

// The fold of a code point; values outside the tables (negative as signed,
// or at or above the limit) are their own fold.
inline unsigned int FoldCase(unsigned int codePoint)
{
    return static_cast<unsigned int>(g_characterTables->ToLowerCase(static_cast<std::int32_t>(codePoint)));
}

// FoldCase with ASCII answered without a page lookup: the tables map A-Z
// to a-z and every other ASCII code point to itself (all to themselves
// while no tables are built).
inline unsigned int FoldCaseFast(unsigned int codePoint)
{
    if (codePoint < 0x80) {
        const bool upper = codePoint - 'A' < 26u && g_characterTables->GetLimit() > 0;
        return upper ? codePoint + ('a' - 'A') : codePoint;
    }
    return FoldCase(codePoint);
}

} // namespace vemo
