// The one implementation of IString for every encoding: bytes, their byte
// length and code-point count, two flags and the encoding that reads them.
#pragma once

#include "foundation/core/Object.h"
#include "foundation/text/EncodedText.h"
#include "foundation/text/StringInterface.h"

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

protected:
    // The none position as the end {length, byteLength}.
    StringPos ResolveEnd(StringPos position) const;
    // This string's own text, for cursors.
    EncodedText OwnText() const;

private:
    void Init(const void* data, int byteLength, int charCount, bool terminated, const P<ICharEncoding>& encoding,
              int mode);
    P<IString> ReplaceRangeWith(StringPos from, int count, const EncodedText& text) const;
    P<IString> Self() const;

    const unsigned char* m_data;
    int m_byteLength;
    bool m_terminated;
    bool m_ownsBuffer;
    P<ICharEncoding> m_encoding;
    int m_charCount;
};

} // namespace vemo
