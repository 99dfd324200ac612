// Searching, counting and tokenizing.
#include "foundation/text/StringObject.h"

#include "foundation/text/TextMatchers.h"

namespace vemo {

// Shared body of every text-list FindAny, FindAnyNoCase, FindLastAny and FindLastAnyNoCase
// overload. The caller has already turned its list into TextRuns. fold asks for case-insensitive
// matching, and last picks FindLastAnyText over FindAnyText.
StringPos CString::FindAnyItem(const std::vector<TextRun>& items, StringPos from, bool fold, bool last,
                               int* which) const
{
    // Starts at -1 so *which still gets a defined value if the chosen helper leaves found
    // untouched.
    int found = -1;
    const StringPos position = last ? FindLastAnyText(OwnRun(), from, items, fold, found)
                                    : FindAnyText(OwnRun(), from, items, fold, found);
    // which is optional: with nullptr, the value the helper wrote to found is dropped and only the
    // position comes back.
    if (which != nullptr)
        *which = found;
    return position;
}

// Same shape as FindAnyItem, but for single code points. The set already carries its fold flag, so
// only last is needed to choose between FindLastInSet and FindInSet.
StringPos CString::FindAnyCodePoint(const CCodePointSet& set, StringPos from, bool last, int* which) const
{
    int found = -1;
    const StringPos position = last ? FindLastInSet(OwnRun(), from, set, found) : FindInSet(OwnRun(), from, set, found);
    if (which != nullptr)
        *which = found;
    return position;
}

// Shared body of every NextToken overload: returns the text from position up to the next match of
// matcher and moves position past that match, so repeated calls walk the string. Example with
// delimiter ',' on "a,b": the first call returns the text before index 1 and moves position to 2.
// The second call finds no comma, returns Substring(position, none) and sets position to none. The
// third call returns nullptr.
P<IString> CString::NextTokenWith(StringPos& position, const CTextMatcher& matcher, int* which) const
{
    // Cleared first so a caller reading which sees -1 on the early nullptr return too.
    if (which != nullptr)
        *which = -1;
    // A none position marks that tokenizing is finished, and the nullptr result is the stop signal
    // for a tokenizing loop.
    if (position.IsNone())
        return nullptr;
    // matcher.Next gets the fresh run and the current position and returns where the next match
    // starts, its length and its which value.
    const TextMatch match = matcher.Next(OwnRun(), position);
    // The token is taken before position is overwritten, since it spans from the old position to
    // the match start.
    P<IString> token = Substring(position, match.at);
    // Advancing by the match length skips the delimiter so it is never part of the next token, and
    // ResolveEnd is applied to that result. With no match, position becomes kNonePosition so the
    // following call stops.
    position = match.at.IsNone() ? kNonePosition : ResolveEnd(Advance(match.at, match.length));
    if (which != nullptr)
        *which = match.which;
    return token;
}

// Counts matches by running matcher repeatedly from kStartPosition, each search resuming just
// after the previous match, so matches never overlap. Example: counting "aa" in "aaaa" finds index
// 0, resumes at 2, finds index 2, resumes at 4, finds none and returns 2.
int CString::CountWith(const CTextMatcher& matcher) const
{
    // The run is built once outside the loop and reused for every matcher.Next call.
    const TextRun self = OwnRun();
    int count = 0;
    StringPos from = kStartPosition;
    // Ends only when matcher.Next reports a none position; the count climbs by one per match.
    for (;;) {
        const TextMatch match = matcher.Next(self, from);
        if (match.at.IsNone())
            return count;
        ++count;
        // Resuming at the match end rather than match.at plus one is what keeps the count
        // non-overlapping; this is the same stepping NextTokenWith uses.
        from = ResolveEnd(Advance(match.at, match.length));
    }
}

// Wraps the single code point in a one-item CharSet pointing at the parameter, which stays alive
// for the whole CountInSet call. Counting one character thus reuses the set-counting path with the
// given fold flag.
int CString::CountOfCodePoint(unsigned int codePoint, bool fold) const
{
    return CountInSet(OwnRun(), CCodePointSet(CharSet<unsigned int>{ &codePoint, 1 }, fold));
}

// Case-sensitive single code-point search; FindCharNoCase is the same call with fold true.
StringPos CString::FindChar(unsigned int codePoint, StringPos from) const
{
    return FindCodePoint(OwnRun(), from, codePoint, false);
}

// Each int overload turns a character index into a StringPos with PositionOf and forwards to the
// StringPos overload, so index-to-position mapping lives in one place.
StringPos CString::FindChar(unsigned int codePoint, int from) const
{
    return FindChar(codePoint, PositionOf(from));
}

// The wchar_t*, char* and IString* overloads differ only in how RunOf wraps the needle; all three
// run FindText over this string's run.
StringPos CString::Find(const wchar_t* text, StringPos from) const
{
    return FindText(OwnRun(), from, RunOf(text), false);
}

StringPos CString::Find(const wchar_t* text, int from) const
{
    return Find(text, PositionOf(from));
}

StringPos CString::Find(const char* text, StringPos from) const
{
    return FindText(OwnRun(), from, RunOf(text), false);
}

StringPos CString::Find(const char* text, int from) const
{
    return Find(text, PositionOf(from));
}

StringPos CString::Find(const IString* text, StringPos from) const
{
    return FindText(OwnRun(), from, RunOf(text), false);
}

StringPos CString::Find(const IString* text, int from) const
{
    return Find(text, PositionOf(from));
}

// The NoCase variants pass fold true to the same helpers; nothing else differs between a Find and
// its NoCase twin.
StringPos CString::FindCharNoCase(unsigned int codePoint, StringPos from) const
{
    return FindCodePoint(OwnRun(), from, codePoint, true);
}

StringPos CString::FindCharNoCase(unsigned int codePoint, int from) const
{
    return FindCharNoCase(codePoint, PositionOf(from));
}

StringPos CString::FindNoCase(const wchar_t* text, StringPos from) const
{
    return FindText(OwnRun(), from, RunOf(text), true);
}

StringPos CString::FindNoCase(const wchar_t* text, int from) const
{
    return FindNoCase(text, PositionOf(from));
}

StringPos CString::FindNoCase(const char* text, StringPos from) const
{
    return FindText(OwnRun(), from, RunOf(text), true);
}

StringPos CString::FindNoCase(const char* text, int from) const
{
    return FindNoCase(text, PositionOf(from));
}

StringPos CString::FindNoCase(const IString* text, StringPos from) const
{
    return FindText(OwnRun(), from, RunOf(text), true);
}

StringPos CString::FindNoCase(const IString* text, int from) const
{
    return FindNoCase(text, PositionOf(from));
}

// RunsOf turns the list of needles into a vector of TextRuns, which is searched forward and
// case-sensitively. *which, when given, receives the helper's found value.
StringPos CString::FindAny(const TextList<const wchar_t*>& list, StringPos from, int* which) const
{
    return FindAnyItem(RunsOf(list), from, false, false, which);
}

StringPos CString::FindAny(const TextList<const wchar_t*>& list, int from, int* which) const
{
    return FindAny(list, PositionOf(from), which);
}

StringPos CString::FindAny(const TextList<const char*>& list, StringPos from, int* which) const
{
    return FindAnyItem(RunsOf(list), from, false, false, which);
}

StringPos CString::FindAny(const TextList<const char*>& list, int from, int* which) const
{
    return FindAny(list, PositionOf(from), which);
}

StringPos CString::FindAny(const TextList<const IString*>& list, StringPos from, int* which) const
{
    return FindAnyItem(RunsOf(list), from, false, false, which);
}

StringPos CString::FindAny(const TextList<const IString*>& list, int from, int* which) const
{
    return FindAny(list, PositionOf(from), which);
}

// Character sets of each element type become a CCodePointSet with fold false, so all three widths
// go through the same set search.
StringPos CString::FindAny(const CharSet<wchar_t>& set, StringPos from, int* which) const
{
    return FindAnyCodePoint(CCodePointSet(set, false), from, false, which);
}

StringPos CString::FindAny(const CharSet<wchar_t>& set, int from, int* which) const
{
    return FindAny(set, PositionOf(from), which);
}

StringPos CString::FindAny(const CharSet<char>& set, StringPos from, int* which) const
{
    return FindAnyCodePoint(CCodePointSet(set, false), from, false, which);
}

StringPos CString::FindAny(const CharSet<char>& set, int from, int* which) const
{
    return FindAny(set, PositionOf(from), which);
}

StringPos CString::FindAny(const CharSet<unsigned int>& set, StringPos from, int* which) const
{
    return FindAnyCodePoint(CCodePointSet(set, false), from, false, which);
}

StringPos CString::FindAny(const CharSet<unsigned int>& set, int from, int* which) const
{
    return FindAny(set, PositionOf(from), which);
}

// Same as FindAny with fold true, for lists here and for sets below.
StringPos CString::FindAnyNoCase(const TextList<const wchar_t*>& list, StringPos from, int* which) const
{
    return FindAnyItem(RunsOf(list), from, true, false, which);
}

StringPos CString::FindAnyNoCase(const TextList<const wchar_t*>& list, int from, int* which) const
{
    return FindAnyNoCase(list, PositionOf(from), which);
}

StringPos CString::FindAnyNoCase(const TextList<const char*>& list, StringPos from, int* which) const
{
    return FindAnyItem(RunsOf(list), from, true, false, which);
}

StringPos CString::FindAnyNoCase(const TextList<const char*>& list, int from, int* which) const
{
    return FindAnyNoCase(list, PositionOf(from), which);
}

StringPos CString::FindAnyNoCase(const TextList<const IString*>& list, StringPos from, int* which) const
{
    return FindAnyItem(RunsOf(list), from, true, false, which);
}

StringPos CString::FindAnyNoCase(const TextList<const IString*>& list, int from, int* which) const
{
    return FindAnyNoCase(list, PositionOf(from), which);
}

StringPos CString::FindAnyNoCase(const CharSet<wchar_t>& set, StringPos from, int* which) const
{
    return FindAnyCodePoint(CCodePointSet(set, true), from, false, which);
}

StringPos CString::FindAnyNoCase(const CharSet<wchar_t>& set, int from, int* which) const
{
    return FindAnyNoCase(set, PositionOf(from), which);
}

StringPos CString::FindAnyNoCase(const CharSet<char>& set, StringPos from, int* which) const
{
    return FindAnyCodePoint(CCodePointSet(set, true), from, false, which);
}

StringPos CString::FindAnyNoCase(const CharSet<char>& set, int from, int* which) const
{
    return FindAnyNoCase(set, PositionOf(from), which);
}

StringPos CString::FindAnyNoCase(const CharSet<unsigned int>& set, StringPos from, int* which) const
{
    return FindAnyCodePoint(CCodePointSet(set, true), from, false, which);
}

StringPos CString::FindAnyNoCase(const CharSet<unsigned int>& set, int from, int* which) const
{
    return FindAnyNoCase(set, PositionOf(from), which);
}

// The FindLast family mirrors Find but calls FindLastText and FindLastCodePoint; the int overloads
// still convert from through PositionOf.
StringPos CString::FindLast(const wchar_t* text, StringPos from) const
{
    return FindLastText(OwnRun(), from, RunOf(text), false);
}

StringPos CString::FindLast(const wchar_t* text, int from) const
{
    return FindLast(text, PositionOf(from));
}

StringPos CString::FindLast(const char* text, StringPos from) const
{
    return FindLastText(OwnRun(), from, RunOf(text), false);
}

StringPos CString::FindLast(const char* text, int from) const
{
    return FindLast(text, PositionOf(from));
}

StringPos CString::FindLast(const IString* text, StringPos from) const
{
    return FindLastText(OwnRun(), from, RunOf(text), false);
}

StringPos CString::FindLast(const IString* text, int from) const
{
    return FindLast(text, PositionOf(from));
}

StringPos CString::FindLastChar(unsigned int codePoint, StringPos from) const
{
    return FindLastCodePoint(OwnRun(), from, codePoint, false);
}

StringPos CString::FindLastChar(unsigned int codePoint, int from) const
{
    return FindLastChar(codePoint, PositionOf(from));
}

StringPos CString::FindLastNoCase(const wchar_t* text, StringPos from) const
{
    return FindLastText(OwnRun(), from, RunOf(text), true);
}

StringPos CString::FindLastNoCase(const wchar_t* text, int from) const
{
    return FindLastNoCase(text, PositionOf(from));
}

StringPos CString::FindLastNoCase(const char* text, StringPos from) const
{
    return FindLastText(OwnRun(), from, RunOf(text), true);
}

StringPos CString::FindLastNoCase(const char* text, int from) const
{
    return FindLastNoCase(text, PositionOf(from));
}

StringPos CString::FindLastNoCase(const IString* text, StringPos from) const
{
    return FindLastText(OwnRun(), from, RunOf(text), true);
}

StringPos CString::FindLastNoCase(const IString* text, int from) const
{
    return FindLastNoCase(text, PositionOf(from));
}

// Last-occurrence code-point search with fold true, the same FindLastCodePoint call that
// FindLastChar makes with fold false.
StringPos CString::FindLastCharNoCase(unsigned int codePoint, StringPos from) const
{
    return FindLastCodePoint(OwnRun(), from, codePoint, true);
}

StringPos CString::FindLastCharNoCase(unsigned int codePoint, int from) const
{
    return FindLastCharNoCase(codePoint, PositionOf(from));
}

// FindLastAny passes last true, so FindAnyItem and FindAnyCodePoint choose the FindLast helpers.
StringPos CString::FindLastAny(const TextList<const wchar_t*>& list, StringPos from, int* which) const
{
    return FindAnyItem(RunsOf(list), from, false, true, which);
}

StringPos CString::FindLastAny(const TextList<const wchar_t*>& list, int from, int* which) const
{
    return FindLastAny(list, PositionOf(from), which);
}

StringPos CString::FindLastAny(const TextList<const char*>& list, StringPos from, int* which) const
{
    return FindAnyItem(RunsOf(list), from, false, true, which);
}

StringPos CString::FindLastAny(const TextList<const char*>& list, int from, int* which) const
{
    return FindLastAny(list, PositionOf(from), which);
}

StringPos CString::FindLastAny(const TextList<const IString*>& list, StringPos from, int* which) const
{
    return FindAnyItem(RunsOf(list), from, false, true, which);
}

StringPos CString::FindLastAny(const TextList<const IString*>& list, int from, int* which) const
{
    return FindLastAny(list, PositionOf(from), which);
}

StringPos CString::FindLastAny(const CharSet<wchar_t>& set, StringPos from, int* which) const
{
    return FindAnyCodePoint(CCodePointSet(set, false), from, true, which);
}

StringPos CString::FindLastAny(const CharSet<wchar_t>& set, int from, int* which) const
{
    return FindLastAny(set, PositionOf(from), which);
}

StringPos CString::FindLastAny(const CharSet<char>& set, StringPos from, int* which) const
{
    return FindAnyCodePoint(CCodePointSet(set, false), from, true, which);
}

StringPos CString::FindLastAny(const CharSet<char>& set, int from, int* which) const
{
    return FindLastAny(set, PositionOf(from), which);
}

StringPos CString::FindLastAny(const CharSet<unsigned int>& set, StringPos from, int* which) const
{
    return FindAnyCodePoint(CCodePointSet(set, false), from, true, which);
}

StringPos CString::FindLastAny(const CharSet<unsigned int>& set, int from, int* which) const
{
    return FindLastAny(set, PositionOf(from), which);
}

// Both flags are true here: fold for case-insensitive items, and last for the FindLast helpers.
StringPos CString::FindLastAnyNoCase(const TextList<const wchar_t*>& list, StringPos from, int* which) const
{
    return FindAnyItem(RunsOf(list), from, true, true, which);
}

StringPos CString::FindLastAnyNoCase(const TextList<const wchar_t*>& list, int from, int* which) const
{
    return FindLastAnyNoCase(list, PositionOf(from), which);
}

StringPos CString::FindLastAnyNoCase(const TextList<const char*>& list, StringPos from, int* which) const
{
    return FindAnyItem(RunsOf(list), from, true, true, which);
}

StringPos CString::FindLastAnyNoCase(const TextList<const char*>& list, int from, int* which) const
{
    return FindLastAnyNoCase(list, PositionOf(from), which);
}

StringPos CString::FindLastAnyNoCase(const TextList<const IString*>& list, StringPos from, int* which) const
{
    return FindAnyItem(RunsOf(list), from, true, true, which);
}

StringPos CString::FindLastAnyNoCase(const TextList<const IString*>& list, int from, int* which) const
{
    return FindLastAnyNoCase(list, PositionOf(from), which);
}

StringPos CString::FindLastAnyNoCase(const CharSet<wchar_t>& set, StringPos from, int* which) const
{
    return FindAnyCodePoint(CCodePointSet(set, true), from, true, which);
}

StringPos CString::FindLastAnyNoCase(const CharSet<wchar_t>& set, int from, int* which) const
{
    return FindLastAnyNoCase(set, PositionOf(from), which);
}

StringPos CString::FindLastAnyNoCase(const CharSet<char>& set, StringPos from, int* which) const
{
    return FindAnyCodePoint(CCodePointSet(set, true), from, true, which);
}

StringPos CString::FindLastAnyNoCase(const CharSet<char>& set, int from, int* which) const
{
    return FindLastAnyNoCase(set, PositionOf(from), which);
}

StringPos CString::FindLastAnyNoCase(const CharSet<unsigned int>& set, StringPos from, int* which) const
{
    return FindAnyCodePoint(CCodePointSet(set, true), from, true, which);
}

StringPos CString::FindLastAnyNoCase(const CharSet<unsigned int>& set, int from, int* which) const
{
    return FindLastAnyNoCase(set, PositionOf(from), which);
}

// Single-delimiter tokenizing builds a fresh temporary matcher per call, living until
// NextTokenWith returns, so position is the only state carried between calls.
P<IString> CString::NextToken(StringPos& position, const wchar_t* delimiter) const
{
    return NextTokenWith(position, CTextMatcherOfText(RunOf(delimiter), false), nullptr);
}

P<IString> CString::NextToken(StringPos& position, const char* delimiter) const
{
    return NextTokenWith(position, CTextMatcherOfText(RunOf(delimiter), false), nullptr);
}

P<IString> CString::NextToken(StringPos& position, const IString* delimiter) const
{
    return NextTokenWith(position, CTextMatcherOfText(RunOf(delimiter), false), nullptr);
}

// A code-point delimiter uses CTextMatcherOfCodePoint instead of a text matcher, with the fold
// flag as its second argument.
P<IString> CString::NextToken(StringPos& position, unsigned int delimiter) const
{
    return NextTokenWith(position, CTextMatcherOfCodePoint(delimiter, false), nullptr);
}

// NoCase tokenizing differs only by passing fold true to the matcher.
P<IString> CString::NextTokenNoCase(StringPos& position, const wchar_t* delimiter) const
{
    return NextTokenWith(position, CTextMatcherOfText(RunOf(delimiter), true), nullptr);
}

P<IString> CString::NextTokenNoCase(StringPos& position, const char* delimiter) const
{
    return NextTokenWith(position, CTextMatcherOfText(RunOf(delimiter), true), nullptr);
}

P<IString> CString::NextTokenNoCase(StringPos& position, const IString* delimiter) const
{
    return NextTokenWith(position, CTextMatcherOfText(RunOf(delimiter), true), nullptr);
}

P<IString> CString::NextTokenNoCase(StringPos& position, unsigned int delimiter) const
{
    return NextTokenWith(position, CTextMatcherOfCodePoint(delimiter, true), nullptr);
}

// The Any tokenizers forward which so that match.which reaches the caller; every other tokenizer
// passes nullptr.
P<IString> CString::NextTokenAny(StringPos& position, const TextList<const wchar_t*>& list, int* which) const
{
    return NextTokenWith(position, CTextMatcherOfList(RunsOf(list), false), which);
}

P<IString> CString::NextTokenAny(StringPos& position, const TextList<const char*>& list, int* which) const
{
    return NextTokenWith(position, CTextMatcherOfList(RunsOf(list), false), which);
}

P<IString> CString::NextTokenAny(StringPos& position, const TextList<const IString*>& list, int* which) const
{
    return NextTokenWith(position, CTextMatcherOfList(RunsOf(list), false), which);
}

// For sets the fold flag sits on the CCodePointSet, which CTextMatcherOfSet then wraps.
P<IString> CString::NextTokenAny(StringPos& position, const CharSet<wchar_t>& set, int* which) const
{
    return NextTokenWith(position, CTextMatcherOfSet(CCodePointSet(set, false)), which);
}

P<IString> CString::NextTokenAny(StringPos& position, const CharSet<char>& set, int* which) const
{
    return NextTokenWith(position, CTextMatcherOfSet(CCodePointSet(set, false)), which);
}

P<IString> CString::NextTokenAny(StringPos& position, const CharSet<unsigned int>& set, int* which) const
{
    return NextTokenWith(position, CTextMatcherOfSet(CCodePointSet(set, false)), which);
}

// The NoCase list and set tokenizers still forward which to the caller.
P<IString> CString::NextTokenAnyNoCase(StringPos& position, const TextList<const wchar_t*>& list, int* which) const
{
    return NextTokenWith(position, CTextMatcherOfList(RunsOf(list), true), which);
}

P<IString> CString::NextTokenAnyNoCase(StringPos& position, const TextList<const char*>& list, int* which) const
{
    return NextTokenWith(position, CTextMatcherOfList(RunsOf(list), true), which);
}

P<IString> CString::NextTokenAnyNoCase(StringPos& position, const TextList<const IString*>& list, int* which) const
{
    return NextTokenWith(position, CTextMatcherOfList(RunsOf(list), true), which);
}

// Set tokenizers that ignore case fold at the set level through CCodePointSet(set, true).
P<IString> CString::NextTokenAnyNoCase(StringPos& position, const CharSet<wchar_t>& set, int* which) const
{
    return NextTokenWith(position, CTextMatcherOfSet(CCodePointSet(set, true)), which);
}

P<IString> CString::NextTokenAnyNoCase(StringPos& position, const CharSet<char>& set, int* which) const
{
    return NextTokenWith(position, CTextMatcherOfSet(CCodePointSet(set, true)), which);
}

P<IString> CString::NextTokenAnyNoCase(StringPos& position, const CharSet<unsigned int>& set, int* which) const
{
    return NextTokenWith(position, CTextMatcherOfSet(CCodePointSet(set, true)), which);
}

// Text counts go through CountWith, so they share its non-overlapping stepping.
int CString::CountOf(const wchar_t* text) const
{
    return CountWith(CTextMatcherOfText(RunOf(text), false));
}

int CString::CountOf(const char* text) const
{
    return CountWith(CTextMatcherOfText(RunOf(text), false));
}

// With no match the result is 0, since the first matcher.Next already reports none before count is
// incremented.
int CString::CountOf(const IString* text) const
{
    return CountWith(CTextMatcherOfText(RunOf(text), false));
}

// A lone code point goes through CountOfCodePoint and CountInSet rather than through a matcher.
int CString::CountOf(unsigned int codePoint) const
{
    return CountOfCodePoint(codePoint, false);
}

int CString::CountOfNoCase(const wchar_t* text) const
{
    return CountWith(CTextMatcherOfText(RunOf(text), true));
}

int CString::CountOfNoCase(const char* text) const
{
    return CountWith(CTextMatcherOfText(RunOf(text), true));
}

int CString::CountOfNoCase(const IString* text) const
{
    return CountWith(CTextMatcherOfText(RunOf(text), true));
}

int CString::CountOfNoCase(unsigned int codePoint) const
{
    return CountOfCodePoint(codePoint, true);
}

// List counts run a list matcher under CountWith, so each match adds one, whichever item it was.
int CString::CountOfAny(const TextList<const wchar_t*>& list) const
{
    return CountWith(CTextMatcherOfList(RunsOf(list), false));
}

int CString::CountOfAny(const TextList<const char*>& list) const
{
    return CountWith(CTextMatcherOfList(RunsOf(list), false));
}

int CString::CountOfAny(const TextList<const IString*>& list) const
{
    return CountWith(CTextMatcherOfList(RunsOf(list), false));
}

// Set counts call CountInSet directly on this string's run, skipping CountWith and its stepping
// loop.
int CString::CountOfAny(const CharSet<wchar_t>& set) const
{
    return CountInSet(OwnRun(), CCodePointSet(set, false));
}

int CString::CountOfAny(const CharSet<char>& set) const
{
    return CountInSet(OwnRun(), CCodePointSet(set, false));
}

int CString::CountOfAny(const CharSet<unsigned int>& set) const
{
    return CountInSet(OwnRun(), CCodePointSet(set, false));
}

// NoCase list counts differ only by passing fold true to CTextMatcherOfList.
int CString::CountOfAnyNoCase(const TextList<const wchar_t*>& list) const
{
    return CountWith(CTextMatcherOfList(RunsOf(list), true));
}

int CString::CountOfAnyNoCase(const TextList<const char*>& list) const
{
    return CountWith(CTextMatcherOfList(RunsOf(list), true));
}

int CString::CountOfAnyNoCase(const TextList<const IString*>& list) const
{
    return CountWith(CTextMatcherOfList(RunsOf(list), true));
}

int CString::CountOfAnyNoCase(const CharSet<wchar_t>& set) const
{
    return CountInSet(OwnRun(), CCodePointSet(set, true));
}

int CString::CountOfAnyNoCase(const CharSet<char>& set) const
{
    return CountInSet(OwnRun(), CCodePointSet(set, true));
}

// Works like the set counts above, with the fold flag set on the CCodePointSet.
int CString::CountOfAnyNoCase(const CharSet<unsigned int>& set) const
{
    return CountInSet(OwnRun(), CCodePointSet(set, true));
}

} // namespace vemo
