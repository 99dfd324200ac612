// Trimming and replacing: slices where text is only cut off, new strings
// where matches are replaced.
#include "foundation/text/StringObject.h"

#include "foundation/text/TextBuffer.h"
#include "foundation/text/TextMatchers.h"
#include "foundation/text/UTF8CharEncoding.h"

#include <cstring>
#include <vector>

namespace vemo {

// Finds the first code point outside the set from the start and the last one from the end, then
// slices between them. For set {' '} on "  ab " with both ends, start is {2, 2}, the last kept
// code point is {3, 3}, end becomes {4, 4}, and Substring gives "ab".
P<IString> CString::TrimWith(const CCodePointSet& set, bool atStart, bool atEnd) const
{
    const TextRun self = OwnRun();
    StringPos start = kStartPosition;
    StringPos end = kNonePosition;
    if (atStart)
        start = FindNotInSet(self, kStartPosition, set);
    if (atEnd) {
        // The backward scan is skipped when the forward one already found only set members. A none
        // from starts it at the end of the string.
        const StringPos last = start.IsNone() ? kNonePosition : FindLastNotInSet(self, kNonePosition, set);
        // One code point past the last kept one; ResolveEnd turns a none result from Advance into
        // the real end.
        end = last.IsNone() ? kNonePosition : ResolveEnd(Advance(last, 1));
        // Every code point is in the set. This also empties the result when atStart is false and
        // start was still the beginning.
        if (last.IsNone())
            start = kNonePosition;
    }
    if (start.IsNone()) {
        // Nothing is left: the empty Latin-1 text, borrowed from a literal.
        return NewObject<CString>("", 0, kStringBorrow);
    }
    // With atEnd false, end is still the none position, so the slice runs through the end of the
    // string.
    return Substring(start, end);
}

// Finds every match first, then builds the result in one buffer of exact size. Replacing "-" with
// "::" in the UTF-8 "a-b-c" gives two 1-byte matches and insertion.bytes 2, so byteLength = 5 +
// 2×2 − 2 = 7 and charCount = 5 + 2×2 − 2 = 7, giving "a::b::c".
P<IString> CString::ReplaceWith(const CTextMatcher& matcher, const TextRun& replacement) const
{
    const TextRun self = OwnRun();
    struct Range
    {
        StringPos start;
        StringPos end;
    };
    std::vector<Range> matches;
    int matchedBytes = 0;
    int matchedChars = 0;
    // Each search resumes at the end of the previous match, so the matches never overlap and are
    // stored in order of position, which the copy loop relies on.
    for (StringPos from = kStartPosition;;) {
        const TextMatch match = matcher.Next(self, from);
        if (match.at.IsNone())
            break;
        // ResolveEnd covers a match that reaches the end of the string, where Advance's result may
        // be the none position.
        const StringPos end = ResolveEnd(Advance(match.at, match.length));
        matches.push_back(Range{ match.at, end });
        // The bytes and code points the matches remove; they are subtracted once in total from the
        // new sizes.
        matchedBytes += end.byteOffset - match.at.byteOffset;
        matchedChars += end.charIndex - match.at.charIndex;
        from = end;
    }
    // Nothing matched, so the string is returned as it is and nothing is allocated.
    if (matches.empty())
        return Self();

    const EncodedText text = replacement.Encoded();
    const Insertion insertion = MeasureInsertion(text);
    // The replacement holds a code point this string's encoding cannot take. The whole operation
    // moves to a UTF-8 copy of this string, so the result is UTF-8 even when this string was not.
    if (!insertion.fits) {
        P<CString> copy = NewObject<CString>(*this, GetUTF8Encoding());
        return copy->ReplaceWith(matcher, replacement);
    }
    std::vector<unsigned char> encoded(static_cast<std::size_t>(insertion.bytes) + 1);
    // The replacement is encoded once here and copied for every match.
    WriteInsertion(text, encoded.data(), insertion.bytes, 0);

    const int count = static_cast<int>(matches.size());
    // Bytes past wholeUnitsEnd form a trailing partial unit and are left out of the result, so the
    // sizes start from it rather than from m_byteLength.
    const int wholeUnitsEnd = WholeUnitsEnd();
    const int byteLength = wholeUnitsEnd + count * insertion.bytes - matchedBytes;
    const int charCount = m_charCount + count * insertion.chars - matchedChars;
    // The terminator's size in this encoding, measured by encoding code point 0.
    const int terminatorSize = m_encoding->EncodedSize(0);
    CTextBuffer buffer(byteLength + terminatorSize);
    int written = 0;
    int copiedUpTo = 0;
    // Each pass copies the unchanged bytes before a match, then the encoded replacement, and skips
    // the match's own bytes.
    for (const Range& match : matches) {
        const int unchanged = match.start.byteOffset - copiedUpTo;
        std::memcpy(buffer.Get() + written, m_data + copiedUpTo, static_cast<std::size_t>(unchanged));
        written += unchanged;
        std::memcpy(buffer.Get() + written, encoded.data(), static_cast<std::size_t>(insertion.bytes));
        written += insertion.bytes;
        copiedUpTo = match.end.byteOffset;
    }
    // The text after the last match, up to the last whole unit.
    std::memcpy(buffer.Get() + written, m_data + copiedUpTo, static_cast<std::size_t>(wholeUnitsEnd - copiedUpTo));
    // Encodes code point 0 after the byteLength text bytes, which is why the new string is built
    // with terminated set to true.
    m_encoding->Encode(0, buffer.Get(), byteLength + terminatorSize, byteLength);
    // kStringAdopt hands the buffer to the new string, which by the StringMode comment frees it.
    // Release follows so that CTextBuffer gives it up.
    P<IString> result = NewObject<CString>(buffer.Get(), byteLength, charCount, true, m_encoding, kStringAdopt);
    buffer.Release();
    return result;
}

// Wraps the one code point in a single-element set. The set points at the parameter, which lives
// until TrimWith returns because the temporaries last to the end of the full expression.
P<IString> CString::Trim(unsigned int codePoint) const
{
    return TrimWith(CCodePointSet(CharSet<unsigned int>{ &codePoint, 1 }, false), true, true);
}

// The NoCase forms differ from their plain pairs only in the set's no-case flag, true here.
P<IString> CString::TrimNoCase(unsigned int codePoint) const
{
    return TrimWith(CCodePointSet(CharSet<unsigned int>{ &codePoint, 1 }, true), true, true);
}

// The Start forms pass atEnd as false, so the end is kept and the slice runs to it.
P<IString> CString::TrimStart(unsigned int codePoint) const
{
    return TrimWith(CCodePointSet(CharSet<unsigned int>{ &codePoint, 1 }, false), true, false);
}

P<IString> CString::TrimStartNoCase(unsigned int codePoint) const
{
    return TrimWith(CCodePointSet(CharSet<unsigned int>{ &codePoint, 1 }, true), true, false);
}

// The End forms pass atStart as false, so the slice begins at the start of the string.
P<IString> CString::TrimEnd(unsigned int codePoint) const
{
    return TrimWith(CCodePointSet(CharSet<unsigned int>{ &codePoint, 1 }, false), false, true);
}

P<IString> CString::TrimEndNoCase(unsigned int codePoint) const
{
    return TrimWith(CCodePointSet(CharSet<unsigned int>{ &codePoint, 1 }, true), false, true);
}

// The CharSet forms build the CCodePointSet straight from the caller's set, without the
// single-element wrapper.
P<IString> CString::TrimAny(const CharSet<wchar_t>& set) const
{
    return TrimWith(CCodePointSet(set, false), true, true);
}

P<IString> CString::TrimAny(const CharSet<char>& set) const
{
    return TrimWith(CCodePointSet(set, false), true, true);
}

P<IString> CString::TrimAny(const CharSet<unsigned int>& set) const
{
    return TrimWith(CCodePointSet(set, false), true, true);
}

P<IString> CString::TrimAnyNoCase(const CharSet<wchar_t>& set) const
{
    return TrimWith(CCodePointSet(set, true), true, true);
}

P<IString> CString::TrimAnyNoCase(const CharSet<char>& set) const
{
    return TrimWith(CCodePointSet(set, true), true, true);
}

P<IString> CString::TrimAnyNoCase(const CharSet<unsigned int>& set) const
{
    return TrimWith(CCodePointSet(set, true), true, true);
}

P<IString> CString::TrimStartAny(const CharSet<wchar_t>& set) const
{
    return TrimWith(CCodePointSet(set, false), true, false);
}

P<IString> CString::TrimStartAny(const CharSet<char>& set) const
{
    return TrimWith(CCodePointSet(set, false), true, false);
}

P<IString> CString::TrimStartAny(const CharSet<unsigned int>& set) const
{
    return TrimWith(CCodePointSet(set, false), true, false);
}

P<IString> CString::TrimStartAnyNoCase(const CharSet<wchar_t>& set) const
{
    return TrimWith(CCodePointSet(set, true), true, false);
}

P<IString> CString::TrimStartAnyNoCase(const CharSet<char>& set) const
{
    return TrimWith(CCodePointSet(set, true), true, false);
}

P<IString> CString::TrimStartAnyNoCase(const CharSet<unsigned int>& set) const
{
    return TrimWith(CCodePointSet(set, true), true, false);
}

P<IString> CString::TrimEndAny(const CharSet<wchar_t>& set) const
{
    return TrimWith(CCodePointSet(set, false), false, true);
}

P<IString> CString::TrimEndAny(const CharSet<char>& set) const
{
    return TrimWith(CCodePointSet(set, false), false, true);
}

P<IString> CString::TrimEndAny(const CharSet<unsigned int>& set) const
{
    return TrimWith(CCodePointSet(set, false), false, true);
}

P<IString> CString::TrimEndAnyNoCase(const CharSet<wchar_t>& set) const
{
    return TrimWith(CCodePointSet(set, true), false, true);
}

P<IString> CString::TrimEndAnyNoCase(const CharSet<char>& set) const
{
    return TrimWith(CCodePointSet(set, true), false, true);
}

P<IString> CString::TrimEndAnyNoCase(const CharSet<unsigned int>& set) const
{
    return TrimWith(CCodePointSet(set, true), false, true);
}

// Builds a text matcher over the old text, with the no-case flag false here and true in the NoCase
// forms. The new text goes to ReplaceWith as a TextRun.
P<IString> CString::Replace(const wchar_t* oldText, const wchar_t* newText) const
{
    return ReplaceWith(CTextMatcherOfText(RunOf(oldText), false), RunOf(newText));
}

P<IString> CString::Replace(const char* oldText, const char* newText) const
{
    return ReplaceWith(CTextMatcherOfText(RunOf(oldText), false), RunOf(newText));
}

P<IString> CString::Replace(const IString* oldText, const IString* newText) const
{
    return ReplaceWith(CTextMatcherOfText(RunOf(oldText), false), RunOf(newText));
}

// The new code point becomes a single-code-point run through TextRun::OfCodePoint, so it takes the
// same path as a text replacement.
P<IString> CString::Replace(unsigned int oldCodePoint, unsigned int newCodePoint) const
{
    return ReplaceWith(CTextMatcherOfCodePoint(oldCodePoint, false), TextRun::OfCodePoint(newCodePoint));
}

P<IString> CString::ReplaceNoCase(const wchar_t* oldText, const wchar_t* newText) const
{
    return ReplaceWith(CTextMatcherOfText(RunOf(oldText), true), RunOf(newText));
}

P<IString> CString::ReplaceNoCase(const char* oldText, const char* newText) const
{
    return ReplaceWith(CTextMatcherOfText(RunOf(oldText), true), RunOf(newText));
}

P<IString> CString::ReplaceNoCase(const IString* oldText, const IString* newText) const
{
    return ReplaceWith(CTextMatcherOfText(RunOf(oldText), true), RunOf(newText));
}

P<IString> CString::ReplaceNoCase(unsigned int oldCodePoint, unsigned int newCodePoint) const
{
    return ReplaceWith(CTextMatcherOfCodePoint(oldCodePoint, true), TextRun::OfCodePoint(newCodePoint));
}

// RunsOf turns the whole list into runs for one matcher, so a single pass over the string replaces
// matches of every item with the same text.
P<IString> CString::ReplaceAny(const TextList<const wchar_t*>& list, const wchar_t* replacement) const
{
    return ReplaceWith(CTextMatcherOfList(RunsOf(list), false), RunOf(replacement));
}

P<IString> CString::ReplaceAny(const TextList<const char*>& list, const char* replacement) const
{
    return ReplaceWith(CTextMatcherOfList(RunsOf(list), false), RunOf(replacement));
}

P<IString> CString::ReplaceAny(const TextList<const IString*>& list, const IString* replacement) const
{
    return ReplaceWith(CTextMatcherOfList(RunsOf(list), false), RunOf(replacement));
}

// The set is wrapped in a CCodePointSet, which carries the no-case flag itself, so
// CTextMatcherOfSet takes no flag.
P<IString> CString::ReplaceAny(const CharSet<wchar_t>& set, const IString* replacement) const
{
    return ReplaceWith(CTextMatcherOfSet(CCodePointSet(set, false)), RunOf(replacement));
}

P<IString> CString::ReplaceAny(const CharSet<char>& set, const IString* replacement) const
{
    return ReplaceWith(CTextMatcherOfSet(CCodePointSet(set, false)), RunOf(replacement));
}

P<IString> CString::ReplaceAny(const CharSet<unsigned int>& set, const IString* replacement) const
{
    return ReplaceWith(CTextMatcherOfSet(CCodePointSet(set, false)), RunOf(replacement));
}

// Here the replacement is a single code point, made into a run by TextRun::OfCodePoint.
P<IString> CString::ReplaceAny(const CharSet<wchar_t>& set, unsigned int replacement) const
{
    return ReplaceWith(CTextMatcherOfSet(CCodePointSet(set, false)), TextRun::OfCodePoint(replacement));
}

P<IString> CString::ReplaceAny(const CharSet<char>& set, unsigned int replacement) const
{
    return ReplaceWith(CTextMatcherOfSet(CCodePointSet(set, false)), TextRun::OfCodePoint(replacement));
}

P<IString> CString::ReplaceAny(const CharSet<unsigned int>& set, unsigned int replacement) const
{
    return ReplaceWith(CTextMatcherOfSet(CCodePointSet(set, false)), TextRun::OfCodePoint(replacement));
}

P<IString> CString::ReplaceAnyNoCase(const TextList<const wchar_t*>& list, const wchar_t* replacement) const
{
    return ReplaceWith(CTextMatcherOfList(RunsOf(list), true), RunOf(replacement));
}

P<IString> CString::ReplaceAnyNoCase(const TextList<const char*>& list, const char* replacement) const
{
    return ReplaceWith(CTextMatcherOfList(RunsOf(list), true), RunOf(replacement));
}

P<IString> CString::ReplaceAnyNoCase(const TextList<const IString*>& list, const IString* replacement) const
{
    return ReplaceWith(CTextMatcherOfList(RunsOf(list), true), RunOf(replacement));
}

P<IString> CString::ReplaceAnyNoCase(const CharSet<wchar_t>& set, const IString* replacement) const
{
    return ReplaceWith(CTextMatcherOfSet(CCodePointSet(set, true)), RunOf(replacement));
}

P<IString> CString::ReplaceAnyNoCase(const CharSet<char>& set, const IString* replacement) const
{
    return ReplaceWith(CTextMatcherOfSet(CCodePointSet(set, true)), RunOf(replacement));
}

P<IString> CString::ReplaceAnyNoCase(const CharSet<unsigned int>& set, const IString* replacement) const
{
    return ReplaceWith(CTextMatcherOfSet(CCodePointSet(set, true)), RunOf(replacement));
}

P<IString> CString::ReplaceAnyNoCase(const CharSet<wchar_t>& set, unsigned int replacement) const
{
    return ReplaceWith(CTextMatcherOfSet(CCodePointSet(set, true)), TextRun::OfCodePoint(replacement));
}

P<IString> CString::ReplaceAnyNoCase(const CharSet<char>& set, unsigned int replacement) const
{
    return ReplaceWith(CTextMatcherOfSet(CCodePointSet(set, true)), TextRun::OfCodePoint(replacement));
}

P<IString> CString::ReplaceAnyNoCase(const CharSet<unsigned int>& set, unsigned int replacement) const
{
    return ReplaceWith(CTextMatcherOfSet(CCodePointSet(set, true)), TextRun::OfCodePoint(replacement));
}

} // namespace vemo
