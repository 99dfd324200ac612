/*
 * Implements the matchers. Each Next call searches self from a position with FindText,
 * FindCodePoint or FindInSet. It then packs the found position with the match length in code
 * points and the index of the list item or set element that matched. The list matcher runs one
 * search per item and keeps the leftmost. The list helpers turn pointer and string lists into runs
 * and pick the first or last match of any item.
 */
#include "foundation/text/TextMatchers.h"

#include "foundation/text/StringInterface.h"

#include <utility>

namespace vemo {

CTextMatcherOfText::CTextMatcherOfText(const TextRun& text, bool fold) : m_text(text), m_length(0), m_fold(fold)
{
    // Counted once here, so each Next call reports the length without counting, and m_text keeps
    // the count for the copy that FindText takes.
    m_length = m_text.CountChars();
}

TextMatch CTextMatcherOfText::Next(const TextRun& self, StringPos from) const
{
    // An empty text would match at from without moving on, so it reports no match instead.
    if (m_length == 0)
        return TextMatch{ kNonePosition, 0, -1 };
    return TextMatch{ FindText(self, from, m_text, m_fold), m_length, -1 };
}

CTextMatcherOfCodePoint::CTextMatcherOfCodePoint(unsigned int codePoint, bool fold)
    : m_codePoint(codePoint), m_fold(fold)
{
}

TextMatch CTextMatcherOfCodePoint::Next(const TextRun& self, StringPos from) const
{
    // A code point always spans one position, so the length is 1.
    return TextMatch{ FindCodePoint(self, from, m_codePoint, m_fold), 1, -1 };
}

CTextMatcherOfList::CTextMatcherOfList(std::vector<TextRun> items, bool fold)
    : m_items(std::move(items)), m_fold(fold)
{
    // CountChars writes each count back into the stored run, so FindText never counts these items
    // again.
    for (TextRun& item : m_items)
        m_lengths.push_back(item.CountChars());
}

TextMatch CTextMatcherOfList::Next(const TextRun& self, StringPos from) const
{
    TextMatch best{ kNonePosition, 0, -1 };
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // Empty items are skipped, as in the text matcher.
        if (m_lengths[i] == 0)
            continue;
        const StringPos found = FindText(self, from, m_items[i], m_fold);
        if (!found.IsNone() && (best.at.IsNone() || found.charIndex < best.at.charIndex))
            best = TextMatch{ found, m_lengths[i], static_cast<int>(i) };
    }
    return best;
}

CTextMatcherOfSet::CTextMatcherOfSet(CCodePointSet set) : m_set(std::move(set))
{
}

TextMatch CTextMatcherOfSet::Next(const TextRun& self, StringPos from) const
{
    int which = -1;
    const StringPos found = FindInSet(self, from, m_set, which);
    // which is the index of the set element from FindInSet; the match is always one code point
    // long.
    return TextMatch{ found, 1, which };
}

std::vector<TextRun> RunsOf(const TextList<const wchar_t*>& list)
{
    std::vector<TextRun> runs;
    // GetCount resolves a null-terminated list to its length and stores that length in the list
    // record.
    const int count = list.GetCount();
    for (int i = 0; i < count; ++i)
        runs.push_back(TextRun::OfWide(list.items[i]));
    return runs;
}

std::vector<TextRun> RunsOf(const TextList<const char*>& list)
{
    std::vector<TextRun> runs;
    const int count = list.GetCount();
    for (int i = 0; i < count; ++i)
        runs.push_back(TextRun::OfLatin1(list.items[i]));
    return runs;
}

std::vector<TextRun> RunsOf(const TextList<const IString*>& list)
{
    std::vector<TextRun> runs;
    const int count = list.GetCount();
    for (int i = 0; i < count; ++i)
        runs.push_back(TextRun::OfString(*list.items[i]));
    return runs;
}

StringPos FindAnyText(const TextRun& self, StringPos from, const std::vector<TextRun>& items, bool fold,
                      int& which)
{
    StringPos best = kNonePosition;
    which = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const StringPos found = FindText(self, from, items[i], fold);
        // Only a strictly smaller index replaces best, so the earlier item wins a tie. An empty
        // item matches at from itself, so it wins unless an earlier item also matches there.
        if (!found.IsNone() && (best.IsNone() || found.charIndex < best.charIndex)) {
            best = found;
            which = static_cast<int>(i);
        }
    }
    return best;
}

StringPos FindLastAnyText(const TextRun& self, StringPos from, const std::vector<TextRun>& items, bool fold,
                          int& which)
{
    StringPos best = kNonePosition;
    which = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const StringPos found = FindLastText(self, from, items[i], fold);
        // Only a strictly larger index replaces best, so the earlier item is kept when two items
        // start at the same place.
        if (!found.IsNone() && (best.IsNone() || found.charIndex > best.charIndex)) {
            best = found;
            which = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace vemo
