// A formatter with the field syntax of the C library's printf that takes its
// arguments one push at a time and builds a string.
#pragma once

#include "foundation/core/Object.h"
#include "foundation/text/CharCursor.h"
#include "foundation/text/InlineTextBuffer.h"
#include "foundation/text/String.h"

#include <optional>
#include <vector>

namespace vemo {

// Made as a local object for one text: construct it with the format, push one
// argument per "*" and per field in the order they appear, then GetResult.
// Each push finishes its field and appends the field's text and the literal
// text after it up to the next field. The result is a Latin-1 string: code
// points above U+00FF come out as "?".
//
// Format errors raise CInvalidArgError and are found one field ahead: a bad
// first field raises from the constructor, a bad later field from the push
// that filled the field before it. A formatter that raised is not reused.
//
// Differences from the C library: "%d", "%i" and "%u" are signed exactly when
// the value was pushed as signed; "0" pads integers with zeros even with a
// precision; "#" writes its prefix also for the value 0; a negative "*" width
// counts as 0. Widths and precisions above kMaxFieldWidth count as that.
class CStringFormat : public CObject
{
public:
    static constexpr int kMaxFieldWidth = 65536;

    explicit CStringFormat(const String& format);
    ~CStringFormat() override;
    CStringFormat(const CStringFormat&) = delete;
    CStringFormat& operator=(const CStringFormat&) = delete;

    // Fills a waiting "*" width or precision, else the waiting field; a
    // floating-point field takes the value as a double, a character field
    // its low 32 bits.
    void PushInteger(long long value, bool isSigned);
    void PushDouble(double value);
    void PushString(const String& text);
    // A code point; fills a "*" or an integer field as a signed integer.
    void PushChar(unsigned int codePoint);

    // The finished text; raises CInvalidObjectStateError while a field or a
    // "*" still waits for its argument.
    String ToString() override;
    String GetResult() { return ToString(); }

private:
    enum FieldKind { kNoField = 0, kIntegerField = 1, kFloatField = 2, kCharField = 3, kStringField = 4 };

    void ParseNextField();
    void ClearField();
    // Appends the literal text up to the next "%" that starts a field; false
    // when the format ends first.
    bool CopyLiteralText();
    void ParseField();
    // The next code point of the format; a code point put back is read first.
    bool ReadFormatChar(unsigned int& codePoint);
    void PutBack(unsigned int codePoint);
    void ReadFlag(unsigned int flag);

    bool TakeArgumentInteger(long long value, bool isSigned);
    // Refuses a push that is not an integer while a "*" waits, and a push
    // for a field of another kind.
    void RequireField(FieldKind kind);

    void FormatInteger(long long value, bool isSigned);
    void FormatDouble(double value);
    void FormatChar(unsigned int codePoint);
    void FormatString(const String& text);
    // Writes a value through the C library's bounded formatting with this
    // field's flags, width, precision and the letter; appends what it wrote.
    template <class Value>
    void FormatWithRuntime(char letter, Value value, int bufferSize);

    // The first count characters of the text.
    void AppendText(const IString& text, int count);
    void AppendRepeated(char character, int count);

    // A short Latin-1 format, the kind a literal makes, is copied into
    // m_formatCopy, so that the formatter needs no reference on the
    // caller's string; any other format is kept.
    static constexpr int kCopiedFormatLength = 64;

    P<IString> m_keptFormat;
    bool m_formatEnded;
    // A Latin-1 format's bytes (the copy or the kept string's), read by
    // index; any other format is read through the cursor.
    const unsigned char* m_latin1Format;
    int m_latin1Length;
    int m_latin1Index;
    std::optional<CCharCursor> m_cursor;
    bool m_hasPutBack;
    unsigned int m_putBack;
    unsigned char m_formatCopy[kCopiedFormatLength];
    // The Latin-1 bytes of the text built so far.
    CInlineTextBuffer m_result;

    FieldKind m_kind;
    char m_conversion;
    bool m_widthFromArgument;
    bool m_precisionFromArgument;
    int m_width;
    int m_precision;
    bool m_zeroPad;
    bool m_leftAlign;
    bool m_alternate;
    bool m_plusSign;
    bool m_spaceSign;
    // "%" and the flag characters as written.
    char m_spec[8];
    int m_specLength;
    // Output of the C library's formatting, kept from field to field.
    std::vector<char> m_scratch;
};

} // namespace vemo
