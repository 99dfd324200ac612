/*
 * Checks CLanguageTag, which splits a hyphen-separated tag into subtags, compares two tags subtag
 * by subtag at several match levels, and builds tags from Windows locale identifiers. The parsing
 * cases cover private-use prefixes, empty input and stray hyphens, and copies that must not share
 * state with their original. All comparisons are case-sensitive, so "en" and "EN" never count as
 * equal. FromLocale is driven either by the system's locale query or by QueryTestLocale, which
 * answers only from g_localeValues, so each case decides which names the locale reports.
 */
#include "langres/LanguageTag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Reads the subtags by index from 0 to GetSubtagCount() - 1, so a tag's whole split can be checked
// against an expected vector in one assertion.
std::vector<std::wstring> SubtagsOf(const CLanguageTag& tag)
{
    std::vector<std::wstring> subtags;
    for (int i = 0; i < tag.GetSubtagCount(); ++i)
        subtags.push_back(tag.GetSubtag(i));
    return subtags;
}

// Every hyphen splits, so "a--b" yields an empty middle subtag and "" yields one empty subtag. A
// lone x or X stays joined to the subtag after it, so "X-private-a" gives two subtags and "x-"
// stays one subtag; "xy-z" is not private use and splits normally.
TEST(LanguageTagTest, ParseSplitsAtHyphensKeepingAPrivateUsePrefixTogether)
{
    const struct
    {
        const wchar_t* text;
        std::vector<std::wstring> subtags;
    } cases[] = {
        { L"en-US", { L"en", L"US" } },
        { L"de", { L"de" } },
        { L"X-private-a", { L"X-private", L"a" } },
        { L"x-klingon-de", { L"x-klingon", L"de" } },
        { L"x", { L"x" } },
        { L"x-", { L"x-" } },
        { L"xy-z", { L"xy", L"z" } },
        { L"", { L"" } },
        { L"de-", { L"de", L"" } },
        { L"-de", { L"", L"de" } },
        { L"a--b", { L"a", L"", L"b" } },
        { L"zh-Hant-TW", { L"zh", L"Hant", L"TW" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        CLanguageTag tag(c.text);
        EXPECT_EQ(SubtagsOf(tag), c.subtags);
        // The stored text must be the input unchanged, and the primary subtag must always be the
        // first subtag.
        EXPECT_STREQ(tag.GetText(), c.text);
        EXPECT_EQ(std::wstring(tag.GetPrimarySubtag()), c.subtags.front());
    }
}

// A default tag behaves exactly like a tag parsed from "".
TEST(LanguageTagTest, DefaultTagIsTheEmptyTagWithOneEmptySubtag)
{
    CLanguageTag tag;
    EXPECT_STREQ(tag.GetText(), L"");
    EXPECT_EQ(SubtagsOf(tag), std::vector<std::wstring>{ L"" });
}

TEST(LanguageTagTest, CopiesAreIndependentOfTheOriginal)
{
    CLanguageTag original(L"de-at");
    CLanguageTag copied(original);
    CLanguageTag assigned(L"fr");
    assigned = original;

    // Re-parsing the original after both copies were made must leave each copy holding "de-at";
    // only the original now has three subtags.
    original.Parse(L"en-GB-oed");

    for (const CLanguageTag* tag : { &copied, &assigned }) {
        EXPECT_STREQ(tag->GetText(), L"de-at");
        EXPECT_EQ(SubtagsOf(*tag), (std::vector<std::wstring>{ L"de", L"at" }));
    }
    EXPECT_EQ(original.GetSubtagCount(), 3);
}

// Counts equal subtags from the front, stopping at the first difference, and is checked in both
// orders. "" against "" gives 1 because both hold one empty subtag. "a-b-c" against "a-B-c" gives
// 1, because the count stops at the first difference even though "c" matches later.
TEST(LanguageTagTest, CountCommonSubtagsComparesLeadingSubtagsExactly)
{
    const struct
    {
        const wchar_t* a;
        const wchar_t* b;
        int common;
    } cases[] = {
        { L"de-de", L"de-de", 2 }, { L"de-de", L"de-at", 1 }, { L"de", L"de-de-x", 1 },
        { L"de-de-x", L"de-de", 2 }, { L"en", L"EN", 0 },     { L"fr-ca", L"de-ca", 0 },
        { L"", L"", 1 },            { L"", L"de", 0 },       { L"a-b-c", L"a-B-c", 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.a) + L" / " + c.b));
        EXPECT_EQ(CLanguageTag(c.a).CountCommonSubtags(CLanguageTag(c.b)), c.common);
        EXPECT_EQ(CLanguageTag(c.b).CountCommonSubtags(CLanguageTag(c.a)), c.common);
    }
}

