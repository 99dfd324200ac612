/*
 * Builds a Latin-1 string from a printf-style format, filling one field per push. The constructor
 * copies literal text up to the first field and parses that field. Each push fills a waiting "*"
 * width or precision, or else formats the field, appends its text, then copies literal text up to
 * the next field and parses it, so a format error surfaces one push early. Integers are written by
 * hand in this file, while floating-point values and ASCII characters go through the C library's
 * _snprintf with a spec rebuilt from the parsed field. ToString refuses while a field waits and
 * keeps a short result inside the string object.
 */
#include "foundation/text/StringFormat.h"

#include "foundation/text/CharCursor.h"
#include "foundation/text/CharEncoding.h"
#include "foundation/text/Latin1CharEncoding.h"
#include "foundation/text/ObjectError.h"
#include "foundation/text/StringObject.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace vemo {

namespace {

// m_specLength starts at 1 for "%", and ReadFlag checks before writing, so at most five flags fit
// and m_spec never holds more than six characters.
constexpr int kMaxFlags = 5;
// Stands for the end of the format in ParseField; none of the characters the parser tests for
// equals it, so the end of the format falls through to the invalid-format error.
constexpr unsigned int kNoChar = 0xFFFFFFFFu;
// Room for a sign, a prefix and the decimal, octal or hexadecimal digits of
// any 64-bit value, as the C library writes them too.
constexpr int kRuntimeMargin = 21;

[[noreturn]] void RaiseFormatError(const char* message)
{
    throw CInvalidArgError(String(message));
}

[[noreturn]] void RaiseNotFinished()
{
    throw CInvalidObjectStateError(String("CStringFormat: not all parameters have been pushed in yet."));
}

bool IsDecimalDigit(unsigned int codePoint)
{
    return codePoint >= '0' && codePoint <= '9';
}

// Room for the octal digits of any 64-bit value, the longest form.
constexpr int kMaxDigits = 22;

// The decimal digits of 0 to 99, two characters each.
constexpr char kDigitPairs[] = "00010203040506070809"
                               "10111213141516171819"
                               "20212223242526272829"
                               "30313233343536373839"
                               "40414243444546474849"
                               "50515253545556575859"
                               "60616263646566676869"
                               "70717273747576777879"
                               "80818283848586878889"
                               "90919293949596979899";

// Writes the decimal digits of a value before next; none for 0. Two digits
// per step: the chain of divisions by a constant (each a multiplication
// whose result the next one waits for) is what writing a number costs, and
// it is shorter on 32 bits.
template <class Unsigned>
char* WriteDecimalDigits(Unsigned value, char* next)
{
    // Writes backwards in pairs: 1234 gives pair 68, so "34" is written and 12 is left; 12 then
    // gives pair 24 and "12", for "1234".
    while (value >= 100) {
        const unsigned int pair = static_cast<unsigned int>(value % 100) * 2;
        value /= 100;
        *--next = kDigitPairs[pair + 1];
        *--next = kDigitPairs[pair];
    }
    // Here the value is below 100: two digits from the table, or one digit, or none for 0.
    if (value >= 10) {
        const unsigned int pair = static_cast<unsigned int>(value) * 2;
        *--next = kDigitPairs[pair + 1];
        *--next = kDigitPairs[pair];
    } else if (value > 0) {
        *--next = static_cast<char>('0' + value);
    }
    return next;
}

// Appends the decimal digits of a value that lies in 0 to kMaxFieldWidth.
int WriteDecimal(char* buffer, int value)
{
    // WriteDecimalDigits writes nothing for 0, but a width or precision of 0, as in "%.0f", must
    // still appear in the spec.
    if (value == 0) {
        buffer[0] = '0';
        return 1;
    }
    // Ten characters hold any 32-bit unsigned value; the values here, at most 65536, need five.
    char digits[10];
    char* const end = digits + sizeof digits;
    const char* const first = WriteDecimalDigits(static_cast<unsigned int>(value), end);
    const int count = static_cast<int>(end - first);
    std::memcpy(buffer, first, static_cast<std::size_t>(count));
    return count;
}

// Writes the digits of a magnitude in the conversion's base so that they end
// at the end of the buffer; none for 0. Each base has its own loop, so that
// no digit costs a division instruction.
int WriteDigits(unsigned long long magnitude, char conversion, char (&digits)[kMaxDigits])
{
    // Digits are written from the end of the array backwards, so the caller finds the first one at
    // digits + kMaxDigits - count.
    char* next = digits + kMaxDigits;
    switch (conversion) {
    // Four bits per hexadecimal digit: 255 gives "ff".
    case 'x':
        for (; magnitude != 0; magnitude >>= 4)
            *--next = "0123456789abcdef"[magnitude & 15];
        break;
    case 'X':
        for (; magnitude != 0; magnitude >>= 4)
            *--next = "0123456789ABCDEF"[magnitude & 15];
        break;
    // Three bits per octal digit: 8 gives "10".
    case 'o':
        for (; magnitude != 0; magnitude >>= 3)
            *--next = static_cast<char>('0' + (magnitude & 7));
        break;
    // 'd', 'i' and 'u' land here.
    default:
        // The top digits of a value above 32 bits first, so that the rest
        // is written on 32 bits.
        if (magnitude > 0xFFFFFFFFull) {
            // 12345678901 splits into a low part 345678901 and a high part 12. A low part of 5
            // gets eight zeros in front, as "000000005", so the digits join without a gap. The
            // high part can still exceed 32 bits; that call then runs its loop on 64 bits.
            constexpr unsigned long long kLowPart = 1000000000;
            const char* const lowEnd = next;
            next = WriteDecimalDigits(static_cast<unsigned int>(magnitude % kLowPart), next);
            // The low part is always nine digits wide.
            while (next > lowEnd - 9)
                *--next = '0';
            next = WriteDecimalDigits(magnitude / kLowPart, next);
        } else {
            next = WriteDecimalDigits(static_cast<unsigned int>(magnitude), next);
        }
        break;
    }
    // The number of digits written, 0 for a magnitude of 0.
    return static_cast<int>(digits + kMaxDigits - next);
}

// Clamps to kMaxFieldWidth: 100000 becomes 65536.
int BoundedWidth(unsigned long long value)
{
    return value > static_cast<unsigned long long>(CStringFormat::kMaxFieldWidth)
               ? CStringFormat::kMaxFieldWidth
               : static_cast<int>(value);
}

// A Latin-1 string that keeps a short text inside the object, so that a
// formatted text costs one allocation instead of two.
class CShortLatin1String : public CString
{
public:
    // 47 text bytes plus a terminator in m_text.
    static constexpr int kCapacity = 47;

