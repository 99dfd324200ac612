// The push formatter, checked against the C library's _snprintf and against
// the texts it is meant to give where it differs from C on purpose.
#include "foundation/text/StringFormat.h"

#include "foundation/text/CharEncoding.h"
#include "foundation/text/ObjectError.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace vemo_test {

using namespace vemo;

namespace {

// Copies exactly GetByteLength bytes from GetData, so the std::string holds the encoded bytes with
// no terminator, and any embedded zero byte stays in the comparison.
std::string BytesOf(const String& text)
{
    return std::string(reinterpret_cast<const char*>(text->GetData()), static_cast<size_t>(text->GetByteLength()));
}

// Every test reads the formatter's result through here, so each one also checks that the result is
// Latin-1. This is what lets its bytes be compared one for one with the narrow text that _snprintf
// writes.
std::string Result(CStringFormat& format)
{
    String result = format.GetResult();
    EXPECT_TRUE(result->HasEncoding(kLatin1EncodingId));
    return BytesOf(result);
}

// The C library's text for one field; the integer forms get the 64-bit
// length modifier so that they read the whole value.
template <class Value>
std::string CText(const std::string& spec, Value value)
{
    // 512 bytes is enough for every field the matrices build except "%f" of 1e300, which the
    // floating-point test skips.
    char buffer[512];
    // _snprintf returns a negative count when the text does not fit. The count is then clamped to
    // zero below, so that case shows up as an empty text plus the EXPECT_GE failure naming the
    // spec.
    const int written = _snprintf(buffer, sizeof(buffer), spec.c_str(), value);
    EXPECT_GE(written, 0) << spec;
    return std::string(buffer, static_cast<size_t>(written < 0 ? 0 : written));
}

// Also used to put the letter after "I64", so the same prefix yields both the formatter's spec and
// the C library's 64-bit spec.
std::string WithLetter(const std::string& field, char letter)
{
    return field + letter;
}

// Every field prefix of "%", flags, width and precision in the matrix.
std::vector<std::string> FieldPrefixes()
{
    // 13 flag sets, 4 widths and 6 precisions give 312 prefixes. For example, flag "-+", width "5"
    // and precision ".3" make "%-+5.3". The bare "." is a precision of zero in C.
    const char* flags[] = { "", "-", "+", " ", "#", "0", "-+", "+0", " 0", "#0", "-#", "+ ", "-0" };
    const char* widths[] = { "", "1", "5", "12" };
    const char* precisions[] = { "", ".", ".0", ".1", ".3", ".8" };
    std::vector<std::string> prefixes;
    for (const char* flag : flags)
        for (const char* width : widths)
            for (const char* precision : precisions)
                prefixes.push_back(std::string("%") + flag + width + precision);
    return prefixes;
}

// The search starts at index 1 to pass over the leading "%". It also finds a '0' inside a
// precision such as "%.0", so that prefix counts as having the "0" flag.
bool Has(const std::string& prefix, char flag)
{
    return prefix.find(flag, 1) != std::string::npos;
}

// Any '.' counts, including the bare "." that stands for precision zero.
bool HasPrecision(const std::string& prefix)
{
    return prefix.find('.') != std::string::npos;
}

// A formatter call that is expected to raise an argument error with the text.
void ExpectFormatError(const std::function<void()>& call, const char* message)
{
    // Only CInvalidArgError is caught. Any other exception leaves the call and fails the test. A
    // call that throws nothing is reported with the expected message.
    try {
        call();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const CInvalidArgError& error) {
        // The description is turned into a code-page string before its bytes are taken. The check
        // is for the message as a substring, so added context around it still passes.
        const std::string description = BytesOf(ToCPString(error.GetDescription()));
        EXPECT_NE(description.find(message), std::string::npos) << description;
    }
}

} // namespace

