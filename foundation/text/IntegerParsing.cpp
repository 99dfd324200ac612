/*
 * Reads unsigned integers from a String's code points, walking them with a forward cursor, and
 * raises CParseError on failure. ParseWholeInteger also requires that every character is a digit.
 */
#include "foundation/text/IntegerParsing.h"

#include "foundation/text/CharCursor.h"

#include <climits>

namespace vemo {

namespace {

constexpr int kMaxRadix = 36;

[[noreturn]] void RaiseParseError()
{
    throw CParseError(String("Error parsing integer."));
}

// The value of a digit character, or kMaxRadix when it is none.
int DigitValue(unsigned int codePoint)
{
    if (codePoint >= '0' && codePoint <= '9')
        return static_cast<int>(codePoint - '0');
    if (codePoint >= 'A' && codePoint <= 'Z')
        return static_cast<int>(codePoint - 'A') + 10;
    if (codePoint >= 'a' && codePoint <= 'z')
        return static_cast<int>(codePoint - 'a') + 10;
    // No accepted radix exceeds kMaxRadix, so this value always stops the digit loop.
    return kMaxRadix;
}

} // namespace

CParseError::CParseError(const String& description) : CError(description, String("Parse error"))
{
}

P<CException> CParseError::Clone() const
{
    return NewObject<CParseError>(*this);
}

int ParseInteger(const String& text, int* count, int radix)
{
    if (radix <= 0 || radix > kMaxRadix)
        RaiseParseError();

    // The number is gathered unsigned and checked before every step, so a
    // text too long for an int is refused instead of wrapping.
    constexpr unsigned int kLimit = INT_MAX;
    const unsigned int unsignedRadix = static_cast<unsigned int>(radix);
    unsigned int result = 0;
    int digits = 0;
    CCharCursor cursor(EncodedText::FromString(*text), CCharCursor::kForward);
    unsigned int codePoint = 0;
    while (cursor.Next(codePoint)) {
        const int digit = DigitValue(codePoint);
        if (digit >= radix)
            break;
        const unsigned int digitValue = static_cast<unsigned int>(digit);
        // This tests result * radix + digit <= INT_MAX without overflow. For example, with radix
        // 10, result 214748364 and digit 8, (2147483647 - 8) / 10 = 214748363, so it raises; digit
        // 7 passes.
        if (result > (kLimit - digitValue) / unsignedRadix)
            RaiseParseError();
        result = result * unsignedRadix + digitValue;
        ++digits;
    }
    // An empty text, or one that begins with a non-digit, reads no digit.
    if (digits == 0)
        RaiseParseError();
    if (count != nullptr)
        *count = digits;
    return static_cast<int>(result);
}

int ParseWholeInteger(const String& text, int radix)
{
    int count = 0;
    const int result = ParseInteger(text, &count, radix);
    // The digit count is compared with the text's length, so any trailing non-digit makes them
    // differ.
    if (count != text->GetLength())
        RaiseParseError();
    return result;
}

} // namespace vemo
