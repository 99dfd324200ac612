// The immutable string. An operation that changes text returns a new string.
//
// Text arguments come in three kinds, declared in this order: a terminated
// UTF-16 text (const wchar_t*), a terminated Latin-1 text (const char*) and a
// string (IString*); none of them may be null. Positions come as a StringPos
// or as a code-point index; the none position {-1, -1} stands for the end of
// the string wherever an operation takes a position.
#pragma once

#include "foundation/core/Base.h"
#include "foundation/core/Comparable.h"
#include "foundation/core/SmartPointer.h"
#include "foundation/text/CharEncoding.h"
#include "foundation/text/StringPos.h"
#include "foundation/text/TextArguments.h"

namespace vemo {

class IString : public virtual IComparable, public virtual IBase
{
public:
    // {index, its byte offset}; the none position for a negative index and
    // for one beyond the length.
    virtual StringPos GetPosition(int index) const = 0;
    // The position count code points further (decoding only those that
    // follow); a negative count is counted from the start. Past either end
    // the result is the none position.
    virtual StringPos Advance(StringPos position, int count) const = 0;
    // Whether GetPrevious works on this string (not on code-page strings).
    virtual bool CanStepBackward() const = 0;
    // The code point at the position, moving the position past it; 0 with the
    // position unchanged at the end.
    virtual unsigned int GetNext(StringPos& position) const = 0;
    // The code point before the position, moving the position onto it; 0 with
    // the position unchanged at the start. Raises CMethodNotImplementedError
    // when the encoding cannot step backward.
    virtual unsigned int GetPrevious(StringPos& position) const = 0;
    // The code point at an index or position, without a range check of the
    // index; 0 where there is none.
    virtual unsigned int GetCharAt(int index) const = 0;
    virtual unsigned int GetCharAt(StringPos position) const = 0;
    // As GetCharAt, but 0 for an index outside the string.
    virtual unsigned int GetChar(int index) const = 0;
    virtual unsigned int GetChar(StringPos position) const = 0;

    // Comparisons work on code points, whatever the encodings of the two
    // sides. from is where this string is read from (the text always from its
    // start); count limits the code points compared (-1: no limit). NoCase
    // forms compare the folds of the code points (FoldCase).