    // length at most kCapacity.
    CShortLatin1String(const char* text, int length)
        : CString(m_text, length, true, kStringBorrow)
    {
        // The base was handed m_text before its bytes were written. It borrows them, and they live
        // as long as this object does.
        std::memcpy(m_text, text, static_cast<size_t>(length));
        // The terminator goes at index length, which the extra byte of m_text leaves room for when
        // length is kCapacity.
        m_text[length] = 0;
    }

private:
    char m_text[kCapacity + 1];
};

} // namespace

CStringFormat::CStringFormat(const String& format)
    : m_formatEnded(false)
    , m_latin1Format(nullptr)
    , m_latin1Length(0)
    , m_latin1Index(0)
    , m_hasPutBack(false)
    , m_putBack(0)
    , m_kind(kNoField)
    , m_conversion(0)
    , m_widthFromArgument(false)
    , m_precisionFromArgument(false)
    , m_width(-1)
    , m_precision(-1)
    , m_zeroPad(false)
    , m_leftAlign(false)
    , m_alternate(false)
    , m_plusSign(false)
    , m_spaceSign(false)
    , m_spec{}
    , m_specLength(0)
{
    // A Latin-1 format is read byte by byte: its bytes are its code points.
    if (!format->HasEncoding(kLatin1EncodingId)) {
        // A format in any other encoding is kept and read through a cursor, because its bytes are
        // not code points.
        m_keptFormat = format.GetPointer();
        m_cursor.emplace(EncodedText::FromString(*m_keptFormat), CCharCursor::kForward);
    } else if (format->GetByteLength() <= kCopiedFormatLength) {
        // A short Latin-1 format is copied, so no reference on the caller's string is held.
        m_latin1Length = format->GetByteLength();
        std::memcpy(m_formatCopy, format->GetData(), static_cast<size_t>(m_latin1Length));
        m_latin1Format = m_formatCopy;
    } else {
        // A longer Latin-1 format is kept so that the bytes m_latin1Format points into stay alive.
        m_keptFormat = format.GetPointer();
        m_latin1Format = m_keptFormat->GetData();
        m_latin1Length = m_keptFormat->GetByteLength();
    }
    // Parsing here makes a bad first field raise from the constructor. A format without fields
    // ends at once with m_kind kNoField, so ToString works without any push.
    ParseNextField();
}

