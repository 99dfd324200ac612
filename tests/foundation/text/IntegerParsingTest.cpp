// Reading integers in every radix, checked against the C library's strtoul.
#include "foundation/text/IntegerParsing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <string>

namespace vemo_test {

using namespace vemo;

namespace {

// The digit character of a value in either case.
char DigitChar(int value, bool upper)
{
    // Values below ten become '0' to '9'; from ten on the letter counts up from 'a' or 'A', so 11
    // gives 'b' or 'B' and 35 gives 'z' or 'Z'.
    if (value < 10)
        return static_cast<char>('0' + value);
    return static_cast<char>((upper ? 'A' : 'a') + value - 10);
}

// A character that ends a number of the radix: the first digit beyond it.
char Terminator(int radix)
{
    // For radix 16 this gives 'g', the first letter that neither strtoul nor ParseInteger may read
    // as a digit; radix 36 uses every letter, so '!' ends the number there instead.
    return radix < 36 ? DigitChar(radix, false) : '!';
}

// Goes through ToCPString and reads its bytes as a C string, only to print texts in traces and
// compare error messages.
std::string Narrow(const String& text)
{
    return std::string(reinterpret_cast<const char*>(ToCPString(text)->GetData()));
}

} // namespace

TEST(IntegerParsingTest, AgreesWithStrtoulInEveryRadix)
{
    // A fixed seed draws the same texts on every run, so a failing case can be repeated.
    std::mt19937 random(20261214);
    for (int radix = 2; radix <= 36; ++radix) {
        for (int round = 0; round < 60; ++round) {
            // Lengths run from 1 to 12 digits, enough in the larger radixes to pass INT_MAX, so
            // both the fitting branch and the throwing branch below are taken.
            const int length = 1 + static_cast<int>(random() % 12);
            std::string digits;
            for (int i = 0; i < length; ++i)
                digits += DigitChar(static_cast<int>(random() % static_cast<unsigned>(radix)), random() % 2 == 0);
            // The terminator is followed by '1', a digit in every radix, so a parser that skipped
            // the terminator would read a different number and count.
            const std::string text = digits + Terminator(radix) + DigitChar(1, false);
            SCOPED_TRACE("radix " + std::to_string(radix) + ": " + text);

            // errno is cleared so that an ERANGE seen below can only come from this strtoul call.
            errno = 0;
            char* end = nullptr;
            const unsigned long expected = std::strtoul(text.c_str(), &end, radix);
            // Anything strtoul flags as out of range, or any value above INT_MAX, must make
            // ParseInteger throw instead of returning a truncated int.
            const bool fits = errno == 0 && expected <= static_cast<unsigned long>(INT_MAX);

            // The sentinel -7 shows whether ParseInteger wrote the count; on a throw it must stay
            // -7.
            int count = -7;
            if (fits) {
                EXPECT_EQ(ParseInteger(String(text.c_str()), &count, radix), static_cast<int>(expected));
                // strtoul's end pointer minus the start gives the number of characters read, which
                // must equal the count.
                EXPECT_EQ(count, static_cast<int>(end - text.c_str()));
                // The terminator is never a digit of the radix, so the count must also equal the
                // number of generated digits.
                EXPECT_EQ(count, length);
            } else {
                EXPECT_THROW(ParseInteger(String(text.c_str()), &count, radix), CParseError);
                EXPECT_EQ(count, -7);
            }
        }
    }
}

TEST(IntegerParsingTest, ReadsDigitsOfAnyEncodingAndStopsAtTheFirstNonDigit)
{
    // Each case gives the value and how many characters are read before the first non-digit;
    // "101201" in radix 2 reads "101" = 5 and stops at '2' with count 3, and only ASCII digits and
    // letters count, in UTF-16 and UTF-32 texts too.
    const struct
    {
        String text;
        int radix;
        int value;
        int count;
    } cases[] = {
        { String("ff"), 16, 255, 2 },
        { String("12ab"), 10, 12, 2 },
        { String("Z"), 36, 35, 1 },
        { String("zZ"), 36, 35 * 36 + 35, 2 },
        { String("101201"), 2, 5, 3 },
        { String("0000"), 10, 0, 4 },
        { String("2147483647"), 10, INT_MAX, 10 },
        { String("7FFFFFFF"), 16, INT_MAX, 8 },
        { String(L"8080/x"), 10, 8080, 4 },
        { String(L"4\u0664"), 10, 4, 1 }, // an Arabic-Indic digit is no digit here
        { MakeUTF32String(reinterpret_cast<const unsigned int*>(U"7e\u00e9")), 16, 0x7e, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        int count = 0;
        EXPECT_EQ(ParseInteger(c.text, &count, c.radix), c.value);
        EXPECT_EQ(count, c.count);
        // A null count pointer is accepted and gives the same value.
        EXPECT_EQ(ParseInteger(c.text, nullptr, c.radix), c.value);
    }
}

TEST(IntegerParsingTest, RefusesTextsWithoutDigitsBadRadixesAndNumbersTooLarge)
{
    const struct
    {
        const char* name;
        String text;
        int radix;
    } cases[] = {
        { "empty", String(""), 10 },
        { "null", String(null), 10 },
        { "sign", String("-5"), 10 },
        { "plus", String("+5"), 10 },
        { "leading space", String(" 5"), 10 },
        { "digit beyond the radix", String("9"), 8 },
        { "radix 0", String("1"), 0 },
        { "negative radix", String("1"), -10 },
        { "radix 37", String("1"), 37 },
        { "one past the largest int", String("2147483648"), 10 },
        { "far past it", String("99999999999999999999"), 10 },
        { "hexadecimal past it", String("80000000"), 16 },
        { "would wrap to a small number", String("100000000"), 16 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sentinel -3 must survive every refusal, because a throw never writes the count.
        int count = -3;
        try {
            ParseInteger(c.text, &count, c.radix);
            ADD_FAILURE() << "no error";
        } catch (const CParseError& error) {
            // Every refusal, whatever its cause, carries the same title and description.
            EXPECT_EQ(Narrow(error.GetTitle()), "Parse error");
            EXPECT_EQ(Narrow(error.GetDescription()), "Error parsing integer.");
        }
        EXPECT_EQ(count, -3);
    }
}

TEST(IntegerParsingTest, WholeIntegerTakesOnlyTextsOfDigits)
{
    // ParseWholeInteger throws if anything follows the digits, such as "ab" or a trailing space,
    // and on an empty text.
    EXPECT_EQ(ParseWholeInteger(String("ff"), 16), 255);
    EXPECT_EQ(ParseWholeInteger(String(L"65535"), 10), 65535);
    EXPECT_THROW(ParseWholeInteger(String("12ab"), 10), CParseError);
    EXPECT_THROW(ParseWholeInteger(String("12 "), 10), CParseError);
    EXPECT_THROW(ParseWholeInteger(String(""), 10), CParseError);
}

TEST(IntegerParsingTest, ParseErrorClonesAsItsOwnClass)
{
    CParseError error(String("Bad number."));
    // Clone returns a P<CException>, but the object must still be a CParseError with the same
    // description, which what() gives back as narrow text.
    P<CException> copy = error.Clone();
    ASSERT_NE(dynamic_cast<CParseError*>(copy.Get()), nullptr);
    EXPECT_EQ(Narrow(copy->GetTitle()), "Parse error");
    EXPECT_EQ(Narrow(copy->GetDescription()), "Bad number.");
    EXPECT_STREQ(copy->what(), "Bad number.");
}

} // namespace vemo_test
