// The one implementation of IString for every encoding: bytes, their byte
// length and code-point count, two flags and the encoding that reads them.
#pragma once

#include "foundation/core/Object.h"
#include "foundation/text/EncodedText.h"
#include "foundation/text/StringInterface.h"
#include "foundation/text/TextRun.h"

#include <vector>

namespace vemo {

// Built in StringReplacing.cpp from a CharSet of any of the three character types plus a no-case
// flag: false in the plain overloads, true in the NoCase ones. Because the set carries that flag
// itself, TrimWith and FindAnyCodePoint take it with no fold flag of their own.
class CCodePointSet;
// The matching rule behind ReplaceWith, NextTokenWith and CountWith. ReplaceWith reaches the text,
// code-point, list and set matchers through this type and only calls Next(run, from). Next gives
// the position of the next match and a length that ReplaceWith steps over with Advance, or a none
// position when no match is left.
class CTextMatcher;

// How a string gets its bytes.
enum StringMode
{
    // A new buffer of the bytes and the encoding's terminator.
    kStringCopy = 0,
    // The caller's buffer, allocated with malloc; the string frees it.
    kStringAdopt = 1,
    // The caller's buffer, which must stay alive and unchanged for the life
    // of the string and of every string that borrows from it.
    kStringBorrow = 2,
};

// Every method but CompareTo is const, and no field is mutable, so these operations never change a
// string once it is built. Text-producing calls return another P<IString>: a new string, a slice
// from Substring, or Self() when ReplaceWith finds nothing. IString is a virtual base, so a class
// that reaches IString by a second path shares a single IString part with CString.
class CString : public CObject, public virtual IString
{
public:
    // byteLength -1: up to the encoding's terminator; charCount -1: counted.
    CString(const void* data, int byteLength, int charCount, bool terminated, const P<ICharEncoding>& encoding,
            int mode);
    // A Latin-1 text; length -1 means terminated.
    CString(const char* text, int length, int mode);
    // The source's code points in another encoding, in a new terminated
    // buffer; code points the encoding cannot hold are left out.
    CString(const IString& source, const P<ICharEncoding>& encoding);
    // A terminated copy of the other's bytes.
    CString(const CString& other);
    // Deleted, so no assignment can swap a string's buffer, ownership flag or encoding for another
    // string's. A copy goes through the copy constructor, which builds its own terminated buffer.
    CString& operator=(const CString&) = delete;
    // What it gives up follows m_ownsBuffer for the bytes and m_countsEncoding for the encoding.
    // By the StringMode and m_encoding comments, a borrowed buffer stays with the caller and a
    // pinned encoding outlives the string.
    ~CString() override;

    // A StringPos holds both the code-point index and the byte offset, so a call given one can
    // start reading at that byte. A call given a bare index must first find the index's byte
    // offset; PositionOf does this without decoding only when the string is plain.
    StringPos GetPosition(int index) const override;
    // The callers in StringReplacing.cpp pass its result through ResolveEnd, so a none result
    // there reads as the end of the string. TrimWith uses a count of 1 to step just past the last
    // code point it keeps.
    StringPos Advance(StringPos position, int count) const override;
    bool CanStepBackward() const override;
    // position is a reference, so the call can move the caller's cursor. By the field comments, a
    // plain string is read one m_plainUnitSize unit per code point, and other encodings get their
    // decoder from m_encodingId without a call. The DecodeSkippingInvalid path sits out of line in
    // GetNextSkipping.
    unsigned int GetNext(StringPos& position) const override;
    // Like GetNext, it takes position by reference, so the caller's cursor can move with each
    // call.
    unsigned int GetPrevious(StringPos& position) const override;
    unsigned int GetCharAt(int index) const override;
    unsigned int GetCharAt(StringPos position) const override;
    unsigned int GetChar(int index) const override;
    unsigned int GetChar(StringPos position) const override;