    // For every code point c, h = (c ^ (h >> 2) ^ (h << 3)) & 0x7fffffff;
    // equal code points hash alike in every encoding. Not case-folded.
    virtual int GetHashCode() const = 0;
    // -1, 0 or 1 as this string from from sorts before, with or after the
    // text; code points compare as unsigned values.
    virtual int Compare(const wchar_t* text, StringPos from, int count = -1) const = 0;
    virtual int Compare(const wchar_t* text, int from = 0, int count = -1) const = 0;
    virtual int Compare(const char* text, StringPos from, int count = -1) const = 0;
    virtual int Compare(const char* text, int from = 0, int count = -1) const = 0;
    virtual int Compare(const IString* text, StringPos from, int count = -1) const = 0;
    virtual int Compare(const IString* text, int from = 0, int count = -1) const = 0;
    virtual int CompareNoCase(const wchar_t* text, StringPos from, int count = -1) const = 0;
    virtual int CompareNoCase(const wchar_t* text, int from = 0, int count = -1) const = 0;
    virtual int CompareNoCase(const char* text, StringPos from, int count = -1) const = 0;
    virtual int CompareNoCase(const char* text, int from = 0, int count = -1) const = 0;
    virtual int CompareNoCase(const IString* text, StringPos from, int count = -1) const = 0;
    virtual int CompareNoCase(const IString* text, int from = 0, int count = -1) const = 0;
    // The run-time library's wcscoll of the two texts as terminated UTF-16,
    // so each ends at its first U+0000. The Latin-1 form accepts null (the
    // null string).
    virtual int Collate(const wchar_t* text) const = 0;
    virtual int Collate(const char* text) const = 0;
    virtual int Collate(const IString* text) const = 0;
    // Collate of both sides after ToLower; the pointer forms accept null.
    virtual int CollateNoCase(const wchar_t* text) const = 0;
    virtual int CollateNoCase(const char* text) const = 0;
    virtual int CollateNoCase(const IString* text) const = 0;
    // Compare = 0: with a count only the first count code points matter.
    virtual bool Equals(const wchar_t* text, StringPos from, int count = -1) const = 0;
    virtual bool Equals(const wchar_t* text, int from = 0, int count = -1) const = 0;
    virtual bool Equals(const char* text, StringPos from, int count = -1) const = 0;
    virtual bool Equals(const char* text, int from = 0, int count = -1) const = 0;
    virtual bool Equals(const IString* text, StringPos from, int count = -1) const = 0;
    virtual bool Equals(const IString* text, int from = 0, int count = -1) const = 0;
    virtual bool EqualsNoCase(const wchar_t* text, StringPos from, int count = -1) const = 0;
    virtual bool EqualsNoCase(const wchar_t* text, int from = 0, int count = -1) const = 0;
    virtual bool EqualsNoCase(const char* text, StringPos from, int count = -1) const = 0;
    virtual bool EqualsNoCase(const char* text, int from = 0, int count = -1) const = 0;
    virtual bool EqualsNoCase(const IString* text, StringPos from, int count = -1) const = 0;
    virtual bool EqualsNoCase(const IString* text, int from = 0, int count = -1) const = 0;
    // Whether this string from from begins with the text; true for an empty text.
    virtual bool StartsWith(const wchar_t* text, StringPos from) const = 0;
    virtual bool StartsWith(const wchar_t* text, int from = 0) const = 0;
    virtual bool StartsWith(const char* text, StringPos from) const = 0;
    virtual bool StartsWith(const char* text, int from = 0) const = 0;
    virtual bool StartsWith(const IString* text, StringPos from) const = 0;
    virtual bool StartsWith(const IString* text, int from = 0) const = 0;
    virtual bool StartsWithNoCase(const wchar_t* text, StringPos from) const = 0;
    virtual bool StartsWithNoCase(const wchar_t* text, int from = 0) const = 0;
    virtual bool StartsWithNoCase(const char* text, StringPos from) const = 0;
    virtual bool StartsWithNoCase(const char* text, int from = 0) const = 0;
    virtual bool StartsWithNoCase(const IString* text, StringPos from) const = 0;
    virtual bool StartsWithNoCase(const IString* text, int from = 0) const = 0;
    // Whether this string ends with the text; true for an empty text.
    virtual bool EndsWith(const wchar_t* text) const = 0;
    virtual bool EndsWith(const char* text) const = 0;
    virtual bool EndsWith(const IString* text) const = 0;
    virtual bool EndsWithNoCase(const wchar_t* text) const = 0;
    virtual bool EndsWithNoCase(const char* text) const = 0;
    virtual bool EndsWithNoCase(const IString* text) const = 0;

    // Searches give the position of a match, or the none position when there
    // is none. NoCase forms compare folds. Searches forward start at from;
    // the Last searches take from as the last index at which a match may
    // start (the none position, index -1: anywhere).