CStringFormat::~CStringFormat()
{
}

void CStringFormat::ParseNextField()
{
    // After the end, m_kind stays kNoField from the last ClearField, so any further push raises as
    // a mismatch.
    if (m_formatEnded)
        return;
    // The previous field's flags, width and precision must not leak into the next field; the spec
    // restarts as "%".
    ClearField();
    if (!CopyLiteralText()) {
        m_formatEnded = true;
        return;
    }
    ParseField();
}

void CStringFormat::ClearField()
{
    m_kind = kNoField;
    m_conversion = 0;
    m_widthFromArgument = false;
    m_precisionFromArgument = false;
    m_width = -1;
    m_precision = -1;
    m_zeroPad = false;
    m_leftAlign = false;
    m_alternate = false;
    m_plusSign = false;
    m_spaceSign = false;
    m_spec[0] = '%';
    m_specLength = 1;
}

bool CStringFormat::CopyLiteralText()
{
    unsigned int codePoint = 0;
    while (ReadFormatChar(codePoint)) {
        // Code points above 0xFF have no Latin-1 byte and become '?'.
        if (codePoint != '%') {
            m_result.Append(static_cast<char>(codePoint <= 0xFF ? codePoint : '?'));
            continue;
        }
        // "%%" is a literal percent sign; any other "%" starts a field.
        unsigned int next = 0;
        // A "%" at the very end returns true with nothing put back; ParseField then reads the end
        // of the format and raises.
        if (!ReadFormatChar(next))
            return true;
        if (next == '%') {
            m_result.Append('%');
            continue;
        }
        // The character after "%" is handed back so that ParseField reads it as the field's first
        // character.
        PutBack(next);
        return true;
    }
    return false;
}

bool CStringFormat::ReadFormatChar(unsigned int& codePoint)
{
    // One slot is enough: only CopyLiteralText puts a character back, and ParseField reads it
    // first.
    if (m_hasPutBack) {
        m_hasPutBack = false;
        codePoint = m_putBack;
        return true;
    }
    // A null m_latin1Format means the constructor set up the cursor.
    if (m_latin1Format == nullptr)
        return m_cursor->Next(codePoint);
    if (m_latin1Index == m_latin1Length)
        return false;
    // The bytes are unsigned, so a Latin-1 byte becomes a code point from 0 to 255.
    codePoint = m_latin1Format[m_latin1Index++];
    return true;
}

void CStringFormat::PutBack(unsigned int codePoint)
{
    m_hasPutBack = true;
    m_putBack = codePoint;
}