    int GetHashCode() const override;
    // The wchar_t*, char* and IString* forms of each comparison differ only in how the text
    // arrives. RunOf turns any of the three into a TextRun, the one form taken by the private
    // CompareWith, EqualsWith, StartsWithText and EndsWithText.
    int Compare(const wchar_t* text, StringPos from, int count) const override;
    // The int forms take a code-point index where the StringPos forms take a position; see the
    // position note on GetPosition for the cost of a bare index.
    int Compare(const wchar_t* text, int from, int count) const override;
    int Compare(const char* text, StringPos from, int count) const override;
    int Compare(const char* text, int from, int count) const override;
    int Compare(const IString* text, StringPos from, int count) const override;
    int Compare(const IString* text, int from, int count) const override;
    int CompareNoCase(const wchar_t* text, StringPos from, int count) const override;
    int CompareNoCase(const wchar_t* text, int from, int count) const override;
    int CompareNoCase(const char* text, StringPos from, int count) const override;
    int CompareNoCase(const char* text, int from, int count) const override;
    int CompareNoCase(const IString* text, StringPos from, int count) const override;
    int CompareNoCase(const IString* text, int from, int count) const override;
    // Collation takes the whole text, with no position or count, unlike Compare.
    int Collate(const wchar_t* text) const override;
    int Collate(const char* text) const override;
    int Collate(const IString* text) const override;
    int CollateNoCase(const wchar_t* text) const override;
    int CollateNoCase(const char* text) const override;
    int CollateNoCase(const IString* text) const override;
    bool Equals(const wchar_t* text, StringPos from, int count) const override;
    bool Equals(const wchar_t* text, int from, int count) const override;
    bool Equals(const char* text, StringPos from, int count) const override;
    bool Equals(const char* text, int from, int count) const override;
    bool Equals(const IString* text, StringPos from, int count) const override;
    bool Equals(const IString* text, int from, int count) const override;
    bool EqualsNoCase(const wchar_t* text, StringPos from, int count) const override;
    bool EqualsNoCase(const wchar_t* text, int from, int count) const override;
    bool EqualsNoCase(const char* text, StringPos from, int count) const override;
    bool EqualsNoCase(const char* text, int from, int count) const override;
    bool EqualsNoCase(const IString* text, StringPos from, int count) const override;
    bool EqualsNoCase(const IString* text, int from, int count) const override;
    bool StartsWith(const wchar_t* text, StringPos from) const override;
    bool StartsWith(const wchar_t* text, int from) const override;
    bool StartsWith(const char* text, StringPos from) const override;
    bool StartsWith(const char* text, int from) const override;
    bool StartsWith(const IString* text, StringPos from) const override;
    bool StartsWith(const IString* text, int from) const override;
    bool StartsWithNoCase(const wchar_t* text, StringPos from) const override;
    bool StartsWithNoCase(const wchar_t* text, int from) const override;
    bool StartsWithNoCase(const char* text, StringPos from) const override;
    bool StartsWithNoCase(const char* text, int from) const override;
    bool StartsWithNoCase(const IString* text, StringPos from) const override;
    bool StartsWithNoCase(const IString* text, int from) const override;
    // These take no position: EndsWithText receives only the text and the fold flag.
    bool EndsWith(const wchar_t* text) const override;
    bool EndsWith(const char* text) const override;
    bool EndsWith(const IString* text) const override;
    bool EndsWithNoCase(const wchar_t* text) const override;
    bool EndsWithNoCase(const char* text) const override;
    bool EndsWithNoCase(const IString* text) const override;

