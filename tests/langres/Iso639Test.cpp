/*
 * Checks the language-code lookup and its table: FindIso639 takes a two- or three-letter code in
 * any letter case and returns a row index or -1, and GetIso639Name gives that row's English name.
 * The tests also walk every row of kIso639Rows. They check the sort order of the names, the form
 * of each code field and that each row's first code leads back to that row.
 */
#include "langres/Iso639.h"
#include "langres/Iso639Table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {

// Maps -1 to "(none)" so that failed lookups can be compared as strings in the same table as found
// names.
std::string NameOf(const char* code)
{
    const int row = FindIso639(code);
    return row < 0 ? std::string("(none)") : std::string(GetIso639Name(row));
}

// Lowercases each byte through unsigned char, since tolower on a negative char is undefined; the
// order check uses it to ignore letter case.
std::string Folded(const char* text)
{
    std::string folded(text);
    for (char& ch : folded)
        ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
    return folded;
}

TEST(Iso639Test, FindsLanguagesByEitherCodeInAnyCase)
{
    const struct
    {
        const char* code;
        const char* name;
    } cases[] = {
        { "en", "English" },      { "EN", "English" },   { "eng", "English" },  { "ger", "German" },
        { "deu", "German" },      { "DeU", "German" },   { "de", "German" },    { "fre", "French" },
        { "fra", "French" },      { "sqi", "Albanian" }, { "alb", "Albanian" }, { "ace", "Achinese" },
        { "vol", "Volap\xfck" },  { "nb", "Bokm\xe5l, Norwegian; Norwegian Bokm\xe5l" },
        { "e", "(none)" },        { "engl", "(none)" },  { "", "(none)" },      { "zz", "(none)" },
        { "qaa", "(none)" },      { "en/", "(none)" },   { "deu/ger", "(none)" },
    };
    // Both three-letter codes of a language find its row, as does its two-letter code; inputs that
    // are too short, too long, empty, unknown, reserved or joined with a slash find none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(NameOf(c.code), c.name);
    }
    // A null pointer finds no row instead of being read.
    EXPECT_EQ(FindIso639(nullptr), -1);
}

TEST(Iso639Test, TableHoldsEveryListedLanguageInTheOrderOfTheirEnglishNames)
{
    // The code list names 486 entries; the reserved range qaa-qtz is no language.
    ASSERT_EQ(kIso639RowCount, 485);
    // Starts at 1 so each row is compared with the one before; equal folded names pass, since the
    // check is less-or-equal.
    for (int row = 1; row < kIso639RowCount; ++row) {
        SCOPED_TRACE(kIso639Rows[row].englishName);
        EXPECT_LE(Folded(kIso639Rows[row - 1].englishName), Folded(kIso639Rows[row].englishName));
    }
}

TEST(Iso639Test, RowsHoldTheTerminologyCodeFirstAndTwoLetterCodesWhereTheyExist)
{
    int withTwoLetters = 0;
    for (int row = 0; row < kIso639RowCount; ++row) {
        const Iso639Row& r = kIso639Rows[row];
        SCOPED_TRACE(r.englishName);
        const size_t length = strlen(r.iso639_2);
        // A field is either one code or two codes joined by a slash, so "deu/ger" has length 7
        // with the slash at index 3.
        EXPECT_TRUE(length == 3 || (length == 7 && r.iso639_2[3] == '/'));
        EXPECT_TRUE(strlen(r.iso639_1) == 0 || strlen(r.iso639_1) == 2);
        EXPECT_GT(strlen(r.englishName), 0u);
        withTwoLetters += r.iso639_1[0] != '\0';
        // Codes are unique, so the first code of every row finds that row.
        EXPECT_EQ(FindIso639(std::string(r.iso639_2, 3).c_str()), row);
    }
    EXPECT_EQ(withTwoLetters, 185);
    // "ger" is the second code of its row and still finds that row, whose first code is "deu".
    EXPECT_STREQ(kIso639Rows[FindIso639("ger")].iso639_2, "deu/ger");
    EXPECT_STREQ(kIso639Rows[FindIso639("ace")].iso639_1, "");
}

} // namespace