    // The first code point equal to the given one.
    virtual StringPos FindChar(unsigned int codePoint, StringPos from) const = 0;
    virtual StringPos FindChar(unsigned int codePoint, int from = 0) const = 0;
    // The first occurrence of the text; an empty text is found at from.
    virtual StringPos Find(const wchar_t* text, StringPos from) const = 0;
    virtual StringPos Find(const wchar_t* text, int from = 0) const = 0;
    virtual StringPos Find(const char* text, StringPos from) const = 0;
    virtual StringPos Find(const char* text, int from = 0) const = 0;
    virtual StringPos Find(const IString* text, StringPos from) const = 0;
    virtual StringPos Find(const IString* text, int from = 0) const = 0;
    virtual StringPos FindCharNoCase(unsigned int codePoint, StringPos from) const = 0;
    virtual StringPos FindCharNoCase(unsigned int codePoint, int from = 0) const = 0;
    virtual StringPos FindNoCase(const wchar_t* text, StringPos from) const = 0;
    virtual StringPos FindNoCase(const wchar_t* text, int from = 0) const = 0;
    virtual StringPos FindNoCase(const char* text, StringPos from) const = 0;
    virtual StringPos FindNoCase(const char* text, int from = 0) const = 0;
    virtual StringPos FindNoCase(const IString* text, StringPos from) const = 0;
    virtual StringPos FindNoCase(const IString* text, int from = 0) const = 0;
    // The first match of any list item (the earlier item wins a tie; an
    // empty item matches at from) or of any code point of a set. which, when
    // given, receives the item's or element's index, or -1.
    virtual StringPos FindAny(const TextList<const wchar_t*>& list, StringPos from, int* which = nullptr) const = 0;
    virtual StringPos FindAny(const TextList<const wchar_t*>& list, int from = 0, int* which = nullptr) const = 0;
    virtual StringPos FindAny(const TextList<const char*>& list, StringPos from, int* which = nullptr) const = 0;
    virtual StringPos FindAny(const TextList<const char*>& list, int from = 0, int* which = nullptr) const = 0;
    virtual StringPos FindAny(const TextList<const IString*>& list, StringPos from, int* which = nullptr) const = 0;
    virtual StringPos FindAny(const TextList<const IString*>& list, int from = 0, int* which = nullptr) const = 0;
    virtual StringPos FindAny(const CharSet<wchar_t>& set, StringPos from, int* which = nullptr) const = 0;
    virtual StringPos FindAny(const CharSet<wchar_t>& set, int from = 0, int* which = nullptr) const = 0;
    virtual StringPos FindAny(const CharSet<char>& set, StringPos from, int* which = nullptr) const = 0;
    virtual StringPos FindAny(const CharSet<char>& set, int from = 0, int* which = nullptr) const = 0;
    virtual StringPos FindAny(const CharSet<unsigned int>& set, StringPos from, int* which = nullptr) const = 0;
    virtual StringPos FindAny(const CharSet<unsigned int>& set, int from = 0, int* which = nullptr) const = 0;
    virtual StringPos FindAnyNoCase(const TextList<const wchar_t*>& list, StringPos from,
                                    int* which = nullptr) const = 0;
    virtual StringPos FindAnyNoCase(const TextList<const wchar_t*>& list, int from = 0,
                                    int* which = nullptr) const = 0;
    virtual StringPos FindAnyNoCase(const TextList<const char*>& list, StringPos from, int* which = nullptr) const = 0;
    virtual StringPos FindAnyNoCase(const TextList<const char*>& list, int from = 0, int* which = nullptr) const = 0;
    virtual StringPos FindAnyNoCase(const TextList<const IString*>& list, StringPos from,
                                    int* which = nullptr) const = 0;
    virtual StringPos FindAnyNoCase(const TextList<const IString*>& list, int from = 0,
                                    int* which = nullptr) const = 0;
    virtual StringPos FindAnyNoCase(const CharSet<wchar_t>& set, StringPos from, int* which = nullptr) const = 0;
    virtual StringPos FindAnyNoCase(const CharSet<wchar_t>& set, int from = 0, int* which = nullptr) const = 0;
    virtual StringPos FindAnyNoCase(const CharSet<char>& set, StringPos from, int* which = nullptr) const = 0;
    virtual StringPos FindAnyNoCase(const CharSet<char>& set, int from = 0, int* which = nullptr) const = 0;
    virtual StringPos FindAnyNoCase(const CharSet<unsigned int>& set, StringPos from, int* which = nullptr) const = 0;
    virtual StringPos FindAnyNoCase(const CharSet<unsigned int>& set, int from = 0, int* which = nullptr) const = 0;
    // The last occurrence of the text; an empty text with from at the none
    // position is found at the end.
    virtual StringPos FindLast(const wchar_t* text, StringPos from) const = 0;
    virtual StringPos FindLast(const wchar_t* text, int from = -1) const = 0;
    virtual StringPos FindLast(const char* text, StringPos from) const = 0;
    virtual StringPos FindLast(const char* text, int from = -1) const = 0;
    virtual StringPos FindLast(const IString* text, StringPos from) const = 0;
    virtual StringPos FindLast(const IString* text, int from = -1) const = 0;
    // The last code point equal to the given one; from at the end also means
    // the whole string.
    virtual StringPos FindLastChar(unsigned int codePoint, StringPos from) const = 0;
    virtual StringPos FindLastChar(unsigned int codePoint, int from = -1) const = 0;
    virtual StringPos FindLastNoCase(const wchar_t* text, StringPos from) const = 0;
    virtual StringPos FindLastNoCase(const wchar_t* text, int from = -1) const = 0;
    virtual StringPos FindLastNoCase(const char* text, StringPos from) const = 0;
    virtual StringPos FindLastNoCase(const char* text, int from = -1) const = 0;
    virtual StringPos FindLastNoCase(const IString* text, StringPos from) const = 0;
    virtual StringPos FindLastNoCase(const IString* text, int from = -1) const = 0;
    virtual StringPos FindLastCharNoCase(unsigned int codePoint, StringPos from) const = 0;
    virtual StringPos FindLastCharNoCase(unsigned int codePoint, int from = -1) const = 0;
    // The last match of any list item (the larger index wins, then the
    // earlier item) or of any code point of a set; which as for FindAny.
    virtual StringPos FindLastAny(const TextList<const wchar_t*>& list, StringPos from,
                                  int* which = nullptr) const = 0;
    virtual StringPos FindLastAny(const TextList<const wchar_t*>& list, int from = -1, int* which = nullptr) const = 0;
    virtual StringPos FindLastAny(const TextList<const char*>& list, StringPos from, int* which = nullptr) const = 0;
    virtual StringPos FindLastAny(const TextList<const char*>& list, int from = -1, int* which = nullptr) const = 0;
    virtual StringPos FindLastAny(const TextList<const IString*>& list, StringPos from,
                                  int* which = nullptr) const = 0;
    virtual StringPos FindLastAny(const TextList<const IString*>& list, int from = -1,
                                  int* which = nullptr) const = 0;
    virtual StringPos FindLastAny(const CharSet<wchar_t>& set, StringPos from, int* which = nullptr) const = 0;
    virtual StringPos FindLastAny(const CharSet<wchar_t>& set, int from = -1, int* which = nullptr) const = 0;
    virtual StringPos FindLastAny(const CharSet<char>& set, StringPos from, int* which = nullptr) const = 0;
    virtual StringPos FindLastAny(const CharSet<char>& set, int from = -1, int* which = nullptr) const = 0;
    virtual StringPos FindLastAny(const CharSet<unsigned int>& set, StringPos from, int* which = nullptr) const = 0;
    virtual StringPos FindLastAny(const CharSet<unsigned int>& set, int from = -1, int* which = nullptr) const = 0;
    virtual StringPos FindLastAnyNoCase(const TextList<const wchar_t*>& list, StringPos from,
                                        int* which = nullptr) const = 0;
    virtual StringPos FindLastAnyNoCase(const TextList<const wchar_t*>& list, int from = -1,
                                        int* which = nullptr) const = 0;
    virtual StringPos FindLastAnyNoCase(const TextList<const char*>& list, StringPos from,
                                        int* which = nullptr) const = 0;
    virtual StringPos FindLastAnyNoCase(const TextList<const char*>& list, int from = -1,
                                        int* which = nullptr) const = 0;
    virtual StringPos FindLastAnyNoCase(const TextList<const IString*>& list, StringPos from,
                                        int* which = nullptr) const = 0;
    virtual StringPos FindLastAnyNoCase(const TextList<const IString*>& list, int from = -1,
                                        int* which = nullptr) const = 0;
    virtual StringPos FindLastAnyNoCase(const CharSet<wchar_t>& set, StringPos from, int* which = nullptr) const = 0;
    virtual StringPos FindLastAnyNoCase(const CharSet<wchar_t>& set, int from = -1, int* which = nullptr) const = 0;
    virtual StringPos FindLastAnyNoCase(const CharSet<char>& set, StringPos from, int* which = nullptr) const = 0;
    virtual StringPos FindLastAnyNoCase(const CharSet<char>& set, int from = -1, int* which = nullptr) const = 0;
    virtual StringPos FindLastAnyNoCase(const CharSet<unsigned int>& set, StringPos from,
                                        int* which = nullptr) const = 0;
    virtual StringPos FindLastAnyNoCase(const CharSet<unsigned int>& set, int from = -1,
                                        int* which = nullptr) const = 0;