void CStringFormat::ParseField()
{
    unsigned int c = kNoChar;
    auto next = [this, &c] {
        if (!ReadFormatChar(c))
            c = kNoChar;
    };
    next();

    // Flags may come in any order and may repeat; each is also kept in m_spec for the runtime
    // path.
    while (c == ' ' || c == '#' || c == '+' || c == '-' || c == '0') {
        ReadFlag(c);
        next();
    }

    // A '0' after "%" was taken as a flag above, so a width written in digits starts at '1' to
    // '9'.
    if (c == '*') {
        m_widthFromArgument = true;
        next();
    } else if (c >= '1' && c <= '9') {
        unsigned long long width = 0;
        while (IsDecimalDigit(c)) {
            // Clamping at each step keeps the value from overflowing: a width of twenty nines
            // stops growing at 65536.
            width = std::min<unsigned long long>(width * 10 + (c - '0'), kMaxFieldWidth);
            next();
        }
        m_width = BoundedWidth(width);
    }

    if (c == '.') {
        next();
        // A "." followed by no digits gives precision 0, as in C.
        if (c == '*') {
            m_precisionFromArgument = true;
            next();
        } else {
            unsigned long long precision = 0;
            while (IsDecimalDigit(c)) {
                precision = std::min<unsigned long long>(precision * 10 + (c - '0'), kMaxFieldWidth);
                next();
            }
            m_precision = BoundedWidth(precision);
        }
    }

    // Length modifiers are read and ignored: every integer push is 64-bit.
    if (c == 'I') {
        next();
        if (c != '6')
            RaiseFormatError("CStringFormat: invalid format string.");
        next();
        if (c != '4')
            RaiseFormatError("CStringFormat: invalid format string.");
        next();
    } else if (c == 'l' || c == 'h') {
        // "ll" and "hh" are taken as one modifier; in "lh" the 'h' is left over and raises as a
        // conversion.
        const unsigned int modifier = c;
        next();
        if (c == modifier)
            next();
    } else if (c == 'L' || c == 'j' || c == 't' || c == 'z') {
        next();
    }

    // After any modifier, c must be the conversion letter.
    switch (c) {
    case 'c':
    case 'C':
        m_kind = kCharField;
        break;
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        m_kind = kIntegerField;
        break;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
        m_kind = kFloatField;
        break;
    case 's':
    case 'S':
        m_kind = kStringField;
        break;
    default:
        RaiseFormatError("CStringFormat: invalid format string.");
    }
    m_conversion = static_cast<char>(c);
}

void CStringFormat::ReadFlag(unsigned int flag)
{
    // Checked before writing, so a sixth flag raises before it would reach m_spec.
    if (m_specLength > kMaxFlags)
        RaiseFormatError("CStringFormat: too many field flags specified.");
    switch (flag) {
    case ' ':
        m_spaceSign = true;
        break;
    case '#':
        m_alternate = true;
        break;
    case '+':
        m_plusSign = true;
        break;
    case '-':
        m_leftAlign = true;
        break;
    // Only '0' gets here, since ParseField calls this for five characters alone.
    default:
        m_zeroPad = true;
        break;
    }
    m_spec[m_specLength++] = static_cast<char>(flag);
}

bool CStringFormat::TakeArgumentInteger(long long value, bool isSigned)
{
    // A negative width counts as 0 and a negative precision as none. An unsigned push above the
    // int range clamps to 65536.
    const bool negative = isSigned && value < 0;
    const int bounded = negative ? 0 : BoundedWidth(static_cast<unsigned long long>(value));
    // The width is filled before the precision, the order in which they stand in "%*.*d".
    if (m_widthFromArgument) {
        m_width = bounded;
        m_widthFromArgument = false;
        return true;
    }
    if (m_precisionFromArgument) {
        // As in C, a negative precision counts as none.
        m_precision = negative ? -1 : bounded;
        m_precisionFromArgument = false;
        return true;
    }
    // No "*" waits, so the value is the field's own argument.
    return false;
}

void CStringFormat::RequireField(FieldKind kind)
{
    if (m_widthFromArgument)
        RaiseFormatError("CStringFormat: expected integer value (field width).");
    if (m_precisionFromArgument)
        RaiseFormatError("CStringFormat: expected integer value (field precision).");
    if (m_kind != kind)
        RaiseFormatError("CStringFormat: argument does not match the field's format specification.");
}

void CStringFormat::PushInteger(long long value, bool isSigned)
{
    // A waiting "*" takes this push and the field stays open for the next one.
    if (TakeArgumentInteger(value, isSigned))
        return;
    switch (m_kind) {
    case kIntegerField:
        FormatInteger(value, isSigned);
        break;
    case kFloatField:
        // An unsigned push goes through unsigned long long, so -1 pushed as unsigned becomes
        // 18446744073709551615.0.
        FormatDouble(isSigned ? static_cast<double>(value) : static_cast<double>(static_cast<unsigned long long>(value)));
        break;
    case kCharField:
        FormatChar(static_cast<unsigned int>(value));
        break;
    default:
        // A string field, or the ended format, cannot take an integer.
        RaiseFormatError("CStringFormat: argument does not match the field's format specification.");
    }
    // The field is done; a bad next field raises from here.
    ParseNextField();
}

