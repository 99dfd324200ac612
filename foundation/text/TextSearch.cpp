/*
 * Finds texts, code points and members of code-point sets in a run, forward and backward. Text
 * searches check lengths first. When both runs are plain they work on raw units: an SSE2 scan of
 * first and last units for exact forward search of one unit size, the standard rfind for exact
 * backward search, and a per-unit loop for folding or mixed sizes. Otherwise they decode through
 * code-point cursors. Code-point and set searches share ScanForward and ScanBackward, which take a
 * match function that returns an index or -1.
 */
#include "foundation/text/TextSearch.h"

#include "foundation/text/CaseFolding.h"
#include "foundation/text/CharCursor.h"
#include "foundation/text/UTF16CharEncoding.h"

#include <cstring>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vemo {

namespace {

static_assert(sizeof(wchar_t) == 2, "UTF-16 units are wchar_t");

StringPos EndOf(const TextRun& run)
{
    return StringPos{ run.charCount, run.byteLength };
}

StringPos ResolveEnd(const TextRun& run, StringPos position)
{
    // A none position given as from means the end, so a forward search from it can find only an
    // empty text.
    return position.IsNone() ? EndOf(run) : position;
}

// The position one code point after a position inside the run.
StringPos StepForward(const TextRun& run, StringPos position)
{
    // Plain runs step by arithmetic: a UTF-16 run at index 3 steps to index 4, byte 8.
    if (run.IsPlain())
        return StringPos{ position.charIndex + 1, (position.charIndex + 1) * run.unitSize };
    const EncodedText text = run.Encoded();
    unsigned int codePoint = 0;
    // The decoder returns the next byte offset, or -1 when the data ends, which becomes the end
    // position.
    const int next = text.encoding->DecodeSkippingInvalid(codePoint, run.data, run.byteLength, position.byteOffset);
    return next == -1 ? EndOf(run) : StringPos{ position.charIndex + 1, next };
}

// The plain view of units as the standard library's character type, so that
// exact searches of one unit size run the library's own find.
template <class Unit>
struct StandardChar;
template <>
struct StandardChar<std::uint8_t>
{
    using Type = char;
};
template <>
struct StandardChar<std::uint16_t>
{
    using Type = wchar_t;
};
template <>
struct StandardChar<std::uint32_t>
{
    using Type = char32_t;
};

template <class Unit>
std::basic_string_view<typename StandardChar<Unit>::Type> ViewOf(const TextRun& run)
{
    using Char = typename StandardChar<Unit>::Type;
    // The view spans charCount units, so the run must be plain and its count known.
    return std::basic_string_view<Char>(reinterpret_cast<const Char*>(run.data),
                                        static_cast<std::size_t>(run.charCount));
}

#if defined(__SSE2__)
// Sixteen bytes of units compared with one unit value at once.
template <class Unit>
struct UnitLanes;
template <>
struct UnitLanes<std::uint8_t>
{
    // Splat repeats one unit across all lanes; Equal sets a lane to all ones where the units
    // agree.
    static __m128i Splat(unsigned int unit) { return _mm_set1_epi8(static_cast<char>(unit)); }
    static __m128i Equal(__m128i a, __m128i b) { return _mm_cmpeq_epi8(a, b); }
};
template <>
struct UnitLanes<std::uint16_t>
{
    static __m128i Splat(unsigned int unit) { return _mm_set1_epi16(static_cast<short>(unit)); }
    static __m128i Equal(__m128i a, __m128i b) { return _mm_cmpeq_epi16(a, b); }
};
template <>
struct UnitLanes<std::uint32_t>
{
    static __m128i Splat(unsigned int unit) { return _mm_set1_epi32(static_cast<int>(unit)); }
    static __m128i Equal(__m128i a, __m128i b) { return _mm_cmpeq_epi32(a, b); }
};
#endif

// Whether the text's units stand in self's units at index i, given that its
// first and last unit already do.
template <class Unit>
bool InnerUnitsMatch(const unsigned char* self, int i, const unsigned char* text, int length)
{
    // With one or two units, the first and last already cover the whole text; otherwise only the
    // units between them are compared.
    return length <= 2 ||
        std::memcmp(self + (static_cast<std::size_t>(i) + 1) * sizeof(Unit), text + sizeof(Unit),
                    static_cast<std::size_t>(length - 2) * sizeof(Unit)) == 0;
}

// The first index between first and last inclusive at which the text's units
// (length of them, at least one) stand in self's units; -1 when none. Only
// places where both the text's first and its last unit stand are compared in
// full, and those are found sixteen bytes at a time, which is what makes a
// search through a short string cost little more than the call.
template <class Unit>
int FindUnits(const unsigned char* self, int first, int last, const unsigned char* text, int length)
{
    const unsigned int lead = UnitAt<Unit>(text, 0);
    const unsigned int tail = UnitAt<Unit>(text, length - 1);
    int i = first;
#if defined(__SSE2__)
    // Lanes per block: 16 for bytes, 8 for UTF-16 units, 4 for UTF-32 units.
    constexpr int kLanes = 16 / sizeof(Unit);
    const __m128i leads = UnitLanes<Unit>::Splat(lead);
    const __m128i tails = UnitLanes<Unit>::Splat(tail);
    // A block of lanes starting at i reads up to unit i + kLanes - 1 + length - 1,
    // which stays inside self while i + kLanes - 1 <= last.
    for (; last - i >= kLanes - 1; i += kLanes) {
        const unsigned char* at = self + static_cast<std::size_t>(i) * sizeof(Unit);
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // The second load is the same block shifted by length - 1 units, so lane k holds the unit
        // where a match starting at i + k would end.
        const __m128i ends =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + static_cast<std::size_t>(length - 1) * sizeof(Unit)));
        // movemask gives one bit per byte, so each matching unit sets sizeof(Unit) adjacent bits.
        unsigned int candidates = static_cast<unsigned int>(_mm_movemask_epi8(
            _mm_and_si128(UnitLanes<Unit>::Equal(starts, leads), UnitLanes<Unit>::Equal(ends, tails))));
        while (candidates != 0) {
            // The lowest set bit divided by the unit size is the earliest candidate lane, so
            // matches come back in index order.
            const int lane = __builtin_ctz(candidates) / static_cast<int>(sizeof(Unit));
            if (InnerUnitsMatch<Unit>(self, i + lane, text, length))
                return i + lane;
            // Clears this lane's bits and all lower ones: for 2-byte units at lane 3, the mask is
            // 0xFFFFFFFC << 6, which clears bits 0 through 7.
            candidates &= ~((1u << sizeof(Unit)) - 1) << (lane * sizeof(Unit));
        }
    }