    // A slice between two positions or indexes that shares this string's
    // bytes and keeps this string alive; to at the none position (index -1)
    // is the end.
    virtual P<IString> Substring(StringPos from, StringPos to) const = 0;
    virtual P<IString> Substring(int from, int to) const = 0;
    // A new string of this followed by the text. Code points this encoding
    // cannot hold make the result a UTF-8 string.
    virtual P<IString> Append(const wchar_t* text) const = 0;
    virtual P<IString> Append(const char* text) const = 0;
    virtual P<IString> Append(const IString* text) const = 0;
    // A new string of the text followed by this.
    virtual P<IString> Prepend(const wchar_t* text) const = 0;
    virtual P<IString> Prepend(const char* text) const = 0;
    virtual P<IString> Prepend(const IString* text) const = 0;
    // A new string with count code points from a position replaced by the
    // text; count -1 replaces everything to the end.
    virtual P<IString> ReplaceRange(StringPos from, int count, const wchar_t* text) const = 0;
    virtual P<IString> ReplaceRange(int from, int count, const wchar_t* text) const = 0;
    virtual P<IString> ReplaceRange(StringPos from, int count, const char* text) const = 0;
    virtual P<IString> ReplaceRange(int from, int count, const char* text) const = 0;
    virtual P<IString> ReplaceRange(StringPos from, int count, const IString* text) const = 0;
    virtual P<IString> ReplaceRange(int from, int count, const IString* text) const = 0;