void CStringFormat::PushDouble(double value)
{
    RequireField(kFloatField);
    FormatDouble(value);
    ParseNextField();
}

void CStringFormat::PushString(const String& text)
{
    RequireField(kStringField);
    FormatString(text);
    ParseNextField();
}

void CStringFormat::PushChar(unsigned int codePoint)
{
    // While a "*" waits or for an integer field, the code point is passed on as a signed integer.
    if (m_widthFromArgument || m_precisionFromArgument || m_kind == kIntegerField) {
        PushInteger(static_cast<long long>(codePoint), true);
        return;
    }
    if (m_kind != kCharField)
        RaiseFormatError("CStringFormat: argument does not match the field's format specification.");
    FormatChar(codePoint);
    ParseNextField();
}

String CStringFormat::ToString()
{
    // Fields and stars are taken in order, so m_kind is kNoField only once the format has ended
    // with nothing waiting.
    if (m_kind != kNoField)
        RaiseNotFinished();
    const int length = static_cast<int>(m_result.Length());
    // A short result goes inside the string object, costing one allocation; a longer one is copied
    // by MakeLatin1String.
    if (length <= CShortLatin1String::kCapacity)
        return String(NewObject<CShortLatin1String>(m_result.Data(), length));
    return MakeLatin1String(m_result.Data(), length);
}

void CStringFormat::FormatInteger(long long value, bool isSigned)
{
    // Hexadecimal and octal ignore the sign: -1 with "%x" gives ffffffffffffffff.
    const bool asSigned = isSigned && m_conversion != 'x' && m_conversion != 'X' && m_conversion != 'o';
    unsigned long long magnitude = static_cast<unsigned long long>(value);
    char sign = 0;
    if (asSigned && value < 0) {
        // Negation in unsigned arithmetic, so the smallest long long gives 9223372036854775808
        // without overflow.
        magnitude = 0 - magnitude;
        sign = '-';
    } else if (asSigned && m_plusSign) {
        sign = '+';
    } else if (asSigned && m_spaceSign) {
        sign = ' ';
    }

    const bool hexadecimal = m_conversion == 'x' || m_conversion == 'X';
    char digits[kMaxDigits];
    const int digitCount = WriteDigits(magnitude, m_conversion, digits);
    const char* firstDigit = digits + kMaxDigits - digitCount;

    // Precision 0 with the value 0 writes no digits, as in C; otherwise at least one digit shows,
    // the '0' of a zero value coming from the padding below.
    int length = m_precision >= 0 ? std::max(digitCount, m_precision) : std::max(digitCount, 1);
    // The prefix "0x", "0X" or "0" counts toward the length, so a precision does not add zeros
    // before it.
    const int prefixLength = !m_alternate ? 0 : hexadecimal ? 2 : m_conversion == 'o' ? 1 : 0;
    length += prefixLength;
    const int signLength = sign != 0 ? 1 : 0;

    int leftSpaces = 0;
    int rightSpaces = 0;
    // "%08d" of -42: sign 1, length 2, width 8, so fill is 5 and length becomes 7, which writes
    // "-0000042".
    if (signLength + length < m_width) {
        const int fill = m_width - signLength - length;
        if (m_leftAlign)
            rightSpaces = fill;
        else if (m_zeroPad)
            length += fill;
        else
            leftSpaces = fill;
    }

    AppendRepeated(' ', leftSpaces);
    if (sign != 0)
        m_result.Append(sign);
    if (prefixLength > 0)
        m_result.Append('0');
    if (prefixLength > 1)
        m_result.Append(m_conversion);
    // The zeros from the precision and from zero padding go after the sign and prefix, before the
    // digits.
    AppendRepeated('0', length - prefixLength - digitCount);
    m_result.Append(firstDigit, static_cast<size_t>(digitCount));
    AppendRepeated(' ', rightSpaces);
}

