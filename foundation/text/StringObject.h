// The one implementation of IString for every encoding: bytes, their byte
// length and code-point count, two flags and the encoding that reads them.
#pragma once

#include "foundation/core/Object.h"
#include "foundation/text/EncodedText.h"
#include "foundation/text/StringInterface.h"
#include "foundation/text/TextRun.h"

namespace vemo {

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
    CString& operator=(const CString&) = delete;
    ~CString() override;

    StringPos GetPosition(int index) const override;
    StringPos Advance(StringPos position, int count) const override;
    bool CanStepBackward() const override;
    unsigned int GetNext(StringPos& position) const override;
    unsigned int GetPrevious(StringPos& position) const override;
    unsigned int GetCharAt(int index) const override;
    unsigned int GetCharAt(StringPos position) const override;
    unsigned int GetChar(int index) const override;
    unsigned int GetChar(StringPos position) const override;

    int GetHashCode() const override;
    int Compare(const wchar_t* text, StringPos from, int count) const override;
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
    bool EndsWith(const wchar_t* text) const override;
    bool EndsWith(const char* text) const override;
    bool EndsWith(const IString* text) const override;
    bool EndsWithNoCase(const wchar_t* text) const override;
    bool EndsWithNoCase(const char* text) const override;
    bool EndsWithNoCase(const IString* text) const override;

    P<IString> Substring(StringPos from, StringPos to) const override;
    P<IString> Substring(int from, int to) const override;
    P<IString> Append(const wchar_t* text) const override;
    P<IString> Append(const char* text) const override;
    P<IString> Append(const IString* text) const override;
    P<IString> Prepend(const wchar_t* text) const override;
    P<IString> Prepend(const char* text) const override;
    P<IString> Prepend(const IString* text) const override;
    P<IString> ReplaceRange(StringPos from, int count, const wchar_t* text) const override;
    P<IString> ReplaceRange(int from, int count, const wchar_t* text) const override;
    P<IString> ReplaceRange(StringPos from, int count, const char* text) const override;
    P<IString> ReplaceRange(int from, int count, const char* text) const override;
    P<IString> ReplaceRange(StringPos from, int count, const IString* text) const override;
    P<IString> ReplaceRange(int from, int count, const IString* text) const override;

    P<IString> ToLower() const override;
    P<IString> ToUpper() const override;

    bool IsNull() const override;
    unsigned int GetEncodingId() const override;
    bool HasEncoding(unsigned int id) const override;
    P<ICharEncoding> GetEncoding() const override;
    int GetLength() const override;
    bool IsEmpty() const override;
    bool IsNullTerminated() const override;
    P<IString> ToNullTerminated() const override;
    const unsigned char* GetData() const override;
    int GetByteLength() const override;

    // Strings compare by Compare; other objects by the order of their
    // classes (never 0). A null object sorts before every string.
    int CompareTo(IBase* other) override;

protected:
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
    void Init(const void* data, int byteLength, int charCount, bool terminated, const P<ICharEncoding>& encoding,
              int mode);
    P<IString> ReplaceRangeWith(StringPos from, int count, const EncodedText& text) const;
    int CompareWith(const TextRun& text, StringPos from, int count, bool prefix, bool fold) const;
    bool EqualsWith(TextRun text, StringPos from, int count, bool fold) const;
    bool StartsWithText(TextRun text, StringPos from, bool fold) const;
    bool EndsWithText(TextRun text, bool fold) const;
    P<IString> MapCase(bool upper) const;
    P<IString> Self() const;

    const unsigned char* m_data;
    int m_byteLength;
    bool m_terminated;
    bool m_ownsBuffer;
    P<ICharEncoding> m_encoding;
    int m_charCount;
};

} // namespace vemo
