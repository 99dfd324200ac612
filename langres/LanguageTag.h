// CLanguageTag: a language tag of hyphen-separated subtags (en, de-at,
// x-klingon), kept as written and compared exactly.
#pragma once

#include "foundation/win32/WinApi.h"

#include <string>
#include <vector>

class CLanguageTag
{
public:
    // How closely two tags must agree for Matches.
    enum MatchLevel
    {
        matchPrimary = 1,     // the first subtags are equal
        matchOtherPrefix = 2, // the other tag is a prefix of this one, or equal
        matchThisPrefix = 4,  // this tag is a prefix of the other, or equal
        matchExact = 6,       // equal subtag for subtag
    };

    // The narrow locale query FromLocale asks; GetLocaleInfoA unless a caller
    // names another.
    using LocaleInfoQuery = int(WINAPI*)(LCID locale, LCTYPE type, LPSTR buffer, int bufferLength);

    // The empty tag: one empty subtag.
    CLanguageTag();
    explicit CLanguageTag(const wchar_t* text);

    // Replaces the tag by the parsed text. An "x-" or "X-" at the start belongs
    // to the first subtag, so x-klingon-de has the subtags x-klingon and de.
    // Empty subtags are kept.
    void Parse(const wchar_t* text);

    // The tag of a Windows locale in lower case, language and country
    // (de-de for 0x0407); without a known country just the language.
    static CLanguageTag FromLocale(LCID locale);
    static CLanguageTag FromLocale(LCID locale, LocaleInfoQuery query);

    const wchar_t* GetText() const { return m_text.c_str(); }
    const wchar_t* GetPrimarySubtag() const { return m_subtags.front().c_str(); }
    int GetSubtagCount() const { return static_cast<int>(m_subtags.size()); }
    const wchar_t* GetSubtag(int index) const { return m_subtags[static_cast<size_t>(index)].c_str(); }

    // How many leading subtags both tags share, compared case-sensitively.
    int CountCommonSubtags(const CLanguageTag& other) const;
    // True when the tags agree at the level; tags without a common first
    // subtag never match. Unknown levels (and 0) are taken as matchOtherPrefix.
    bool Matches(const CLanguageTag& other, int level) const;

private:
    std::wstring m_text;
    std::vector<std::wstring> m_subtags;
};