#endif
    // The scalar loop finishes the indexes the blocks did not reach, or covers all of them without
    // SSE2.
    for (; i <= last; ++i) {
        if (UnitAt<Unit>(self, i) == lead && UnitAt<Unit>(self, i + length - 1) == tail &&
            InnerUnitsMatch<Unit>(self, i, text, length))
            return i;
    }
    return -1;
}

template <bool Fold>
bool SameChar(unsigned int a, unsigned int b)
{
    // Exact equality is tried first, so FoldCaseFast is called only for units that differ.
    return a == b || (Fold && FoldCaseFast(a) == FoldCaseFast(b));
}

// Whether the text matches self's units at i; both plain, the text not empty.
template <class SelfUnit, class TextUnit, bool Fold>
bool MatchesAt(const TextRun& self, int i, const TextRun& text)
{
    for (int j = 0; j < text.charCount; ++j) {
        if (!SameChar<Fold>(UnitAt<SelfUnit>(self.data, i + j), UnitAt<TextUnit>(text.data, j)))
            return false;
    }
    return true;
}

// The index of the first (Backward: last) match starting between first and
// last inclusive; -1 when none.
template <class SelfUnit, class TextUnit, bool Fold, bool Backward>
int SearchPlain(const TextRun& self, int first, int last, const TextRun& text)
{
    if constexpr (!Fold && !Backward && std::is_same<SelfUnit, TextUnit>::value) {
        return FindUnits<SelfUnit>(self.data, first, last, text.data, text.charCount);
    } else if constexpr (!Fold && std::is_same<SelfUnit, TextUnit>::value) {
        const auto haystack = ViewOf<SelfUnit>(self);
        const auto needle = ViewOf<TextUnit>(text);
        // rfind with position last returns the latest start not above last; the range check then
        // enforces first.
        const std::size_t found = Backward ? haystack.rfind(needle, static_cast<std::size_t>(last))
                                           : haystack.find(needle, static_cast<std::size_t>(first));
        if (found == std::string_view::npos)
            return -1;
        const int index = static_cast<int>(found);
        return index >= first && index <= last ? index : -1;
    } else {
        // For folding or mixed unit sizes, each candidate index is screened by its first unit,
        // folded when Fold is set, before the full comparison.
        const unsigned int lead = UnitAt<TextUnit>(text.data, 0);
        const unsigned int foldedLead = Fold ? FoldCaseFast(lead) : lead;
        for (int k = 0; k <= last - first; ++k) {
            // Backward walks from last down to first, so the first hit is the last match.
            const int i = Backward ? last - k : first + k;
            const unsigned int unit = UnitAt<SelfUnit>(self.data, i);
            if (unit != lead && (!Fold || FoldCaseFast(unit) != foldedLead))
                continue;
            if (MatchesAt<SelfUnit, TextUnit, Fold>(self, i, text))
                return i;
        }
        return -1;
    }
}

