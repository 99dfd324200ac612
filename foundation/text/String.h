// vemo::String: the value handle through which strings are passed around. It
// is never null: where it would hold no string it holds a null string, so
// its operations need no null test.
#pragma once

#include "foundation/core/SmartPointer.h"
#include "foundation/text/StringInterface.h"

#include <type_traits>

namespace vemo {

// Passed where a string is expected to ask for the null string.
struct NullTag
{
};
inline constexpr NullTag null{};

class String
{
public:
    // The shared empty string.
    String();
    // The null UTF-8 string.
    String(NullTag);
    // Borrows a Latin-1 text, which must outlive the string; null gives the
    // null UTF-8 string.
    String(const char* text);
    // Borrows a UTF-16 text, which must outlive the string; null gives the
    // null UTF-16 string.
    String(const wchar_t* text);
    // Copies a UTF-32 text; null gives the null UTF-32 string.
    String(const unsigned int* text);
    // The same string with a reference of its own; null gives the null UTF-8 string.
    String(IString* string);
    template <class T, class = std::enable_if_t<std::is_convertible<T*, IString*>::value>>
    String(const P<T>& string) : String(static_cast<IString*>(string.Get()))
    {
    }
    // Takes the string over without a new reference.
    template <class T, class = std::enable_if_t<std::is_convertible<T*, IString*>::value>>
    String(P<T>&& string) : m_string(std::move(string))
    {
        EnsureString();
    }
    String(const String& other);
    // The source gets its reference before the old string is released.
    String& operator=(const String& other);
    ~String();

    IString* operator->() const { return m_string.Get(); }
    IString& operator*() const { return *m_string; }
    IString* Get() const { return m_string.Get(); }
    const P<IString>& GetPointer() const { return m_string; }

    // This string followed by the text.
    String Append(const char* text) const;
    String Append(const String& text) const;
    String Append(const wchar_t* text) const;
    // The text followed by this string.
    String Prepend(const char* text) const;
    String Prepend(const wchar_t* text) const;
    String operator+(const char* text) const { return Append(text); }
    String operator+(const String& text) const { return Append(text); }
    String operator+(const wchar_t* text) const { return Append(text); }
    // The handle moves to the new string; other handles to the old one keep it.
    String& operator+=(const String& text);
    String& operator+=(const char* text);
    String& operator+=(const wchar_t* text);

    // The code point at a position, 0 outside the string.
    unsigned int GetChar(StringPos position) const;
    // A slice between two character indexes (to -1: the end) or positions.
    String Substring(int from, int to) const;
    String Substring(StringPos from, StringPos to) const;
    // This string when terminated, else a terminated copy.
    String ToNullTerminated() const;
    // Every occurrence of the first text replaced by the second (exact
    // match); fills placeholders such as "%URI%".
    String Replace(const String& oldText, const String& newText) const;
    String Replace(const char* oldText, const char* newText) const;
    // Whether the text at a position begins with a Latin-1 text.
    bool StartsWith(const char* text, StringPos position) const;
    // The string mapped to lower case; the same string when nothing changes.
    String ToLower() const;

private:
    void EnsureString();

    P<IString> m_string;
};

String operator+(const char* text, const String& string);
String operator+(const wchar_t* text, const String& string);

// Code-point equality and order (IString::Equals and Compare), whatever
// the encodings; a null string equals the empty string.
bool operator==(const String& left, const String& right);
bool operator!=(const String& left, const String& right);
bool operator<(const String& left, const String& right);

// The string in UTF-16 and terminated, for wide operating-system calls; the
// string itself when it already is. Characters UTF-16 cannot hold are left out.
String ToWCharString(const String& string);
// The string in the run-time code page and terminated, for narrow calls and
// error texts; the string itself when it already is. Characters the code page
// lacks are left out.
String ToCPString(const String& string);

// Owning copies: a UTF-16 text of length 16-bit units, a UTF-32 text of count
// units, a Latin-1 text of length characters (-1: up to the terminator). A
// null text gives the null string of that encoding.
String MakeWString(const wchar_t* text, int length = -1);
String MakeUTF32String(const unsigned int* text, int count = -1);
String MakeLatin1String(const char* text, int length = -1);
// Takes over a terminated UTF-16 buffer allocated with malloc and frees it
// with the string.
String AdoptWString(wchar_t* buffer);
// The decimal text of the number.
String IntToString(int value);

} // namespace vemo