void CStringFormat::FormatDouble(double value)
{
    const bool fixedOrGeneral = m_conversion == 'f' || m_conversion == 'g' || m_conversion == 'G';
    // A buffer estimate: 308 integer digits under f, g and G or the width when larger, one for the
    // point, and the precision, or 20 when none is given. "%.2f" asks for 308 + 1 + 2, plus 21 in
    // the call, that is 332 bytes.
    int size = std::max(fixedOrGeneral ? 308 : 1, m_width) + 1 + (m_precision >= 0 ? m_precision : 20);
    // e, E, g and G get one more margin for their exponent.
    if (m_conversion != 'f')
        size += kRuntimeMargin;
    FormatWithRuntime(m_conversion, value, size + kRuntimeMargin);
}

void CStringFormat::FormatChar(unsigned int codePoint)
{
    // A code point above 127 is formatted as a one-character string, so width, precision and '-'
    // act as for "%s", and above U+00FF it comes out as "?".
    if (codePoint > 127) {
        m_kind = kStringField;
        FormatString(MakeUTF32String(&codePoint, 1));
        return;
    }
    // An ASCII character fits in its width plus the margin.
    FormatWithRuntime('c', static_cast<int>(codePoint), std::max(1, m_width) + kRuntimeMargin);
}

template <class Value>
void CStringFormat::FormatWithRuntime(char letter, Value value, int bufferSize)
{
    // "%", the flags, the width, "." and the precision, the letter.
    char spec[sizeof(m_spec) + 16];
    // The rebuilt spec holds at most six flag characters, five width digits, ".", five precision
    // digits, the letter and a terminator: 19 of the 24 bytes. No length modifier is written.
    int length = m_specLength;
    std::memcpy(spec, m_spec, static_cast<size_t>(m_specLength));
    if (m_width >= 0)
        length += WriteDecimal(spec + length, m_width);
    if (m_precision >= 0) {
        spec[length++] = '.';
        length += WriteDecimal(spec + length, m_precision);
    }
    spec[length++] = letter;
    spec[length] = 0;

    // The sizes above always suffice; a C library that writes more is given
    // a larger buffer instead of being cut short.
    for (int size = bufferSize;; size *= 2) {
        if (static_cast<int>(m_scratch.size()) < size)
            m_scratch.resize(static_cast<size_t>(size));
        // _snprintf returns a negative value when the text does not fit; the written text is used
        // only when it fits entirely in size.
        const int written = _snprintf(m_scratch.data(), static_cast<size_t>(size), spec, value);
        if (written >= 0 && written < size) {
            m_result.Append(m_scratch.data(), static_cast<size_t>(written));
            return;
        }
        // The check follows an attempt; once size passes 16 times kMaxFieldWidth, 1048576 bytes,
        // the field raises instead of doubling again.
        if (size > 16 * kMaxFieldWidth)
            throw std::length_error("CStringFormat: field too long");
    }
}

void CStringFormat::FormatString(const String& text)
{
    // Counted in code points; a precision keeps only the first count of them.
    int count = text->GetLength();
    if (m_precision >= 0 && count > m_precision)
        count = m_precision;
    const int fill = m_width > count ? m_width - count : 0;
    // The '0' flag pads strings with zeros too, on whichever side '-' chooses.
    const char fillChar = m_zeroPad ? '0' : ' ';
    if (!m_leftAlign)
        AppendRepeated(fillChar, fill);
    AppendText(*text, count);
    if (m_leftAlign)
        AppendRepeated(fillChar, fill);
}

void CStringFormat::AppendText(const IString& text, int count)
{
    // A Latin-1 string's bytes are its code points, so count bytes are count code points.
    if (text.HasEncoding(kLatin1EncodingId)) {
        m_result.Append(reinterpret_cast<const char*>(text.GetData()), static_cast<size_t>(count));
        return;
    }
    // Other encodings are decoded; code points above 0xFF become '?'.
    CCharCursor cursor(EncodedText::FromString(text), CCharCursor::kForward);
    unsigned int codePoint = 0;
    for (int i = 0; i < count && cursor.Next(codePoint); ++i)
        m_result.Append(static_cast<char>(codePoint <= 0xFF ? codePoint : '?'));
}

void CStringFormat::AppendRepeated(char character, int count)
{
    // A count of 0 or less appends nothing.
    if (count > 0)
        m_result.AppendRepeated(character, static_cast<size_t>(count));
}

} // namespace vemo