// Where the formatter differs from C on purpose, the matrix skips the case and
// the DeliberateDifferencesFromC test states the formatter's text:
// - "0" with a precision still pads integers with zeros (C ignores the "0");
// - "#" writes "0x", "0X" or "0" also for the value 0, and for "o" always
//   puts its "0" in front of the digits, also when a precision gave zeros;
// - "0" with "-" on a string field fills with zeros on the right.
TEST(StringFormatTest, IntegersAgreeWithTheCLibrary)
{
    // Includes the 32-bit and 64-bit extremes. For 'u', 'x' and 'o', the negative values test the
    // unsigned reading of the same bits. For example, -1 under "%I64x" is sixteen 'f's.
    const long long signedValues[] = { 0, 1, -1, 7, -42, 255, 4096, INT_MAX, INT_MIN, 123456789, LLONG_MAX, LLONG_MIN };
    const char letters[] = { 'd', 'i', 'u', 'x', 'X', 'o' };
    for (const std::string& prefix : FieldPrefixes()) {
        for (char letter : letters) {
            for (long long value : signedValues) {
                // The formatter takes signedness from the push and not from the letter, so this
                // flag has to match what the C library does for each letter.
                const bool isSigned = letter == 'd' || letter == 'i';
                // Skips "0" with a precision, the first deliberate difference listed above.
                if (Has(prefix, '0') && HasPrecision(prefix))
                    continue;
                // Skips "#" with the value 0 and "#o" with a precision, the second deliberate
                // difference.
                if (Has(prefix, '#') && (value == 0 || (letter == 'o' && HasPrecision(prefix))))
                    continue;
                const std::string spec = WithLetter(prefix, letter);
                SCOPED_TRACE(spec + " " + std::to_string(value));
                CStringFormat format(String(spec.c_str()));
                format.PushInteger(value, isSigned);
                // C gets the same prefix with "I64" before the letter. For example, "%+5.3d" is
                // compared with "%+5.3I64d", so C reads all 64 bits of the long long.
                EXPECT_EQ(Result(format), CText(WithLetter(prefix + "I64", letter), value));
            }
        }
    }
}

// The decimal digits are written two at a time and a value above 32 bits in
// two parts: every digit count, both sides of each power of ten and of the
// 32-bit boundary, and random values of every length, signed and unsigned.
TEST(StringFormatTest, DecimalDigitsAgreeWithTheCLibraryAtEveryLength)
{
    std::vector<unsigned long long> values = { 0, 0xFFFFFFFFull, 0x100000000ull, 0x100000001ull, ULLONG_MAX };
    // power runs 1, 10, up to 10^19. It is not multiplied at digits 20 because 10^20 would
    // overflow 64 bits. 10^19 + 101 is still below ULLONG_MAX.
    unsigned long long power = 1;
    for (int digits = 1; digits <= 20; ++digits) {
        // For power 100 this adds 100, 101, 109, 110, 111, 199, 200 and 201. Together with power -
        // 1 = 99, this brackets the change from 2 to 3 digits.
        for (unsigned long long offset : { 0ull, 1ull, 9ull, 10ull, 11ull, 99ull, 100ull, 101ull })
            values.push_back(power + offset);
        // With power 1 this adds 0, the one value whose text is a single "0".
        values.push_back(power - 1);
        if (digits < 20)
            power *= 10;
    }
    // The fixed seed keeps the random values the same in every run. Shifting each draw right by 0
    // to 63 bits gives values of every bit length.
    std::mt19937_64 random(17);
    for (int shift = 0; shift < 64; ++shift)
        for (int i = 0; i < 8; ++i)
            values.push_back(random() >> shift);
    for (unsigned long long value : values) {
        for (bool isSigned : { false, true }) {
            SCOPED_TRACE(std::to_string(value) + (isSigned ? " signed" : " unsigned"));
            // Both fields get the same push, and the push's signedness decides the text, not the
            // letters "d" and "u". So the two halves must be the same text.
            CStringFormat format(String("%d|%u"));
            format.PushInteger(static_cast<long long>(value), isSigned);
            format.PushInteger(static_cast<long long>(value), isSigned);
            const std::string expected =
                isSigned ? CText("%I64d", static_cast<long long>(value)) : CText("%I64u", value);
            EXPECT_EQ(Result(format), expected + "|" + expected);
        }
    }
}