    // Each search returns a StringPos, the none position {-1, -1} when nothing is found. As a
    // from, the none position means the end of the string; TrimWith starts its backward scan with
    // FindLastNotInSet this way.
    StringPos FindChar(unsigned int codePoint, StringPos from) const override;
    StringPos FindChar(unsigned int codePoint, int from) const override;
    StringPos Find(const wchar_t* text, StringPos from) const override;
    StringPos Find(const wchar_t* text, int from) const override;
    StringPos Find(const char* text, StringPos from) const override;
    StringPos Find(const char* text, int from) const override;
    StringPos Find(const IString* text, StringPos from) const override;
    StringPos Find(const IString* text, int from) const override;
    StringPos FindCharNoCase(unsigned int codePoint, StringPos from) const override;
    StringPos FindCharNoCase(unsigned int codePoint, int from) const override;
    StringPos FindNoCase(const wchar_t* text, StringPos from) const override;
    StringPos FindNoCase(const wchar_t* text, int from) const override;
    StringPos FindNoCase(const char* text, StringPos from) const override;
    StringPos FindNoCase(const char* text, int from) const override;
    StringPos FindNoCase(const IString* text, StringPos from) const override;
    StringPos FindNoCase(const IString* text, int from) const override;
    // which is an out pointer, written through by the search. The private FindAnyItem and
    // FindAnyCodePoint also take a which pointer along with a flag for the search direction.
    StringPos FindAny(const TextList<const wchar_t*>& list, StringPos from, int* which) const override;
    StringPos FindAny(const TextList<const wchar_t*>& list, int from, int* which) const override;
    StringPos FindAny(const TextList<const char*>& list, StringPos from, int* which) const override;
    StringPos FindAny(const TextList<const char*>& list, int from, int* which) const override;
    StringPos FindAny(const TextList<const IString*>& list, StringPos from, int* which) const override;
    StringPos FindAny(const TextList<const IString*>& list, int from, int* which) const override;
    StringPos FindAny(const CharSet<wchar_t>& set, StringPos from, int* which) const override;
    StringPos FindAny(const CharSet<wchar_t>& set, int from, int* which) const override;
    StringPos FindAny(const CharSet<char>& set, StringPos from, int* which) const override;
    StringPos FindAny(const CharSet<char>& set, int from, int* which) const override;
    StringPos FindAny(const CharSet<unsigned int>& set, StringPos from, int* which) const override;
    StringPos FindAny(const CharSet<unsigned int>& set, int from, int* which) const override;
    StringPos FindAnyNoCase(const TextList<const wchar_t*>& list, StringPos from, int* which) const override;
    StringPos FindAnyNoCase(const TextList<const wchar_t*>& list, int from, int* which) const override;
    StringPos FindAnyNoCase(const TextList<const char*>& list, StringPos from, int* which) const override;
    StringPos FindAnyNoCase(const TextList<const char*>& list, int from, int* which) const override;
    StringPos FindAnyNoCase(const TextList<const IString*>& list, StringPos from, int* which) const override;
    StringPos FindAnyNoCase(const TextList<const IString*>& list, int from, int* which) const override;
    StringPos FindAnyNoCase(const CharSet<wchar_t>& set, StringPos from, int* which) const override;
    StringPos FindAnyNoCase(const CharSet<wchar_t>& set, int from, int* which) const override;
    StringPos FindAnyNoCase(const CharSet<char>& set, StringPos from, int* which) const override;
    StringPos FindAnyNoCase(const CharSet<char>& set, int from, int* which) const override;
    StringPos FindAnyNoCase(const CharSet<unsigned int>& set, StringPos from, int* which) const override;
    StringPos FindAnyNoCase(const CharSet<unsigned int>& set, int from, int* which) const override;
    // The backward searches take the same from forms as the forward ones. A none from stands for
    // the end of the string, where a backward scan naturally starts.
    StringPos FindLast(const wchar_t* text, StringPos from) const override;
    StringPos FindLast(const wchar_t* text, int from) const override;
    StringPos FindLast(const char* text, StringPos from) const override;
    StringPos FindLast(const char* text, int from) const override;
    StringPos FindLast(const IString* text, StringPos from) const override;
    StringPos FindLast(const IString* text, int from) const override;
    StringPos FindLastChar(unsigned int codePoint, StringPos from) const override;
    StringPos FindLastChar(unsigned int codePoint, int from) const override;
    StringPos FindLastNoCase(const wchar_t* text, StringPos from) const override;
    StringPos FindLastNoCase(const wchar_t* text, int from) const override;
    StringPos FindLastNoCase(const char* text, StringPos from) const override;
    StringPos FindLastNoCase(const char* text, int from) const override;
    StringPos FindLastNoCase(const IString* text, StringPos from) const override;
    StringPos FindLastNoCase(const IString* text, int from) const override;
    StringPos FindLastCharNoCase(unsigned int codePoint, StringPos from) const override;
    StringPos FindLastCharNoCase(unsigned int codePoint, int from) const override;
    StringPos FindLastAny(const TextList<const wchar_t*>& list, StringPos from, int* which) const override;
    StringPos FindLastAny(const TextList<const wchar_t*>& list, int from, int* which) const override;
    StringPos FindLastAny(const TextList<const char*>& list, StringPos from, int* which) const override;
    StringPos FindLastAny(const TextList<const char*>& list, int from, int* which) const override;
    StringPos FindLastAny(const TextList<const IString*>& list, StringPos from, int* which) const override;
    StringPos FindLastAny(const TextList<const IString*>& list, int from, int* which) const override;
    StringPos FindLastAny(const CharSet<wchar_t>& set, StringPos from, int* which) const override;
    StringPos FindLastAny(const CharSet<wchar_t>& set, int from, int* which) const override;
    StringPos FindLastAny(const CharSet<char>& set, StringPos from, int* which) const override;
    StringPos FindLastAny(const CharSet<char>& set, int from, int* which) const override;
    StringPos FindLastAny(const CharSet<unsigned int>& set, StringPos from, int* which) const override;
    StringPos FindLastAny(const CharSet<unsigned int>& set, int from, int* which) const override;
    StringPos FindLastAnyNoCase(const TextList<const wchar_t*>& list, StringPos from, int* which) const override;
    StringPos FindLastAnyNoCase(const TextList<const wchar_t*>& list, int from, int* which) const override;
    StringPos FindLastAnyNoCase(const TextList<const char*>& list, StringPos from, int* which) const override;
    StringPos FindLastAnyNoCase(const TextList<const char*>& list, int from, int* which) const override;
    StringPos FindLastAnyNoCase(const TextList<const IString*>& list, StringPos from, int* which) const override;
    StringPos FindLastAnyNoCase(const TextList<const IString*>& list, int from, int* which) const override;
    StringPos FindLastAnyNoCase(const CharSet<wchar_t>& set, StringPos from, int* which) const override;
    StringPos FindLastAnyNoCase(const CharSet<wchar_t>& set, int from, int* which) const override;
    StringPos FindLastAnyNoCase(const CharSet<char>& set, StringPos from, int* which) const override;
    StringPos FindLastAnyNoCase(const CharSet<char>& set, int from, int* which) const override;
    StringPos FindLastAnyNoCase(const CharSet<unsigned int>& set, StringPos from, int* which) const override;
    StringPos FindLastAnyNoCase(const CharSet<unsigned int>& set, int from, int* which) const override;