    // Tokenizers over a caller-held position: the slice from the position
    // to the next delimiter (or to the end), the position moved past that
    // delimiter, or to the none position after the last token. At the none
    // position the result is null. An empty delimiter (or set, or list item)
    // never matches, so the rest of the string is the last token.
    virtual P<IString> NextToken(StringPos& position, const wchar_t* delimiter) const = 0;
    virtual P<IString> NextToken(StringPos& position, const char* delimiter) const = 0;
    virtual P<IString> NextToken(StringPos& position, const IString* delimiter) const = 0;
    virtual P<IString> NextToken(StringPos& position, unsigned int delimiter) const = 0;
    virtual P<IString> NextTokenNoCase(StringPos& position, const wchar_t* delimiter) const = 0;
    virtual P<IString> NextTokenNoCase(StringPos& position, const char* delimiter) const = 0;
    virtual P<IString> NextTokenNoCase(StringPos& position, const IString* delimiter) const = 0;
    virtual P<IString> NextTokenNoCase(StringPos& position, unsigned int delimiter) const = 0;
    // Delimited by any item of a list or any code point of a set; which
    // receives the delimiter's index, or -1 when none ended the token.
    virtual P<IString> NextTokenAny(StringPos& position, const TextList<const wchar_t*>& list,
                                    int* which = nullptr) const = 0;
    virtual P<IString> NextTokenAny(StringPos& position, const TextList<const char*>& list,
                                    int* which = nullptr) const = 0;
    virtual P<IString> NextTokenAny(StringPos& position, const TextList<const IString*>& list,
                                    int* which = nullptr) const = 0;
    virtual P<IString> NextTokenAny(StringPos& position, const CharSet<wchar_t>& set, int* which = nullptr) const = 0;
    virtual P<IString> NextTokenAny(StringPos& position, const CharSet<char>& set, int* which = nullptr) const = 0;
    virtual P<IString> NextTokenAny(StringPos& position, const CharSet<unsigned int>& set,
                                    int* which = nullptr) const = 0;
    virtual P<IString> NextTokenAnyNoCase(StringPos& position, const TextList<const wchar_t*>& list,
                                          int* which = nullptr) const = 0;
    virtual P<IString> NextTokenAnyNoCase(StringPos& position, const TextList<const char*>& list,
                                          int* which = nullptr) const = 0;
    virtual P<IString> NextTokenAnyNoCase(StringPos& position, const TextList<const IString*>& list,
                                          int* which = nullptr) const = 0;
    virtual P<IString> NextTokenAnyNoCase(StringPos& position, const CharSet<wchar_t>& set,
                                          int* which = nullptr) const = 0;
    virtual P<IString> NextTokenAnyNoCase(StringPos& position, const CharSet<char>& set,
                                          int* which = nullptr) const = 0;
    virtual P<IString> NextTokenAnyNoCase(StringPos& position, const CharSet<unsigned int>& set,
                                          int* which = nullptr) const = 0;
    // Occurrences counted left to right without overlap; an empty text (or
    // list item) is never counted.
    virtual int CountOf(const wchar_t* text) const = 0;
    virtual int CountOf(const char* text) const = 0;
    virtual int CountOf(const IString* text) const = 0;
    virtual int CountOf(unsigned int codePoint) const = 0;
    virtual int CountOfNoCase(const wchar_t* text) const = 0;
    virtual int CountOfNoCase(const char* text) const = 0;
    virtual int CountOfNoCase(const IString* text) const = 0;
    virtual int CountOfNoCase(unsigned int codePoint) const = 0;
    virtual int CountOfAny(const TextList<const wchar_t*>& list) const = 0;
    virtual int CountOfAny(const TextList<const char*>& list) const = 0;
    virtual int CountOfAny(const TextList<const IString*>& list) const = 0;
    virtual int CountOfAny(const CharSet<wchar_t>& set) const = 0;
    virtual int CountOfAny(const CharSet<char>& set) const = 0;
    virtual int CountOfAny(const CharSet<unsigned int>& set) const = 0;
    virtual int CountOfAnyNoCase(const TextList<const wchar_t*>& list) const = 0;
    virtual int CountOfAnyNoCase(const TextList<const char*>& list) const = 0;
    virtual int CountOfAnyNoCase(const TextList<const IString*>& list) const = 0;
    virtual int CountOfAnyNoCase(const CharSet<wchar_t>& set) const = 0;
    virtual int CountOfAnyNoCase(const CharSet<char>& set) const = 0;
    virtual int CountOfAnyNoCase(const CharSet<unsigned int>& set) const = 0;

