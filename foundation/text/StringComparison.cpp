// Comparison, equality, hashing and collation of strings.
#include "foundation/text/StringObject.h"

#include "foundation/core/Cast.h"
#include "foundation/text/String.h"
#include "foundation/text/TextComparison.h"

#include <cwchar>
#include <typeinfo>

namespace vemo {

namespace {

// Only meaningful on a string that ToWCharString has made UTF-16 and terminated, and only while
// that String keeps the buffer alive.
const wchar_t* WideTextOf(const String& wide)
{
    return reinterpret_cast<const wchar_t*>(wide->GetData());
}

} // namespace

int CString::CompareWith(const TextRun& text, StringPos from, int count, bool prefix, bool fold) const
{
    // Both sides become TextRuns, this one starting at the resolved position. CompareTexts applies
    // the count limit, the prefix mode and, with fold, case-insensitive matching.
    return CompareTexts(text, OwnRun().From(ResolveEnd(from)), count, prefix, fold);
}

// The length shortcut below is skipped when the given text's count is -1; the full comparison then
// decides.
bool CString::EqualsWith(TextRun text, StringPos from, int count, bool fold) const
{
    const TextRun self = OwnRun().From(ResolveEnd(from));
    // Without a count, equal texts have equal lengths.
    if (count == -1 && text.charCount != -1 && self.charCount != text.charCount)
        return false;
    // Equality is a zero result of the same comparison Compare uses, with the prefix mode off.
    return CompareTexts(text, self, count, false, fold) == 0;
}

bool CString::StartsWithText(TextRun text, StringPos from, bool fold) const
{
    const TextRun self = OwnRun().From(ResolveEnd(from));
    // A text longer than what remains from the position cannot match there: "abc" at character 2
    // of "abcd" leaves 2 characters, fewer than 3, so the result is false without comparing.
    if (text.charCount != -1 && self.charCount < text.charCount)
        return false;
    // A count of -1 with the prefix mode on compares only as far as the given text reaches.
    return CompareTexts(text, self, -1, true, fold) == 0;
}

bool CString::EndsWithText(TextRun text, bool fold) const
{
    // The text's length in characters is needed up front, because the comparison starts that many
    // characters before the end.
    const int n = text.CountChars();
    // Rejecting a longer text first keeps PositionFromEnd within the string.
    if (m_charCount < n)
        return false;
    // For "report.txt" and ".txt", n is 4, so the comparison starts at character 6 and covers
    // exactly 4 characters.
    return CompareTexts(text, OwnRun().From(PositionFromEnd(n)), n, false, fold) == 0;
}

int CString::GetHashCode() const
{
    // Hashes the whole run from the start, the same span that Equals compares when given no
    // position or count.
    return HashText(OwnRun());
}

// The Compare family differs only in how the argument becomes a TextRun. Wide text goes through
// OfWide, char text is read as Latin-1, and an IString is dereferenced, so it must not be null.
// StringPos overloads pass the position as is.
int CString::Compare(const wchar_t* text, StringPos from, int count) const
{
    return CompareWith(TextRun::OfWide(text), from, count, false, false);
}

int CString::Compare(const wchar_t* text, int from, int count) const
{
    // Int overloads turn a character index into a position with PositionOf before comparing.
    return CompareWith(TextRun::OfWide(text), PositionOf(from), count, false, false);
}

int CString::Compare(const char* text, StringPos from, int count) const
{
    return CompareWith(TextRun::OfLatin1(text), from, count, false, false);
}

int CString::Compare(const char* text, int from, int count) const
{
    return CompareWith(TextRun::OfLatin1(text), PositionOf(from), count, false, false);
}

int CString::Compare(const IString* text, StringPos from, int count) const
{
    return CompareWith(TextRun::OfString(*text), from, count, false, false);
}

int CString::Compare(const IString* text, int from, int count) const
{
    return CompareWith(TextRun::OfString(*text), PositionOf(from), count, false, false);
}

int CString::CompareNoCase(const wchar_t* text, StringPos from, int count) const
{
    // The NoCase family is identical except that it passes fold as true.
    return CompareWith(TextRun::OfWide(text), from, count, false, true);
}

int CString::CompareNoCase(const wchar_t* text, int from, int count) const
{
    return CompareWith(TextRun::OfWide(text), PositionOf(from), count, false, true);
}

int CString::CompareNoCase(const char* text, StringPos from, int count) const
{
    return CompareWith(TextRun::OfLatin1(text), from, count, false, true);
}

int CString::CompareNoCase(const char* text, int from, int count) const
{
    return CompareWith(TextRun::OfLatin1(text), PositionOf(from), count, false, true);
}

int CString::CompareNoCase(const IString* text, StringPos from, int count) const
{
    return CompareWith(TextRun::OfString(*text), from, count, false, true);
}

int CString::CompareNoCase(const IString* text, int from, int count) const
{
    return CompareWith(TextRun::OfString(*text), PositionOf(from), count, false, true);
}

int CString::Collate(const wchar_t* text) const
{
    // This string is converted to terminated UTF-16, or used as it is when it already is, and then
    // compared with std::wcscoll under the current C locale's collation. The local String keeps
    // the converted buffer alive through the call.
    const String self = ToWCharString(String(Self()));
    return std::wcscoll(WideTextOf(self), text);
}

int CString::Collate(const char* text) const
{
    // Wrapping the char text as a String lets the IString overload convert both sides to UTF-16; a
    // null text becomes the null string.
    const String other(text);
    return Collate(other.Get());
}

int CString::Collate(const IString* text) const
{
    const String self = ToWCharString(String(Self()));
    // The const_cast only fits String's constructor, which takes a non-const pointer.
    const String other = ToWCharString(String(const_cast<IString*>(text)));
    return std::wcscoll(WideTextOf(self), WideTextOf(other));
}

int CString::CollateNoCase(const wchar_t* text) const
{
    // Routed through the IString overload so the wide text is lowercased as well.
    const String other(text);
    return CollateNoCase(other.Get());
}

int CString::CollateNoCase(const char* text) const
{
    const String other(text);
    return CollateNoCase(other.Get());
}

int CString::CollateNoCase(const IString* text) const
{
    // Case is removed with ToLower on both sides before collating, so case-insensitivity follows
    // the character tables' lower-case mapping rather than the locale. ToLower hands back the same
    // string when nothing changes.
    const String self(ToLower());
    const String other(text->ToLower());
    return self->Collate(other.Get());
}

bool CString::Equals(const wchar_t* text, StringPos from, int count) const
{
    // The Equals family builds its TextRun the same way as Compare, with fold false; EqualsNoCase
    // passes true.
    return EqualsWith(TextRun::OfWide(text), from, count, false);
}

bool CString::Equals(const wchar_t* text, int from, int count) const
{
    return EqualsWith(TextRun::OfWide(text), PositionOf(from), count, false);
}

bool CString::Equals(const char* text, StringPos from, int count) const
{
    return EqualsWith(TextRun::OfLatin1(text), from, count, false);
}

bool CString::Equals(const char* text, int from, int count) const
{
    return EqualsWith(TextRun::OfLatin1(text), PositionOf(from), count, false);
}

bool CString::Equals(const IString* text, StringPos from, int count) const
{
    return EqualsWith(TextRun::OfString(*text), from, count, false);
}

bool CString::Equals(const IString* text, int from, int count) const
{
    return EqualsWith(TextRun::OfString(*text), PositionOf(from), count, false);
}

bool CString::EqualsNoCase(const wchar_t* text, StringPos from, int count) const
{
    return EqualsWith(TextRun::OfWide(text), from, count, true);
}

bool CString::EqualsNoCase(const wchar_t* text, int from, int count) const
{
    return EqualsWith(TextRun::OfWide(text), PositionOf(from), count, true);
}

bool CString::EqualsNoCase(const char* text, StringPos from, int count) const
{
    return EqualsWith(TextRun::OfLatin1(text), from, count, true);
}

bool CString::EqualsNoCase(const char* text, int from, int count) const
{
    return EqualsWith(TextRun::OfLatin1(text), PositionOf(from), count, true);
}

bool CString::EqualsNoCase(const IString* text, StringPos from, int count) const
{
    return EqualsWith(TextRun::OfString(*text), from, count, true);
}

bool CString::EqualsNoCase(const IString* text, int from, int count) const
{
    return EqualsWith(TextRun::OfString(*text), PositionOf(from), count, true);
}

bool CString::StartsWith(const wchar_t* text, StringPos from) const
{
    // Argument handling matches Compare; a text that runs past the end of this string cannot
    // match.
    return StartsWithText(TextRun::OfWide(text), from, false);
}

bool CString::StartsWith(const wchar_t* text, int from) const
{
    return StartsWithText(TextRun::OfWide(text), PositionOf(from), false);
}

bool CString::StartsWith(const char* text, StringPos from) const
{
    return StartsWithText(TextRun::OfLatin1(text), from, false);
}

bool CString::StartsWith(const char* text, int from) const
{
    return StartsWithText(TextRun::OfLatin1(text), PositionOf(from), false);
}

bool CString::StartsWith(const IString* text, StringPos from) const
{
    return StartsWithText(TextRun::OfString(*text), from, false);
}

bool CString::StartsWith(const IString* text, int from) const
{
    return StartsWithText(TextRun::OfString(*text), PositionOf(from), false);
}

bool CString::StartsWithNoCase(const wchar_t* text, StringPos from) const
{
    return StartsWithText(TextRun::OfWide(text), from, true);
}

bool CString::StartsWithNoCase(const wchar_t* text, int from) const
{
    return StartsWithText(TextRun::OfWide(text), PositionOf(from), true);
}

bool CString::StartsWithNoCase(const char* text, StringPos from) const
{
    return StartsWithText(TextRun::OfLatin1(text), from, true);
}

bool CString::StartsWithNoCase(const char* text, int from) const
{
    return StartsWithText(TextRun::OfLatin1(text), PositionOf(from), true);
}

bool CString::StartsWithNoCase(const IString* text, StringPos from) const
{
    return StartsWithText(TextRun::OfString(*text), from, true);
}

bool CString::StartsWithNoCase(const IString* text, int from) const
{
    return StartsWithText(TextRun::OfString(*text), PositionOf(from), true);
}

bool CString::EndsWith(const wchar_t* text) const
{
    // EndsWith takes no position and always checks the end of the whole string.
    return EndsWithText(TextRun::OfWide(text), false);
}

bool CString::EndsWith(const char* text) const
{
    return EndsWithText(TextRun::OfLatin1(text), false);
}

bool CString::EndsWith(const IString* text) const
{
    return EndsWithText(TextRun::OfString(*text), false);
}

bool CString::EndsWithNoCase(const wchar_t* text) const
{
    return EndsWithText(TextRun::OfWide(text), true);
}

bool CString::EndsWithNoCase(const char* text) const
{
    return EndsWithText(TextRun::OfLatin1(text), true);
}

bool CString::EndsWithNoCase(const IString* text) const
{
    return EndsWithText(TextRun::OfString(*text), true);
}

int CString::CompareTo(IBase* other)
{
    // A null object sorts before any string.
    if (other == nullptr)
        return 1;
    // Cast yields null when the object is not a string, which sends control to the type ordering.
    P<IString> string(Cast<IString>(other));
    // Compares whole strings, from index 0 with no count.
    if (string != nullptr)
        return Compare(string.Get(), 0, -1);
    // For objects that are not strings, the order comes from std::type_info::before on the dynamic
    // types. The result is -1 or 1 here, never 0.
    return typeid(*this).before(typeid(*other)) ? -1 : 1;
}

} // namespace vemo