    // Trimming never builds new text: TrimWith ends in this call. When the end is kept, TrimWith
    // passes the none position as to, meaning through the end of the string.
    P<IString> Substring(StringPos from, StringPos to) const override;
    P<IString> Substring(int from, int to) const override;
    // Append and Prepend take the same three text forms as the comparisons. Each returns a new
    // P<IString> and leaves this string as it is.
    P<IString> Append(const wchar_t* text) const override;
    P<IString> Append(const char* text) const override;
    P<IString> Append(const IString* text) const override;
    P<IString> Prepend(const wchar_t* text) const override;
    P<IString> Prepend(const char* text) const override;
    P<IString> Prepend(const IString* text) const override;
    // count counts code points from from. The private ReplaceRangeWith, which takes the same from
    // and count, reads -1 as through the end.
    P<IString> ReplaceRange(StringPos from, int count, const wchar_t* text) const override;
    P<IString> ReplaceRange(int from, int count, const wchar_t* text) const override;
    P<IString> ReplaceRange(StringPos from, int count, const char* text) const override;
    P<IString> ReplaceRange(int from, int count, const char* text) const override;
    P<IString> ReplaceRange(StringPos from, int count, const IString* text) const override;
    P<IString> ReplaceRange(int from, int count, const IString* text) const override;