template <bool Backward>
int SearchPlainRuns(const TextRun& self, int first, int last, const TextRun& text, bool fold)
{
    return WithUnitType(self.unitSize, [&](auto selfTag) {
        return WithUnitType(text.unitSize, [&](auto textTag) {
            using SelfUnit = typename decltype(selfTag)::Type;
            using TextUnit = typename decltype(textTag)::Type;
            // Two nested dispatches choose among the nine unit-size pairs, and then fold picks the
            // instantiation.
            return fold ? SearchPlain<SelfUnit, TextUnit, true, Backward>(self, first, last, text)
                        : SearchPlain<SelfUnit, TextUnit, false, Backward>(self, first, last, text);
        });
    });
}

std::vector<unsigned int> CodePointsOf(const TextRun& text, bool fold)
{
    std::vector<unsigned int> codePoints;
    CCharCursor cursor(text.Encoded(), CCharCursor::kForward);
    unsigned int codePoint = 0;
    while (cursor.Next(codePoint))
        codePoints.push_back(fold ? FoldCase(codePoint) : codePoint);
    return codePoints;
}

StringPos FindThroughCursors(const TextRun& self, StringPos from, const TextRun& text, bool fold)
{
    // wanted holds at least one code point, because FindText calls this only for a non-empty text.
    const std::vector<unsigned int> wanted = CodePointsOf(text, fold);
    const EncodedText selfText = self.Encoded();
    CCharCursor starts(selfText, CCharCursor::kForward, from);
    unsigned int codePoint = 0;
    while (starts.Next(codePoint)) {
        if ((fold ? FoldCase(codePoint) : codePoint) != wanted[0])
            continue;
        // This is the position of the code point just read, where the candidate match starts.
        const StringPos start = starts.Position();
        // A second cursor re-reads from that start, which leaves the outer cursor to resume at the
        // next code point, so overlapping candidates are tried.
        CCharCursor rest(selfText, CCharCursor::kForward, start);
        rest.Next(codePoint);
        std::size_t j = 1;
        for (; j < wanted.size(); ++j) {
            // self ran out partway through a candidate; every later start has even fewer code
            // points left, so there is no match at all.
            if (!rest.Next(codePoint))
                return kNonePosition;
            if ((fold ? FoldCase(codePoint) : codePoint) != wanted[j])
                break;
        }
        if (j == wanted.size())
            return start;
    }
    return kNonePosition;
}

// The first code point at or after from for which match gives an index
// (0 or more); which receives it, or -1 when none matches.
template <class Match>
StringPos ScanForward(const TextRun& self, StringPos from, const Match& match, int& which)
{
    from = ResolveEnd(self, from);
    which = -1;
    if (self.IsPlain()) {
        return WithUnitType(self.unitSize, [&](auto tag) {
            using Unit = typename decltype(tag)::Type;
            for (int i = from.charIndex; i < self.charCount; ++i) {
                const int matched = match(UnitAt<Unit>(self.data, i));
                if (matched >= 0) {
                    which = matched;
                    return StringPos{ i, i * self.unitSize };
                }
            }
            return kNonePosition;
        });
    }
    CCharCursor cursor(self.Encoded(), CCharCursor::kForward, from);
    unsigned int codePoint = 0;
    while (cursor.Next(codePoint)) {
        const int matched = match(codePoint);
        if (matched >= 0) {
            which = matched;
            return cursor.Position();
        }
    }
    return kNonePosition;
}

