// The ways the tokenizers, counters and replacers find their next match: a
// text, a code point, the items of a list or the code points of a set. A
// matcher finds matches of at least one code point only, so a caller that
// moves on past each match always comes to an end.
#pragma once

#include "foundation/text/TextSearch.h"

#include <vector>

namespace vemo {

struct TextMatch
{
    // The none position when there is no further match.
    StringPos at;
    // Code points matched.
    int length;
    // The matching list item or set element; -1 for a text or code point.
    int which;
};

class CTextMatcher
{
public:
    virtual ~CTextMatcher() = default;
    // The first match at or after from in self.
    virtual TextMatch Next(const TextRun& self, StringPos from) const = 0;
};

class CTextMatcherOfText : public CTextMatcher
{
public:
    CTextMatcherOfText(const TextRun& text, bool fold);
    TextMatch Next(const TextRun& self, StringPos from) const override;

private:
    TextRun m_text;
    int m_length;
    bool m_fold;
};

class CTextMatcherOfCodePoint : public CTextMatcher
{
public:
    CTextMatcherOfCodePoint(unsigned int codePoint, bool fold);
    TextMatch Next(const TextRun& self, StringPos from) const override;

private:
    unsigned int m_codePoint;
    bool m_fold;
};

// The leftmost match of any non-empty item; the earlier item wins a tie.
class CTextMatcherOfList : public CTextMatcher
{
public:
    CTextMatcherOfList(std::vector<TextRun> items, bool fold);
    TextMatch Next(const TextRun& self, StringPos from) const override;

private:
    std::vector<TextRun> m_items;
    std::vector<int> m_lengths;
    bool m_fold;
};

class CTextMatcherOfSet : public CTextMatcher
{
public:
    explicit CTextMatcherOfSet(CCodePointSet set);
    TextMatch Next(const TextRun& self, StringPos from) const override;

private:
    CCodePointSet m_set;
};

// The items of a list as runs.
std::vector<TextRun> RunsOf(const TextList<const wchar_t*>& list);
std::vector<TextRun> RunsOf(const TextList<const char*>& list);
std::vector<TextRun> RunsOf(const TextList<const IString*>& list);

// The first (or last) match of any item of a list, empty items included
// (they match at from); which receives the item's index, or -1.
StringPos FindAnyText(const TextRun& self, StringPos from, const std::vector<TextRun>& items, bool fold,
                      int& which);
StringPos FindLastAnyText(const TextRun& self, StringPos from, const std::vector<TextRun>& items, bool fold,
                          int& which);

} // namespace vemo