    // Trimming: the slice without the leading and/or trailing code points
    // equal to the given one (or in the set); an empty Latin-1 string when
    // nothing is left.
    virtual P<IString> Trim(unsigned int codePoint) const = 0;
    virtual P<IString> TrimNoCase(unsigned int codePoint) const = 0;
    virtual P<IString> TrimStart(unsigned int codePoint) const = 0;
    virtual P<IString> TrimStartNoCase(unsigned int codePoint) const = 0;
    virtual P<IString> TrimEnd(unsigned int codePoint) const = 0;
    virtual P<IString> TrimEndNoCase(unsigned int codePoint) const = 0;
    virtual P<IString> TrimAny(const CharSet<wchar_t>& set) const = 0;
    virtual P<IString> TrimAny(const CharSet<char>& set) const = 0;
    virtual P<IString> TrimAny(const CharSet<unsigned int>& set) const = 0;
    virtual P<IString> TrimAnyNoCase(const CharSet<wchar_t>& set) const = 0;
    virtual P<IString> TrimAnyNoCase(const CharSet<char>& set) const = 0;
    virtual P<IString> TrimAnyNoCase(const CharSet<unsigned int>& set) const = 0;
    virtual P<IString> TrimStartAny(const CharSet<wchar_t>& set) const = 0;
    virtual P<IString> TrimStartAny(const CharSet<char>& set) const = 0;
    virtual P<IString> TrimStartAny(const CharSet<unsigned int>& set) const = 0;
    virtual P<IString> TrimStartAnyNoCase(const CharSet<wchar_t>& set) const = 0;
    virtual P<IString> TrimStartAnyNoCase(const CharSet<char>& set) const = 0;
    virtual P<IString> TrimStartAnyNoCase(const CharSet<unsigned int>& set) const = 0;
    virtual P<IString> TrimEndAny(const CharSet<wchar_t>& set) const = 0;
    virtual P<IString> TrimEndAny(const CharSet<char>& set) const = 0;
    virtual P<IString> TrimEndAny(const CharSet<unsigned int>& set) const = 0;
    virtual P<IString> TrimEndAnyNoCase(const CharSet<wchar_t>& set) const = 0;
    virtual P<IString> TrimEndAnyNoCase(const CharSet<char>& set) const = 0;
    virtual P<IString> TrimEndAnyNoCase(const CharSet<unsigned int>& set) const = 0;
    // Every match, left to right without overlap, replaced by the new text;
    // this string itself when nothing matches (an empty old text or list
    // item never does). Code points this encoding cannot hold make the
    // result a UTF-8 string.
    virtual P<IString> Replace(const wchar_t* oldText, const wchar_t* newText) const = 0;
    virtual P<IString> Replace(const char* oldText, const char* newText) const = 0;
    virtual P<IString> Replace(const IString* oldText, const IString* newText) const = 0;
    virtual P<IString> Replace(unsigned int oldCodePoint, unsigned int newCodePoint) const = 0;
    virtual P<IString> ReplaceNoCase(const wchar_t* oldText, const wchar_t* newText) const = 0;
    virtual P<IString> ReplaceNoCase(const char* oldText, const char* newText) const = 0;
    virtual P<IString> ReplaceNoCase(const IString* oldText, const IString* newText) const = 0;
    virtual P<IString> ReplaceNoCase(unsigned int oldCodePoint, unsigned int newCodePoint) const = 0;
    // Every match of a list item (the leftmost, the earlier item on a tie)
    // or of a set's code point replaced.
    virtual P<IString> ReplaceAny(const TextList<const wchar_t*>& list, const wchar_t* replacement) const = 0;
    virtual P<IString> ReplaceAny(const TextList<const char*>& list, const char* replacement) const = 0;
    virtual P<IString> ReplaceAny(const TextList<const IString*>& list, const IString* replacement) const = 0;
    virtual P<IString> ReplaceAny(const CharSet<wchar_t>& set, const IString* replacement) const = 0;
    virtual P<IString> ReplaceAny(const CharSet<char>& set, const IString* replacement) const = 0;
    virtual P<IString> ReplaceAny(const CharSet<unsigned int>& set, const IString* replacement) const = 0;
    virtual P<IString> ReplaceAny(const CharSet<wchar_t>& set, unsigned int replacement) const = 0;
    virtual P<IString> ReplaceAny(const CharSet<char>& set, unsigned int replacement) const = 0;
    virtual P<IString> ReplaceAny(const CharSet<unsigned int>& set, unsigned int replacement) const = 0;
    virtual P<IString> ReplaceAnyNoCase(const TextList<const wchar_t*>& list, const wchar_t* replacement) const = 0;
    virtual P<IString> ReplaceAnyNoCase(const TextList<const char*>& list, const char* replacement) const = 0;
    virtual P<IString> ReplaceAnyNoCase(const TextList<const IString*>& list, const IString* replacement) const = 0;
    virtual P<IString> ReplaceAnyNoCase(const CharSet<wchar_t>& set, const IString* replacement) const = 0;
    virtual P<IString> ReplaceAnyNoCase(const CharSet<char>& set, const IString* replacement) const = 0;
    virtual P<IString> ReplaceAnyNoCase(const CharSet<unsigned int>& set, const IString* replacement) const = 0;
    virtual P<IString> ReplaceAnyNoCase(const CharSet<wchar_t>& set, unsigned int replacement) const = 0;
    virtual P<IString> ReplaceAnyNoCase(const CharSet<char>& set, unsigned int replacement) const = 0;
    virtual P<IString> ReplaceAnyNoCase(const CharSet<unsigned int>& set, unsigned int replacement) const = 0;

    // This string with every code point mapped to lower case (ToLower) or
    // upper case (ToUpper); this string itself when nothing changes. A code
    // point whose mapping this encoding cannot hold stays as it is.
    virtual P<IString> ToLower() const = 0;
    virtual P<IString> ToUpper() const = 0;

    // True only for the shared null strings, which otherwise behave as empty strings.
    virtual bool IsNull() const = 0;
    virtual unsigned int GetEncodingId() const = 0;
    virtual bool HasEncoding(unsigned int id) const = 0;
    virtual P<ICharEncoding> GetEncoding() const = 0;
    // The number of code points.
    virtual int GetLength() const = 0;
    virtual bool IsEmpty() const = 0;
    // Whether the encoding's terminator follows the text bytes.
    virtual bool IsNullTerminated() const = 0;
    // This string when terminated, else a terminated copy.
    virtual P<IString> ToNullTerminated() const = 0;
    virtual const unsigned char* GetData() const = 0;
    virtual int GetByteLength() const = 0;
};

} // namespace vemo