// The last matching code point at an index not above from's; from at the
// none position or at the end means the whole run. Reads backward when the
// encoding can, else forward from the start keeping the last match.
template <class Match>
StringPos ScanBackward(const TextRun& self, StringPos from, const Match& match, int& which)
{
    which = -1;
    const bool whole = from.IsNone() || from.charIndex >= self.charCount;
    const int last = whole ? self.charCount - 1 : from.charIndex;
    if (self.IsPlain()) {
        return WithUnitType(self.unitSize, [&](auto tag) {
            using Unit = typename decltype(tag)::Type;
            for (int i = last; i >= 0; --i) {
                const int matched = match(UnitAt<Unit>(self.data, i));
                if (matched >= 0) {
                    which = matched;
                    return StringPos{ i, i * self.unitSize };
                }
            }
            return kNonePosition;
        });
    }
    const EncodedText text = self.Encoded();
    unsigned int codePoint = 0;
    if (text.encoding->CanStepBackward()) {
        // The backward cursor starts after the code point at from, so that code point is read
        // first: from at index 2 starts the cursor at index 3.
        const StringPos after = whole ? EndOf(self) : StepForward(self, from);
        CCharCursor cursor(text, CCharCursor::kBackward, after);
        while (cursor.Next(codePoint)) {
            const int matched = match(codePoint);
            if (matched >= 0) {
                which = matched;
                return cursor.Position();
            }
        }
        return kNonePosition;
    }
    // An encoding that cannot step backward is read from the start, overwriting the match each
    // time and stopping once past last.
    CCharCursor cursor(text, CCharCursor::kForward);
    StringPos found = kNonePosition;
    while (cursor.Next(codePoint)) {
        const StringPos at = cursor.Position();
        if (at.charIndex > last)
            break;
        const int matched = match(codePoint);
        if (matched >= 0) {
            which = matched;
            found = at;
        }
    }
    return found;
}

auto CodePointMatcher(unsigned int codePoint, bool fold)
{
    // The target is folded once with FoldCase. Each code point then needs one exact test and, when
    // folding, one FoldCaseFast call. A match reports element 0.
    const unsigned int wanted = fold ? FoldCase(codePoint) : codePoint;
    return [wanted, codePoint, fold](unsigned int c) {
        return c == codePoint || (fold && FoldCaseFast(c) == wanted) ? 0 : -1;
    };
}

} // namespace

CCodePointSet::CCodePointSet(const CharSet<wchar_t>& set, bool fold) : m_fold(fold)
{
    const int units = set.GetCount();
    // The UTF-16 elements are decoded, so a surrogate pair becomes one member.
    const EncodedText text{ reinterpret_cast<const unsigned char*>(set.items), 2 * units, GetUTF16Encoding(), -1 };
    CCharCursor cursor(text, CCharCursor::kForward);
    unsigned int codePoint = 0;
    while (cursor.Next(codePoint))
        Add(codePoint, cursor.Position().byteOffset / 2);
}

CCodePointSet::CCodePointSet(const CharSet<char>& set, bool fold) : m_fold(fold)
{
    const int count = set.GetCount();
    for (int i = 0; i < count; ++i)
        Add(static_cast<unsigned char>(set.items[i]), i);
}

CCodePointSet::CCodePointSet(const CharSet<unsigned int>& set, bool fold) : m_fold(fold)
{
    const int count = set.GetCount();
    for (int i = 0; i < count; ++i)
        Add(set.items[i], i);
}

void CCodePointSet::Add(unsigned int codePoint, int elementIndex)
{
    // Members are folded once here; each lookup folds only the code point being tested.
    m_members.push_back(Member{ m_fold ? FoldCase(codePoint) : codePoint, elementIndex });
}

int CCodePointSet::IndexOf(unsigned int codePoint) const
{
    const unsigned int wanted = m_fold ? FoldCaseFast(codePoint) : codePoint;
    // The scan is linear and the first member wins, so a duplicate, or a second element with the
    // same fold, reports the earlier element's index.
    for (const Member& member : m_members) {
        if (member.codePoint == wanted)
            return member.elementIndex;
    }
    return -1;
}