    // position is passed by reference, so each call can move the caller's cursor on to where the
    // next token search begins.
    P<IString> NextToken(StringPos& position, const wchar_t* delimiter) const override;
    P<IString> NextToken(StringPos& position, const char* delimiter) const override;
    P<IString> NextToken(StringPos& position, const IString* delimiter) const override;
    P<IString> NextToken(StringPos& position, unsigned int delimiter) const override;
    P<IString> NextTokenNoCase(StringPos& position, const wchar_t* delimiter) const override;
    P<IString> NextTokenNoCase(StringPos& position, const char* delimiter) const override;
    P<IString> NextTokenNoCase(StringPos& position, const IString* delimiter) const override;
    P<IString> NextTokenNoCase(StringPos& position, unsigned int delimiter) const override;
    P<IString> NextTokenAny(StringPos& position, const TextList<const wchar_t*>& list, int* which) const override;
    P<IString> NextTokenAny(StringPos& position, const TextList<const char*>& list, int* which) const override;
    P<IString> NextTokenAny(StringPos& position, const TextList<const IString*>& list, int* which) const override;
    P<IString> NextTokenAny(StringPos& position, const CharSet<wchar_t>& set, int* which) const override;
    P<IString> NextTokenAny(StringPos& position, const CharSet<char>& set, int* which) const override;
    P<IString> NextTokenAny(StringPos& position, const CharSet<unsigned int>& set, int* which) const override;
    P<IString> NextTokenAnyNoCase(StringPos& position, const TextList<const wchar_t*>& list, int* which) const override;
    P<IString> NextTokenAnyNoCase(StringPos& position, const TextList<const char*>& list, int* which) const override;
    P<IString> NextTokenAnyNoCase(StringPos& position, const TextList<const IString*>& list, int* which) const override;
    P<IString> NextTokenAnyNoCase(StringPos& position, const CharSet<wchar_t>& set, int* which) const override;
    P<IString> NextTokenAnyNoCase(StringPos& position, const CharSet<char>& set, int* which) const override;
    P<IString> NextTokenAnyNoCase(StringPos& position, const CharSet<unsigned int>& set, int* which) const override;
    // The text forms can count through CountWith and a CTextMatcher. The single code-point forms
    // match CountOfCodePoint, which takes the code point and a fold flag directly.
    int CountOf(const wchar_t* text) const override;
    int CountOf(const char* text) const override;
    int CountOf(const IString* text) const override;
    int CountOf(unsigned int codePoint) const override;
    int CountOfNoCase(const wchar_t* text) const override;
    int CountOfNoCase(const char* text) const override;
    int CountOfNoCase(const IString* text) const override;
    int CountOfNoCase(unsigned int codePoint) const override;
    int CountOfAny(const TextList<const wchar_t*>& list) const override;
    int CountOfAny(const TextList<const char*>& list) const override;
    int CountOfAny(const TextList<const IString*>& list) const override;
    int CountOfAny(const CharSet<wchar_t>& set) const override;
    int CountOfAny(const CharSet<char>& set) const override;
    int CountOfAny(const CharSet<unsigned int>& set) const override;
    int CountOfAnyNoCase(const TextList<const wchar_t*>& list) const override;
    int CountOfAnyNoCase(const TextList<const char*>& list) const override;
    int CountOfAnyNoCase(const TextList<const IString*>& list) const override;
    int CountOfAnyNoCase(const CharSet<wchar_t>& set) const override;
    int CountOfAnyNoCase(const CharSet<char>& set) const override;
    int CountOfAnyNoCase(const CharSet<unsigned int>& set) const override;