TEST(StringFormatTest, FloatingPointCharactersAndStringsAgreeWithTheCLibrary)
{
    const double doubles[] = { 0.0, 1.0, -1.5, 3.14159265358979, 1e10, -2.5e-5, 123456.789, 1e300 };
    const char floatLetters[] = { 'e', 'E', 'f', 'g', 'G' };
    const char* texts[] = { "", "a", "abc", "abcdefghij" };
    for (const std::string& prefix : FieldPrefixes()) {
        for (char letter : floatLetters) {
            for (double value : doubles) {
                // 1e300 under "%f" writes over 300 digits, which does not fit in the 512-byte
                // buffer.
                if (letter == 'f' && value > 1e100)
                    continue; // longer than the comparison buffer
                const std::string spec = WithLetter(prefix, letter);
                SCOPED_TRACE(spec + " " + std::to_string(value));
                CStringFormat format(String(spec.c_str()));
                format.PushDouble(value);
                EXPECT_EQ(Result(format), CText(spec, value));
            }
        }
        // The characters are kept as int because that is what "%c" reads from the C argument list.
        for (int character : { 'A', 'z', '0', ' ' }) {
            const std::string spec = WithLetter(prefix, 'c');
            SCOPED_TRACE(spec + " " + std::to_string(character));
            CStringFormat format(String(spec.c_str()));
            format.PushChar(static_cast<unsigned int>(character));
            EXPECT_EQ(Result(format), CText(spec, character));
        }
        // Skips "0" with "-" on a string field, the third deliberate difference: the formatter
        // fills with zeros on the right.
        if (Has(prefix, '0') && Has(prefix, '-'))
            continue;
        for (const char* text : texts) {
            const std::string spec = WithLetter(prefix, 's');
            SCOPED_TRACE(spec + " '" + text + "'");
            CStringFormat format(String(spec.c_str()));
            format.PushString(String(text));
            EXPECT_EQ(Result(format), CText(spec, text));
        }
    }
}

TEST(StringFormatTest, WidthAndPrecisionFromArgumentsAgreeWithTheCLibrary)
{
    const int widths[] = { 0, 1, 6, 20 };
    // -1 is a negative precision from an argument, which C treats as if no precision were given.
    const int precisions[] = { -1, 0, 2, 9 };
    for (const char* letters : { "d", "x", "e", "f", "g", "s" }) {
        for (int width : widths) {
            for (int precision : precisions) {
                // The two stars are filled in order, width first and then precision. So the three
                // pushes below must come in the same order as _snprintf's arguments.
                const std::string spec = std::string("[%-*.*") + letters + "]";
                SCOPED_TRACE(spec + " " + std::to_string(width) + " " + std::to_string(precision));
                CStringFormat format(String(spec.c_str()));
                format.PushInteger(width, true);
                format.PushInteger(precision, true);
                char expected[256];
                int written = 0;
                if (letters[0] == 'd' || letters[0] == 'x') {
                    format.PushInteger(48879, true);
                    written = _snprintf(expected, sizeof(expected), spec.c_str(), width, precision, 48879);
                } else if (letters[0] == 's') {
                    // A wide String is pushed while C gets narrow text. This only matches because
                    // the characters are ASCII and the result is Latin-1.
                    format.PushString(String(L"wide text"));
                    written = _snprintf(expected, sizeof(expected), spec.c_str(), width, precision, "wide text");
                } else {
                    format.PushDouble(-31.0625);
                    written = _snprintf(expected, sizeof(expected), spec.c_str(), width, precision, -31.0625);
                }
                EXPECT_EQ(Result(format), std::string(expected, static_cast<size_t>(written)));
            }
        }
    }
}