StringPos FindText(const TextRun& self, StringPos from, TextRun text, bool fold)
{
    from = ResolveEnd(self, from);
    const int remaining = self.charCount - from.charIndex;
    // When the text's count is known, a text longer than what remains is rejected before any
    // counting.
    if (text.charCount != -1 && remaining < text.charCount)
        return kNonePosition;
    // This counts the copy passed by value, so the caller's run is left unchanged.
    const int length = text.CountChars();
    // An empty text matches at from, including at the end.
    if (length == 0)
        return from;
    if (remaining < length)
        return kNonePosition;
    if (self.IsPlain() && text.IsPlain()) {
        // The last argument is the last start at which the text still fits: self "hello" and text
        // "lo" give 5 - 2 = 3, which is where the text is found.
        const int index = SearchPlainRuns<false>(self, from.charIndex, self.charCount - length, text, fold);
        return index == -1 ? kNonePosition : StringPos{ index, index * self.unitSize };
    }
    return FindThroughCursors(self, from, text, fold);
}

StringPos FindLastText(const TextRun& self, StringPos from, TextRun text, bool fold)
{
    const int length = text.CountChars();
    // limit is the latest allowed start: the last place where the text still fits, pulled down to
    // from when from is earlier.
    int limit = self.charCount - length;
    if (!from.IsNone() && from.charIndex < limit)
        limit = from.charIndex;
    // A negative limit means the text is longer than self or than what from allows, so there is no
    // match.
    if (limit < 0)
        return kNonePosition;
    // Only an empty text with from at or past the end gets here, and it matches at the end.
    if (limit == self.charCount)
        return EndOf(self);
    if (self.IsPlain() && text.IsPlain()) {
        if (length == 0)
            return StringPos{ limit, limit * self.unitSize };
        const int index = SearchPlainRuns<true>(self, 0, limit, text, fold);
        return index == -1 ? kNonePosition : StringPos{ index, index * self.unitSize };
    }
    // Forward, one code point past each match, remembering the last match
    // that starts within the limit.
    StringPos best = kNonePosition;
    StringPos start = kStartPosition;
    for (;;) {
        const StringPos found = FindText(self, start, text, fold);
        if (found.IsNone() || found.charIndex > limit)
            break;
        best = found;
        if (found.charIndex == limit)
            break;
        // Stepping one code point, rather than the match length, finds overlapping matches. For
        // text "aa" in "aaa" with from none, traced through this loop: limit is 1, the match at 0
        // is kept, the search resumes at 1 and finds 1, which equals the limit, so 1 is returned.
        start = StepForward(self, found);
    }
    return best;
}

StringPos FindCodePoint(const TextRun& self, StringPos from, unsigned int codePoint, bool fold)
{
    int which = -1;
    return ScanForward(self, from, CodePointMatcher(codePoint, fold), which);
}

StringPos FindLastCodePoint(const TextRun& self, StringPos from, unsigned int codePoint, bool fold)
{
    int which = -1;
    return ScanBackward(self, from, CodePointMatcher(codePoint, fold), which);
}

StringPos FindInSet(const TextRun& self, StringPos from, const CCodePointSet& set, int& which)
{
    return ScanForward(self, from, [&set](unsigned int c) { return set.IndexOf(c); }, which);
}

StringPos FindLastInSet(const TextRun& self, StringPos from, const CCodePointSet& set, int& which)
{
    return ScanBackward(self, from, [&set](unsigned int c) { return set.IndexOf(c); }, which);
}

StringPos FindNotInSet(const TextRun& self, StringPos from, const CCodePointSet& set)
{
    int which = -1;
    // The test is inverted: a code point outside the set matches and reports element 0.
    return ScanForward(self, from, [&set](unsigned int c) { return set.IndexOf(c) < 0 ? 0 : -1; }, which);
}

StringPos FindLastNotInSet(const TextRun& self, StringPos from, const CCodePointSet& set)
{
    int which = -1;
    return ScanBackward(self, from, [&set](unsigned int c) { return set.IndexOf(c) < 0 ? 0 : -1; }, which);
}

int CountInSet(const TextRun& self, const CCodePointSet& set)
{
    int count = 0;
    int which = -1;
    // One pass that never reports a match, counting on the way.
    ScanForward(
        self, kStartPosition,
        [&](unsigned int c) {
            // This counts code points, so a member that appears twice in self counts twice.
            if (set.IndexOf(c) >= 0)
                ++count;
            return -1;
        },
        which);
    return count;
}

} // namespace vemo
