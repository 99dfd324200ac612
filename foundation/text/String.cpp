/*
 * Wraps a P<IString> and forwards each operation to the string object it holds, wrapping any
 * IString that object returns in a new String. Copying and assignment share that one object rather
 * than its text. No operation here changes the object: Append, Replace and the rest return new
 * handles, and += rebinds this handle to the result. Constructors that take a pointer replace null
 * with a null string of the matching encoding.
 */
#include "foundation/text/String.h"

#include "foundation/text/NullString.h"

namespace vemo {

String::String() : m_string(GetEmptyString())
{
}

// Selects GetNullString, where the default constructor selects GetEmptyString.
String::String(NullTag) : m_string(GetNullString())
{
}

String::String(const char* text)
{
    // A null char pointer yields the UTF-8 null string, while non-null text becomes Latin-1; a
    // length of -1 measures up to the terminator.
    if (text == nullptr)
        m_string = GetNullString();
    else
        m_string = NewObject<CLatin1String>(text, -1, kStringBorrow);
}

String::String(const wchar_t* text)
{
    if (text == nullptr)
        m_string = GetNullWString();
    else
        m_string = NewObject<CWCharString>(text, -1, -1, kStringBorrow);
}

// Passes kStringCopy where the char and wchar_t constructors pass kStringBorrow.
String::String(const unsigned int* text)
{
    if (text == nullptr)
        m_string = GetNullUTF32String();
    else
        m_string = NewObject<CUTF32String>(text, -1, kStringCopy);
}

String::String(IString* string) : m_string(string)
{
    // EnsureString covers a null pointer, including one that arrives through the P<T> constructor
    // that delegates here.
    EnsureString();
}

String::String(const String& other) : m_string(other.m_string)
{
}

String& String::operator=(const String& other)
{
    m_string = other.m_string;
    return *this;
}

String::~String()
{
}

void String::EnsureString()
{
    if (m_string == nullptr)
        m_string = GetNullString();
}

String String::Append(const char* text) const
{
    return String(m_string->Append(text));
}

String String::Append(const String& text) const
{
    return String(m_string->Append(text.Get()));
}

String String::Append(const wchar_t* text) const
{
    return String(m_string->Append(text));
}

String String::Prepend(const char* text) const
{
    return String(m_string->Prepend(text));
}

String String::Prepend(const wchar_t* text) const
{
    return String(m_string->Prepend(text));
}

String& String::operator+=(const String& text)
{
    return *this = Append(text);
}

String& String::operator+=(const char* text)
{
    return *this = Append(text);
}

String& String::operator+=(const wchar_t* text)
{
    return *this = Append(text);
}

unsigned int String::GetChar(StringPos position) const
{
    return m_string->GetChar(position);
}

// The int overload takes character indexes, which CString turns into positions first; the
// StringPos overload skips that lookup.
String String::Substring(int from, int to) const
{
    return String(m_string->Substring(from, to));
}

String String::Substring(StringPos from, StringPos to) const
{
    return String(m_string->Substring(from, to));
}

String String::ToNullTerminated() const
{
    return String(m_string->ToNullTerminated());
}

String String::Replace(const String& oldText, const String& newText) const
{
    return String(m_string->Replace(oldText.Get(), newText.Get()));
}

String String::Replace(const char* oldText, const char* newText) const
{
    return String(m_string->Replace(oldText, newText));
}

bool String::StartsWith(const char* text, StringPos position) const
{
    return m_string->StartsWith(text, position);
}

String String::ToLower() const
{
    return String(m_string->ToLower());
}

bool operator==(const String& left, const String& right)
{
    // Calls the left string's Equals with no position or count, so both whole strings are
    // compared; != is its exact negation.
    return left->Equals(right.Get());
}

bool operator!=(const String& left, const String& right)
{
    return !left->Equals(right.Get());
}

bool operator<(const String& left, const String& right)
{
    return left->Compare(right.Get()) < 0;
}

// With the text on the left, Prepend keeps the order, so "a" + String("b") is "ab".
String operator+(const char* text, const String& string)
{
    return string.Prepend(text);
}

String operator+(const wchar_t* text, const String& string)
{
    return string.Prepend(text);
}

} // namespace vemo