TEST(LanguageTagTest, MatchesAtTheFourLevels)
{
    // Expected results at the levels 1, 2, 4 and 6, then at 0 and 7, which
    // are taken as 2.
    const struct
    {
        const wchar_t* self;
        const wchar_t* other;
        bool primary, otherPrefix, selfPrefix, exact, zero, unknown;
    } cases[] = {
        { L"de-at", L"de", true, true, false, false, true, true },
        { L"de", L"de-de", true, false, true, false, false, false },
        { L"de-de", L"de-de", true, true, true, true, true, true },
        { L"de-at", L"de-de", true, false, false, false, false, false },
        { L"en", L"EN", false, false, false, false, false, false },
        { L"de", L"fr", false, false, false, false, false, false },
        { L"", L"", true, true, true, true, true, true },
        { L"", L"de", false, false, false, false, false, false },
        { L"x-klingon-de", L"x-klingon", true, true, false, false, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.self) + L" / " + c.other));
        const CLanguageTag self(c.self), other(c.other);
        // Level 1 needs equal primary subtags. Level 2 needs all of other's subtags to lead
        // self's, as "de" leads "de-at". Level 4 needs self's subtags to lead other's. Level 6
        // needs both, so only equal tags pass. "x-klingon-de" passes level 2 against "x-klingon",
        // because "x-klingon" is a single subtag.
        EXPECT_EQ(self.Matches(other, CLanguageTag::matchPrimary), c.primary);
        EXPECT_EQ(self.Matches(other, CLanguageTag::matchOtherPrefix), c.otherPrefix);
        EXPECT_EQ(self.Matches(other, CLanguageTag::matchThisPrefix), c.selfPrefix);
        EXPECT_EQ(self.Matches(other, CLanguageTag::matchExact), c.exact);
        EXPECT_EQ(self.Matches(other, 0), c.zero);
        EXPECT_EQ(self.Matches(other, 7), c.unknown);
    }
}

// Each locale number comes out as its lower-case language and country names joined by a hyphen.
TEST(LanguageTagTest, FromLocaleGivesTheLowerCaseLanguageAndCountry)
{
    const struct
    {
        LCID locale;
        const wchar_t* tag;
    } cases[] = {
        { 0x0407, L"de-de" }, { 0x0807, L"de-ch" }, { 0x0409, L"en-us" }, { 0x0809, L"en-gb" },
        { 0x040C, L"fr-fr" }, { 0x0416, L"pt-br" }, { 0x0411, L"ja-jp" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_STREQ(CLanguageTag::FromLocale(c.locale).GetText(), c.tag);
    }
}

// A locale query that knows only what a test puts into it; absent values fail
// as the system's query does.
std::map<LCTYPE, std::string> g_localeValues;

// Returns 0 when the type is unknown or when the buffer cannot hold the text plus its terminator.
// Otherwise it copies both and returns their count, so "BR" needs bufferLength of at least 3 and
// returns 3.
int WINAPI QueryTestLocale(LCID, LCTYPE type, LPSTR buffer, int bufferLength)
{
    const auto found = g_localeValues.find(type);
    if (found == g_localeValues.end() || static_cast<int>(found->second.size()) + 1 > bufferLength)
        return 0;
    memcpy(buffer, found->second.c_str(), found->second.size() + 1);
    return static_cast<int>(found->second.size()) + 1;
}

TEST(LanguageTagTest, FromLocaleFallsBackToAbbreviatedNames)
{
    const struct
    {
        const char* name;
        std::map<LCTYPE, std::string> values;
        const wchar_t* tag;
    } cases[] = {
        { "ISO names", { { LOCALE_SISO639LANGNAME, "PT" }, { LOCALE_SISO3166CTRYNAME, "BR" } }, L"pt-br" },
        { "abbreviated names",
          { { LOCALE_SABBREVLANGNAME, "DEU" }, { LOCALE_SABBREVCTRYNAME, "CH" } }, L"de-ch" },
        { "three-letter abbreviated country is dropped with its hyphen",
          { { LOCALE_SABBREVLANGNAME, "DEU" }, { LOCALE_SABBREVCTRYNAME, "CHE" } }, L"de" },
        { "ISO name wins over the abbreviation",
          { { LOCALE_SISO639LANGNAME, "nl" }, { LOCALE_SABBREVLANGNAME, "NLD" },
            { LOCALE_SISO3166CTRYNAME, "BE" }, { LOCALE_SABBREVCTRYNAME, "BX" } }, L"nl-be" },
        { "no language", { { LOCALE_SISO3166CTRYNAME, "AT" } }, L"-at" },
        { "nothing known", {}, L"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_localeValues = c.values;
        // QueryTestLocale ignores its LCID argument, so the locale number plays no part; only
        // g_localeValues decides the answers.
        const CLanguageTag tag = CLanguageTag::FromLocale(0x1234, &QueryTestLocale);
        EXPECT_STREQ(tag.GetText(), c.tag);
    }
    // Emptied so that no later test sees this test's values.
    g_localeValues.clear();
}

} // namespace