    // Each trim, in StringReplacing.cpp, wraps its argument in a CCodePointSet with the no-case
    // flag and calls TrimWith with the ends it cuts. A single code point becomes a one-element
    // set.
    P<IString> Trim(unsigned int codePoint) const override;
    P<IString> TrimNoCase(unsigned int codePoint) const override;
    P<IString> TrimStart(unsigned int codePoint) const override;
    P<IString> TrimStartNoCase(unsigned int codePoint) const override;
    P<IString> TrimEnd(unsigned int codePoint) const override;
    P<IString> TrimEndNoCase(unsigned int codePoint) const override;
    P<IString> TrimAny(const CharSet<wchar_t>& set) const override;
    P<IString> TrimAny(const CharSet<char>& set) const override;
    P<IString> TrimAny(const CharSet<unsigned int>& set) const override;
    P<IString> TrimAnyNoCase(const CharSet<wchar_t>& set) const override;
    P<IString> TrimAnyNoCase(const CharSet<char>& set) const override;
    P<IString> TrimAnyNoCase(const CharSet<unsigned int>& set) const override;
    P<IString> TrimStartAny(const CharSet<wchar_t>& set) const override;
    P<IString> TrimStartAny(const CharSet<char>& set) const override;
    P<IString> TrimStartAny(const CharSet<unsigned int>& set) const override;
    P<IString> TrimStartAnyNoCase(const CharSet<wchar_t>& set) const override;
    P<IString> TrimStartAnyNoCase(const CharSet<char>& set) const override;
    P<IString> TrimStartAnyNoCase(const CharSet<unsigned int>& set) const override;
    P<IString> TrimEndAny(const CharSet<wchar_t>& set) const override;
    P<IString> TrimEndAny(const CharSet<char>& set) const override;
    P<IString> TrimEndAny(const CharSet<unsigned int>& set) const override;
    P<IString> TrimEndAnyNoCase(const CharSet<wchar_t>& set) const override;
    P<IString> TrimEndAnyNoCase(const CharSet<char>& set) const override;
    P<IString> TrimEndAnyNoCase(const CharSet<unsigned int>& set) const override;
    // Each replace in StringReplacing.cpp builds a matcher for the old text, code point, list or
    // set. It passes that matcher, with the replacement as a TextRun, to ReplaceWith; a code-point
    // replacement becomes a run through TextRun::OfCodePoint.
    P<IString> Replace(const wchar_t* oldText, const wchar_t* newText) const override;
    P<IString> Replace(const char* oldText, const char* newText) const override;
    P<IString> Replace(const IString* oldText, const IString* newText) const override;
    P<IString> Replace(unsigned int oldCodePoint, unsigned int newCodePoint) const override;
    P<IString> ReplaceNoCase(const wchar_t* oldText, const wchar_t* newText) const override;
    P<IString> ReplaceNoCase(const char* oldText, const char* newText) const override;
    P<IString> ReplaceNoCase(const IString* oldText, const IString* newText) const override;
    P<IString> ReplaceNoCase(unsigned int oldCodePoint, unsigned int newCodePoint) const override;
    P<IString> ReplaceAny(const TextList<const wchar_t*>& list, const wchar_t* replacement) const override;
    P<IString> ReplaceAny(const TextList<const char*>& list, const char* replacement) const override;
    P<IString> ReplaceAny(const TextList<const IString*>& list, const IString* replacement) const override;
    P<IString> ReplaceAny(const CharSet<wchar_t>& set, const IString* replacement) const override;
    P<IString> ReplaceAny(const CharSet<char>& set, const IString* replacement) const override;
    P<IString> ReplaceAny(const CharSet<unsigned int>& set, const IString* replacement) const override;
    P<IString> ReplaceAny(const CharSet<wchar_t>& set, unsigned int replacement) const override;
    P<IString> ReplaceAny(const CharSet<char>& set, unsigned int replacement) const override;
    P<IString> ReplaceAny(const CharSet<unsigned int>& set, unsigned int replacement) const override;
    P<IString> ReplaceAnyNoCase(const TextList<const wchar_t*>& list, const wchar_t* replacement) const override;
    P<IString> ReplaceAnyNoCase(const TextList<const char*>& list, const char* replacement) const override;
    P<IString> ReplaceAnyNoCase(const TextList<const IString*>& list, const IString* replacement) const override;
    P<IString> ReplaceAnyNoCase(const CharSet<wchar_t>& set, const IString* replacement) const override;
    P<IString> ReplaceAnyNoCase(const CharSet<char>& set, const IString* replacement) const override;
    P<IString> ReplaceAnyNoCase(const CharSet<unsigned int>& set, const IString* replacement) const override;
    P<IString> ReplaceAnyNoCase(const CharSet<wchar_t>& set, unsigned int replacement) const override;
    P<IString> ReplaceAnyNoCase(const CharSet<char>& set, unsigned int replacement) const override;
    P<IString> ReplaceAnyNoCase(const CharSet<unsigned int>& set, unsigned int replacement) const override;

