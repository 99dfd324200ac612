// Reading integers from text in any radix from 2 to 36, and the error raised
// when the text holds none.
#pragma once

#include "foundation/text/Exception.h"

namespace vemo {

// Raised by value when a text cannot be read as the value it should hold.
class CParseError : public CError
{
public:
    // The title is "Parse error".
    explicit CParseError(const String& description);

    P<CException> Clone() const override;
};

// Reads the digits at the start of the text ("0"-"9", then "A"-"Z" or "a"-"z"
// for 10-35) up to the first character that is not a digit of the radix; no
// sign, no white space, no prefix. Stores the number of digits read in count
// when count is not null. Raises CParseError "Error parsing integer." when no
// digit was read, when the radix lies outside 1-36, or when the number is
// larger than the largest int; count is then left unchanged.
int ParseInteger(const String& text, int* count, int radix);

// ParseInteger of a text that must consist of digits only: any other
// character raises CParseError "Error parsing integer." as well.
int ParseWholeInteger(const String& text, int radix);

} // namespace vemo