TEST(StringFormatTest, GivesTheStatedTexts)
{
    using Pushes = std::function<void(CStringFormat&)>;
    // Each case runs its pushes in field order against a new formatter. Some cases are not C's
    // behavior: a negative width from an argument gives no padding ("42|"), a negative precision
    // counts as none ("%.*d" of 0 gives "0"), a character push fills a width or an integer field
    // (4 and 'A' give "  65"), and an integer fills "%f".
    const struct
    {
        const char* format;
        // Signedness comes from the push. "%u" with -1 pushed signed gives "-1". "%d" with -1
        // pushed unsigned gives 18446744073709551615. "%+u" shows the sign only for a signed push.
        Pushes pushes;
        // These are the exact Latin-1 bytes. Code points outside Latin-1 become "?" after a string
        // precision has cut by code points, so "%.2s" of three wide characters keeps two and gives
        // the e-acute byte then "?". The 2^64-1 pushed unsigned into "%.1f" rounds to
        // 18446744073709551616.0 as a double.
        std::string expected;
    } cases[] = {
        { "%5d", [](CStringFormat& f) { f.PushInteger(-42, true); }, "  -42" },
        { "%05d", [](CStringFormat& f) { f.PushInteger(-42, true); }, "-0042" },
        { "%+d", [](CStringFormat& f) { f.PushInteger(7, true); }, "+7" },
        { "%x", [](CStringFormat& f) { f.PushInteger(255, true); }, "ff" },
        { "%#X", [](CStringFormat& f) { f.PushInteger(255, true); }, "0XFF" },
        { "%.0d", [](CStringFormat& f) { f.PushInteger(0, true); }, "" },
        { "%-4d|", [](CStringFormat& f) { f.PushInteger(7, true); }, "7   |" },
        { "%u", [](CStringFormat& f) { f.PushInteger(-1, true); }, "-1" },
        { "%d", [](CStringFormat& f) { f.PushInteger(-1, false); }, "18446744073709551615" },
        { "%x", [](CStringFormat& f) { f.PushInteger(-1, true); }, "ffffffffffffffff" },
        { "%+u", [](CStringFormat& f) { f.PushInteger(5, false); }, "5" },
        { "%+u", [](CStringFormat& f) { f.PushInteger(5, true); }, "+5" },
        { "%*d", [](CStringFormat& f) { f.PushInteger(5, true); f.PushInteger(42, true); }, "   42" },
        { "%*d|", [](CStringFormat& f) { f.PushInteger(-5, true); f.PushInteger(42, true); }, "42|" },
        { "%.*d", [](CStringFormat& f) { f.PushInteger(-3, true); f.PushInteger(0, true); }, "0" },
        { "%*d", [](CStringFormat& f) { f.PushChar(4); f.PushChar('A'); }, "  65" },
        { "%10.3s", [](CStringFormat& f) { f.PushString(String("abcdef")); }, "       abc" },
        { "%-5s|", [](CStringFormat& f) { f.PushString(String("ab")); }, "ab   |" },
        { "%05s", [](CStringFormat& f) { f.PushString(String("ab")); }, "000ab" },
        { "%-05s|", [](CStringFormat& f) { f.PushString(String("ab")); }, "ab000|" },
        { "%s", [](CStringFormat& f) { f.PushString(String(null)); }, "" },
        { "%.2s", [](CStringFormat& f) { f.PushString(String(L"\u00e9\u20ac\u00fc")); }, "\xe9?" },
        { "%c", [](CStringFormat& f) { f.PushChar(0x41); }, "A" },
        { "%c", [](CStringFormat& f) { f.PushChar(0xE9); }, "\xe9" },
        { "%3c|", [](CStringFormat& f) { f.PushChar(0xE9); }, "  \xe9|" },
        { "%c", [](CStringFormat& f) { f.PushChar(0x20AC); }, "?" },
        { "%c", [](CStringFormat& f) { f.PushInteger(0x100000041LL, true); }, "A" },
        { "%f", [](CStringFormat& f) { f.PushInteger(3, true); }, "3.000000" },
        { "%.1f", [](CStringFormat& f) { f.PushInteger(-1, false); }, "18446744073709551616.0" },
        { "100%%", [](CStringFormat&) {}, "100%" },
        { "%d%%%s", [](CStringFormat& f) { f.PushInteger(50, true); f.PushString(String("!")); }, "50%!" },
        { "", [](CStringFormat&) {}, "" },
        { "%47d", [](CStringFormat& f) { f.PushInteger(1, true); }, std::string(46, ' ') + "1" },
        { "%48d", [](CStringFormat& f) { f.PushInteger(1, true); }, std::string(47, ' ') + "1" },
        { "%I64d %lld %hhd %zu %Lf",
          [](CStringFormat& f) {
              // The length modifiers "I64", "ll", "hh", "z" and "L" are accepted and change
              // nothing. The push alone gives the value and its signedness.
              f.PushInteger(1, true);
              f.PushInteger(2, true);
              f.PushInteger(3, true);
              f.PushInteger(4, false);
              f.PushDouble(0.5);
          },
          "1 2 3 4 0.500000" },
        // Where C would differ (see the matrices).
        { "%08.3d", [](CStringFormat& f) { f.PushInteger(5, true); }, "00000005" },
        { "%#x", [](CStringFormat& f) { f.PushInteger(0, true); }, "0x0" },
        { "%#o", [](CStringFormat& f) { f.PushInteger(0, true); }, "00" },
        { "%#.4o", [](CStringFormat& f) { f.PushInteger(8, true); }, "00010" },
        { "%#06X", [](CStringFormat& f) { f.PushInteger(0, true); }, "0X0000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // The braces keep the line a variable definition whatever the argument expression is.
        CStringFormat format{ String(c.format) };
        c.pushes(format);
        EXPECT_EQ(Result(format), c.expected);
    }
}

TEST(StringFormatTest, KeepsLiteralTextOfAnyEncodingAsLatin1)
{
    CStringFormat format(String(L"\u00e9t\u00e9 %d \u20ac\U0001F600."));
    format.PushInteger(2026, true);
    EXPECT_EQ(Result(format), "\xe9t\xe9 2026 ??.");
}

TEST(StringFormatTest, TextsOfEveryLengthComeOutWholeAndTerminated)
{
    // Lengths around the room the formatter keeps for short texts, for the
    // text it assembles and for a copied format (the literal and 5).
    for (int length : { 0, 1, 16, 46, 47, 48, 58, 59, 60, 126, 127, 128, 129, 300, 1000 }) {
        SCOPED_TRACE(length);
        const std::string literal(static_cast<size_t>(length), 'L');
        const std::string pushed(static_cast<size_t>(length), 'p');
        const std::string formatText = literal + "%s|%d";
        CStringFormat format(String(formatText.c_str()));
        format.PushString(String(pushed.c_str()));
        format.PushInteger(-42, true);
        const String result = format.GetResult();
        EXPECT_EQ(BytesOf(result), literal + pushed + "|-42");
        // Checks both the flag and the actual zero byte just past the last byte of the text.
        ASSERT_TRUE(result->IsNullTerminated());
        EXPECT_EQ(result->GetData()[result->GetByteLength()], 0);
    }
}

// The caller's format string goes before the pushes: the formatter reads
// its own copy or reference, not memory that strings made meanwhile reuse.
TEST(StringFormatTest, ReadsItsFormatAfterTheCallersStringIsGone)
{
    for (int length : { 1, 59, 60, 200 }) {
        SCOPED_TRACE(length);
        const std::string literal(static_cast<size_t>(length), 'L');
        const std::string formatText = literal + "%d|%s";
        // Widened one char at a time, which is exact because the format is ASCII.
        const std::wstring wideFormat(formatText.begin(), formatText.end());
        for (bool wide : { false, true }) {
            // The String built here is a temporary that ends with this statement. After that, the
            // formatter only has what it kept itself.
            CStringFormat format(wide ? MakeWString(wideFormat.c_str()) : MakeLatin1String(formatText.c_str()));
            // Sixteen strings with the same length as the format, all '%', are made after that
            // temporary is gone. A formatter that read the old memory would find '%' fields in
            // place of the literal and give a different text or an error.
            const std::string other(formatText.size(), '%');
            std::vector<String> reusers;
            for (int i = 0; i < 8; ++i) {
                reusers.push_back(MakeLatin1String(other.c_str()));
                reusers.push_back(MakeWString(std::wstring(other.begin(), other.end()).c_str()));
            }
            format.PushInteger(7, true);
            format.PushString(String("end"));
            EXPECT_EQ(Result(format), literal + "7|end");
        }
    }
}

TEST(StringFormatTest, BoundsWidthsAndPrecisions)
{
    // The width is clamped to kMaxFieldWidth, so the text is that many characters plus the "|".
    CStringFormat fromText(String("%99999999999d|"));
    fromText.PushInteger(1, true);
    EXPECT_EQ(Result(fromText).size(), static_cast<size_t>(CStringFormat::kMaxFieldWidth) + 1);

    CStringFormat fromArgument(String("%.*f"));
    // The precision from LLONG_MAX is clamped too. 1.0 then gives "1." and kMaxFieldWidth zeros,
    // which is kMaxFieldWidth + 2 characters.
    fromArgument.PushInteger(LLONG_MAX, true);
    fromArgument.PushDouble(1.0);
    EXPECT_EQ(Result(fromArgument).size(), static_cast<size_t>(CStringFormat::kMaxFieldWidth) + 2);

    CStringFormat wideFloat(String("%*e|"));
    // -1 pushed unsigned is the largest width. The field is clamped to kMaxFieldWidth, so the text
    // is that field plus the "|".
    wideFloat.PushInteger(-1, false);
    wideFloat.PushDouble(2.0);
    const std::string text = Result(wideFloat);
    EXPECT_EQ(text.size(), static_cast<size_t>(CStringFormat::kMaxFieldWidth) + 1);
    const std::string tail = CText("%e|", 2.0);
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The padding is made of spaces only, and C's "%e" text ends the field right-aligned.
    EXPECT_EQ(text.find_first_not_of(' '), text.size() - tail.size());
}

TEST(StringFormatTest, RefusesBadFormatsAndMismatchedPushes)
{
    using Call = std::function<void()>;
    // The constructor already rejects a bad first field, while a bad later field comes out at the
    // push that fills the field before it. A width or precision star has its own message when the
    // push is not an integer.
    const struct
    {
        const char* name;
        Call call;
        const char* message;
    } cases[] = {
        { "lone percent sign at the end", [] { CStringFormat f(String("100%")); }, "CStringFormat: invalid format string." },
        { "I not followed by 64", [] { CStringFormat f(String("%I32d")); }, "CStringFormat: invalid format string." },
        { "unknown letter", [] { CStringFormat f(String("%q")); }, "CStringFormat: invalid format string." },
        { "two length modifiers", [] { CStringFormat f(String("%lhd")); }, "CStringFormat: invalid format string." },
        { "six flags", [] { CStringFormat f(String("%-+ #00d")); }, "CStringFormat: too many field flags specified." },
        { "bad later field, found by the push before it",
          [] {
              CStringFormat f(String("%d and %y"));
              f.PushInteger(1, true);
          },
          "CStringFormat: invalid format string." },
        { "push after the last field",
          [] {
              CStringFormat f(String("%d"));
              f.PushInteger(1, true);
              f.PushInteger(2, true);
          },
          "CStringFormat: argument does not match the field's format specification." },
        { "push into a text without fields", [] { CStringFormat(String("plain")).PushString(String("x")); },
          "CStringFormat: argument does not match the field's format specification." },
        { "double for an integer field", [] { CStringFormat(String("%d")).PushDouble(1.0); },
          "CStringFormat: argument does not match the field's format specification." },
        { "string for a character field", [] { CStringFormat(String("%c")).PushString(String("x")); },
          "CStringFormat: argument does not match the field's format specification." },
        { "integer for a string field", [] { CStringFormat(String("%s")).PushInteger(1, true); },
          "CStringFormat: argument does not match the field's format specification." },
        { "character for a floating-point field", [] { CStringFormat(String("%f")).PushChar('a'); },
          "CStringFormat: argument does not match the field's format specification." },
        { "double for a width", [] { CStringFormat(String("%*d")).PushDouble(1.0); },
          "CStringFormat: expected integer value (field width)." },
        { "string for a precision", [] { CStringFormat(String("%.*s")).PushString(String("x")); },
          "CStringFormat: expected integer value (field precision)." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFormatError(c.call, c.message);
    }

    // Five flags are accepted. For "%d" of 1 they give "+1": the "+" shows the sign instead of a
    // space, there is no width to pad, and "#" changes nothing.
    CStringFormat fiveFlags(String("%-+ #0d"));
    fiveFlags.PushInteger(1, true);
    EXPECT_EQ(Result(fiveFlags), "+1");
}

TEST(StringFormatTest, ResultWaitsForEveryArgument)
{
    for (const char* text : { "%d", "%*d", "x%sy%d" }) {
        SCOPED_TRACE(text);
        // The braces keep this from being read as the declaration of a function named format with
        // a String parameter named text.
        CStringFormat format{ String(text) };
        // Only the third text gets a push, and it still lacks the one for "%d". A waiting width
        // star also counts as a missing argument.
        if (text[0] == 'x')
            format.PushString(String("a"));
        try {
            format.GetResult();
            ADD_FAILURE() << "no error";
        } catch (const CInvalidObjectStateError& error) {
            const std::string description = BytesOf(ToCPString(error.GetDescription()));
            EXPECT_NE(description.find("CStringFormat: not all parameters have been pushed in yet."), std::string::npos)
                << description;
        }
    }
}

} // namespace vemo_test