    // Both return a new P<IString>. The private MapCase takes a single flag, upper, for the
    // direction of the mapping.
    P<IString> ToLower() const override;
    P<IString> ToUpper() const override;

    bool IsNull() const override;
    // The same id is kept in m_encodingId so that stepping can pick its decoder without asking the
    // encoding.
    unsigned int GetEncodingId() const override;
    bool HasEncoding(unsigned int id) const override;
    P<ICharEncoding> GetEncoding() const override;
    int GetLength() const override;
    bool IsEmpty() const override;
    bool IsNullTerminated() const override;
    // The bytes of a string need not be followed by a terminator. m_terminated records whether
    // they are, and strings built by ReplaceWith always are.
    P<IString> ToNullTerminated() const override;
    const unsigned char* GetData() const override;
    // This can count a trailing partial code unit. WholeUnitsEnd gives the end of the whole units,
    // and new strings copy only up to it.
    int GetByteLength() const override;

    // Strings compare by Compare; other objects by the order of their
    // classes (never 0). A null object sorts before every string.
    int CompareTo(IBase* other) override;

protected:
    // A Latin-1 text of length characters; terminated tells whether a 0
    // byte follows them.
    CString(const char* text, int length, bool terminated, int mode);

    // The none position as the end {length, byteLength}.
    StringPos ResolveEnd(StringPos position) const;
    // This string's own text, for cursors.
    EncodedText OwnText() const;
    // This string's own text, for comparisons and searches.
    TextRun OwnRun() const;
    // The position of an index (none for -1), without decoding when the
    // string is plain.
    StringPos PositionOf(int index) const;
    // The position n code points before the end, decoding only those.
    StringPos PositionFromEnd(int n) const;
    // Whether the code point can be written into this string: the encoding
    // has a size for it, and a Latin-1 string holds it unchanged.
    bool CanHold(unsigned int codePoint) const;

private:
    // Where the constructors' arguments meet. mode is a StringMode value passed as an int, as
    // every constructor takes it, and the encoding arrives as a reference rather than a P.
    void Init(const void* data, int byteLength, int charCount, bool terminated, ICharEncoding& encoding, int mode);
    // Init for a Latin-1 text of length bytes.
    void InitLatin1(const char* text, int length, bool terminated, int mode);
    // count and prefix narrow what is compared, and fold selects a case-folded comparison. The
    // text comes as a const reference here, where the other comparison helpers take a TextRun by
    // value.
    int CompareWith(const TextRun& text, StringPos from, int count, bool prefix, bool fold) const;
    bool EqualsWith(TextRun text, StringPos from, int count, bool fold) const;
    bool StartsWithText(TextRun text, StringPos from, bool fold) const;
    bool EndsWithText(TextRun text, bool fold) const;
    // One helper for both case directions: upper chooses between ToUpper and ToLower mapping.
    P<IString> MapCase(bool upper) const;
    // last selects a backward search, so one helper can serve both the FindAny and the FindLastAny
    // families. The items come as TextRun values, however the caller's list held them.
    StringPos FindAnyItem(const std::vector<TextRun>& items, StringPos from, bool fold, bool last,
                          int* which) const;
    // Has no fold flag: a CCodePointSet is built with its own no-case flag, as the Trim and
    // ReplaceAny overloads show.
    StringPos FindAnyCodePoint(const CCodePointSet& set, StringPos from, bool last, int* which) const;
    // Shares the CTextMatcher type with CountWith and ReplaceWith, so one matcher object serves
    // tokenizing, counting and replacing alike.
    P<IString> NextTokenWith(StringPos& position, const CTextMatcher& matcher, int* which) const;
    int CountWith(const CTextMatcher& matcher) const;
    int CountOfCodePoint(unsigned int codePoint, bool fold) const;
    // atStart and atEnd choose which ends are cut. With both false, start stays at the beginning
    // and end at the none position, so the result is Substring over the whole string.
    P<IString> TrimWith(const CCodePointSet& set, bool atStart, bool atEnd) const;
    // The single path for every Replace, ReplaceNoCase, ReplaceAny and ReplaceAnyNoCase overload
    // in StringReplacing.cpp.
    P<IString> ReplaceWith(const CTextMatcher& matcher, const TextRun& replacement) const;

