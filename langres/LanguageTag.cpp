/*
 * Splits tag text into hyphen-separated subtags, builds a tag from a Windows locale, and compares
 * tags by their shared leading subtags. FromLocale asks the locale query for narrow language and
 * country names, joins them with a hyphen and lowers them. It then widens the result with mbstowcs
 * and hands it to the constructor, so locale tags go through the same Parse as written ones.
 * CountCommonSubtags is the single comparison that every Matches level is judged by.
 */
#include "langres/LanguageTag.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kLocaleBufferLength = 32;

bool IsPrivateUsePrefix(const std::wstring& text)
{
    // Requires the hyphen as well, so a tag that is just "x" does not count as a private-use
    // prefix.
    return text.size() >= 2 && (text[0] == L'x' || text[0] == L'X') && text[1] == L'-';
}

// Appends the language part of a locale's tag: its ISO 639 name, else the
// first two letters of its abbreviated name, else nothing.
void AppendLanguagePart(LCID locale, CLanguageTag::LocaleInfoQuery query, std::string& tag)
{
    char buffer[kLocaleBufferLength] = {};
    if (query(locale, LOCALE_SISO639LANGNAME, buffer, kLocaleBufferLength) > 0) {
        // Capping at 31 characters keeps the append inside the buffer even when the query leaves
        // no terminator.
        tag.append(buffer, strnlen(buffer, kLocaleBufferLength - 1));
        return;
    }
    if (query(locale, LOCALE_SABBREVLANGNAME, buffer, kLocaleBufferLength) > 0)
        tag.append(buffer, strnlen(buffer, 2));
}

// Appends the country part: its ISO 3166 name, else its abbreviated country
// name when that has exactly two letters, else nothing. The whole tag shares
// one buffer of kLocaleBufferLength characters.
void AppendCountryPart(LCID locale, CLanguageTag::LocaleInfoQuery query, std::string& tag)
{
    // The whole tag stays within 32 characters, including a terminator: after "de-" (3 characters)
    // the country query is offered 29.
    const int room = kLocaleBufferLength - static_cast<int>(tag.size());
    if (room <= 1)
        return;
    char buffer[kLocaleBufferLength] = {};
    if (query(locale, LOCALE_SISO3166CTRYNAME, buffer, room) > 0) {
        tag.append(buffer, strnlen(buffer, room - 1));
        return;
    }
    // Only a two-letter abbreviation is taken, since strnlen must stop at exactly 2.
    if (query(locale, LOCALE_SABBREVCTRYNAME, buffer, room) > 0 && strnlen(buffer, room) == 2)
        tag.append(buffer, 2);
}

std::wstring Widen(const std::string& narrow)
{
    // The extra unit gives mbstowcs room for the terminator; a failed conversion returns
    // (size_t)-1 and leaves an empty text.
    std::wstring wide(narrow.size() + 1, L'\0');
    const size_t length = mbstowcs(&wide[0], narrow.c_str(), wide.size());
    wide.resize(length == static_cast<size_t>(-1) ? 0 : length);
    return wide;
}

} // namespace

CLanguageTag::CLanguageTag()
{
    Parse(L"");
}

CLanguageTag::CLanguageTag(const wchar_t* text)
{
    Parse(text);
}

void CLanguageTag::Parse(const wchar_t* text)
{
    m_text = text ? text : L"";
    m_subtags.clear();
    size_t start = 0;
    // For "x-klingon-de" the search starts at 2 and finds the hyphen at 9, so the first subtag is
    // "x-klingon".
    size_t hyphen = m_text.find(L'-', IsPrivateUsePrefix(m_text) ? 2 : 0);
    while (hyphen != std::wstring::npos) {
        m_subtags.push_back(m_text.substr(start, hyphen - start));
        start = hyphen + 1;
        hyphen = m_text.find(L'-', start);
    }
    // The piece after the last hyphen is always added, so "" gives one empty subtag and "de-"
    // gives "de" and "".
    m_subtags.push_back(m_text.substr(start));
}

CLanguageTag CLanguageTag::FromLocale(LCID locale)
{
    return FromLocale(locale, &GetLocaleInfoA);
}

CLanguageTag CLanguageTag::FromLocale(LCID locale, LocaleInfoQuery query)
{
    std::string tag;
    AppendLanguagePart(locale, query, tag);
    tag += '-';
    const size_t withHyphen = tag.size();
    AppendCountryPart(locale, query, tag);
    // With no country part the trailing hyphen is dropped, so language "de" alone yields "de", not
    // "de-".
    if (tag.size() == withHyphen)
        tag.pop_back();
    for (char& ch : tag)
        ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
    return CLanguageTag(Widen(tag).c_str());
}

int CLanguageTag::CountCommonSubtags(const CLanguageTag& other) const
{
    const size_t n = std::min(m_subtags.size(), other.m_subtags.size());
    size_t common = 0;
    // Subtags compare exactly, so "DE" and "de" share nothing.
    while (common < n && m_subtags[common] == other.m_subtags[common])
        ++common;
    return static_cast<int>(common);
}

bool CLanguageTag::Matches(const CLanguageTag& other, int level) const
{
    const int common = CountCommonSubtags(other);
    // Without an equal first subtag no level matches, not even matchPrimary.
    if (common == 0)
        return false;
    switch (level) {
    case matchPrimary:
        return true;
    case matchThisPrefix:
        // "de" against "de-at": common is 1 and this tag has 1 subtag, so this is a prefix of the
        // other.
        return common >= GetSubtagCount();
    case matchExact:
        return common == GetSubtagCount() && common == other.GetSubtagCount();
    default:
        // Covers matchOtherPrefix and every unlisted value: all of the other tag's subtags must be
        // shared.
        return common >= other.GetSubtagCount();
    }
}
