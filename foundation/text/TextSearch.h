// Searching a text run for code points, texts and sets of code points.
// Positions are those of the searched run; the none position means not
// found. A from position at the none position stands for the run's end.
#pragma once

#include "foundation/text/TextArguments.h"
#include "foundation/text/TextRun.h"

#include <vector>

namespace vemo {

// The code points of a character set, each with the index of the element it
// starts at; folded when the set serves a case-insensitive search.
class CCodePointSet
{
public:
    CCodePointSet(const CharSet<wchar_t>& set, bool fold);
    CCodePointSet(const CharSet<char>& set, bool fold);
    CCodePointSet(const CharSet<unsigned int>& set, bool fold);

    // The element index of the first member equal to the code point (its
    // fold for a folded set); -1 when none is.
    int IndexOf(unsigned int codePoint) const;
    bool IsEmpty() const { return m_members.empty(); }

private:
    struct Member
    {
        unsigned int codePoint;
        int elementIndex;
    };
    void Add(unsigned int codePoint, int elementIndex);

    std::vector<Member> m_members;
    bool m_fold;
};

// The first match of the text at or after from. An empty text matches at
// from. self's code points must be counted.
StringPos FindText(const TextRun& self, StringPos from, TextRun text, bool fold);
// The last match of the text that starts at an index not above from's
// (from at the none position: anywhere).
StringPos FindLastText(const TextRun& self, StringPos from, TextRun text, bool fold);
// The first code point at or after from that equals the code point.
StringPos FindCodePoint(const TextRun& self, StringPos from, unsigned int codePoint, bool fold);
// The last such code point at an index not above from's (none or the end:
// the whole run).
StringPos FindLastCodePoint(const TextRun& self, StringPos from, unsigned int codePoint, bool fold);
// The first (last) code point in the set; which receives the element index.
StringPos FindInSet(const TextRun& self, StringPos from, const CCodePointSet& set, int& which);
StringPos FindLastInSet(const TextRun& self, StringPos from, const CCodePointSet& set, int& which);
// The first (last) code point that is not in the set.
StringPos FindNotInSet(const TextRun& self, StringPos from, const CCodePointSet& set);
StringPos FindLastNotInSet(const TextRun& self, StringPos from, const CCodePointSet& set);
// How many code points of the run are in the set.
int CountInSet(const TextRun& self, const CCodePointSet& set);

} // namespace vemo