    // The bytes and code points that inserting a text takes in this string;
    // fits is false when a code point sends the operation to a UTF-8 copy.
    struct Insertion
    {
        // The encoded size of one copy of the text in this string's encoding. ReplaceWith adds it
        // once per match to the new byte length.
        int bytes;
        // The code points of one copy, added once per match to the new string's count.
        int chars;
        // ReplaceWith reads it before any buffer is allocated, so a false value costs only the
        // measuring.
        bool fits;
    };
    // Measured once per ReplaceWith call and reused for every match, since each match gets the
    // same text.
    Insertion MeasureInsertion(const EncodedText& text) const;
    // The insertion of a plain text whose every unit this string holds as a
    // unit of the same value; false, insertion unchanged, for any other text.
    bool MeasurePlainInsertion(const TextRun& text, Insertion& insertion) const;
    // Writes such a text's units, converted to this string's unit size.
    void WritePlainInsertion(const TextRun& text, unsigned char* out) const;
    // The text in place of count code points from from (-1: to the end): the
    // plain copy where MeasurePlainInsertion allows it, else code point by
    // code point, through a UTF-8 copy of this string when a code point does
    // not fit.
    P<IString> ReplaceRangeWith(StringPos from, int count, const TextRun& text) const;
    P<IString> ReplaceRangeWith(StringPos from, int count, const EncodedText& text) const;
    // The new string for a measured insertion, written from the plain text
    // when one is given, else from the encoded text.
    P<IString> BuildReplacement(StringPos from, int count, const Insertion& insertion, const TextRun* plainText,
                                const EncodedText* text) const;
    // The end of the last whole code unit: a trailing partial unit is no
    // character and is not copied into new strings.
    int WholeUnitsEnd() const;
    // Encodes the text's code points that this string can hold at index;
    // the index after them.
    int WriteInsertion(const EncodedText& text, unsigned char* buffer, int end, int index) const;
    // ReplaceWith returns it when no match is found, so an unchanged result skips building any
    // buffer.
    P<IString> Self() const;
    // GetNext through the encoding's DecodeSkippingInvalid; kept out of line
    // so that GetNext's common cases need no stack frame.
    __attribute__((noinline)) unsigned int GetNextSkipping(StringPos& position) const;
    // The encoding's DecodeSkippingInvalid over this string's bytes, inline
    // for the encodings whose rules are known.
    int DecodeSkippingInvalidAt(unsigned int& codePoint, int offset) const;

    // Owned or borrowed as m_ownsBuffer says. ReplaceWith copies byte ranges out of it between the
    // matches' byte offsets.
    const unsigned char* m_data;
    // Counts the text's bytes without any terminator. ReplaceWith writes its terminator after
    // byteLength bytes and passes byteLength to the constructor, for example 7 for "a::b::c" in
    // UTF-8.
    int m_byteLength;
    // Whether a terminator follows the bytes. ReplaceWith passes true because it encodes code
    // point 0 itself before the buffer is adopted.
    bool m_terminated;
    // Whether this string frees m_data. By the StringMode comments, an adopted buffer is freed by
    // the string and a borrowed one stays the caller's.
    bool m_ownsBuffer;
    // Counted unless it is a pinned built-in encoding (PinnedEncodings.h),
    // which outlives every string.
    ICharEncoding* m_encoding = nullptr;
    // Records which case of the m_encoding comment applies, so the encoding is released only when
    // this string counted it.
    bool m_countsEncoding = false;
    // Holds the real count even when a constructor was given -1. ReplaceWith derives the new count
    // from it as m_charCount + matches × chars − matched code points.
    int m_charCount;
    // The encoding's id, so that stepping picks its decoder without a call.
    unsigned int m_encodingId = 0;
    // PlainUnitSize of the string's text: stepping through a plain string
    // reads one unit per code point.
    int m_plainUnitSize = 0;
};

} // namespace vemo
