// Escaping and decoding of URI parts, and the URI text.
#include "foundation/uri/URIObject.h"

#include "foundation/text/Utf8Codec.h"
#include "foundation/uri/URIText.h"

#include <cstring>

namespace vemo {

namespace {

// Indexed by a four-bit value, it gives the lowercase digits that Escape and BuildText write, so
// escapes read "%c3", never "%C3".
const char kHexDigits[] = "0123456789abcdef";

bool StaysUnescaped(char32_t codePoint, const char* allowed)
{
    // Non-ASCII code points are kept: Escape leaves them in the text, and only ToASCIIString turns
    // them into UTF-8 escapes.
    if (codePoint >= 128)
        return true;
    if ((codePoint >= U'a' && codePoint <= U'z') || (codePoint >= U'A' && codePoint <= U'Z') ||
        (codePoint >= U'0' && codePoint <= U'9'))
        return true;
    const char character = static_cast<char>(codePoint);
    // The NUL test is needed because strchr finds the terminator when asked for 0, which would
    // keep a NUL unescaped; "%" is in no allowed set, so it always becomes "%25" and decoding
    // gives it back.
    return character != 0 && (std::strchr("-_.!~*'()", character) != nullptr || std::strchr(allowed, character) != nullptr);
}

// Only values below 256 reach it (ASCII code points from Escape, UTF-8 bytes from BuildText), so
// two digits hold them: 0x20 gives "%20".
void AppendEscape(std::u32string& text, unsigned int byte)
{
    text.push_back(U'%');
    text.push_back(static_cast<char32_t>(kHexDigits[byte >> 4]));
    text.push_back(static_cast<char32_t>(kHexDigits[byte & 0xF]));
}

int HexValue(char32_t codePoint)
{
    if (codePoint >= U'0' && codePoint <= U'9')
        return static_cast<int>(codePoint - U'0');
    if (codePoint >= U'a' && codePoint <= U'f')
        return static_cast<int>(codePoint - U'a') + 10;
    if (codePoint >= U'A' && codePoint <= U'F')
        return static_cast<int>(codePoint - U'A') + 10;
    return -1;
}

// The byte of the escape at index, or -1 when no "%" and two hexadecimal
// digits stand there.
int EscapedByteAt(const std::u32string& text, size_t index)
{
    // The bound check makes a "%" among the last two characters, as in "50%", stay a plain
    // character instead of reading past the end.
    if (index + 3 > text.size() || text[index] != U'%')
        return -1;
    const int high = HexValue(text[index + 1]);
    const int low = HexValue(text[index + 2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// The character that a run of escapes at index forms, and its length in
// escapes; a single escape of a byte from 0x80 up that starts no valid UTF-8
// sequence stands for the character of that code.
char32_t DecodeEscapes(const std::u32string& text, size_t index, int lead, size_t& escapes)
{
    escapes = 1;
    if (lead < 0x80)
        return static_cast<char32_t>(lead);
    // The lead byte's UTF-8 length decides how many escapes to read: for "%c3%a9" the lead is
    // 0xC3, length 2, the escape at index + 3 gives 0xA9, and the pair decodes to U+00E9 with
    // escapes set to 2.
    const int length = Utf8SequenceLength(static_cast<unsigned char>(lead));
    if (length <= 1)
        return static_cast<char32_t>(lead);
    unsigned char bytes[4] = { static_cast<unsigned char>(lead) };
    for (int i = 1; i < length; ++i) {
        const int byte = EscapedByteAt(text, index + 3 * static_cast<size_t>(i));
        // A run cut short, as "%c3" at the end or before plain text, yields the lead byte alone as
        // its own code point.
        if (byte < 0)
            return static_cast<char32_t>(lead);
        bytes[i] = static_cast<unsigned char>(byte);
    }
    unsigned int codePoint = 0;
    // Utf8Decode must take every byte read; any other count falls back to the lead byte, and the
    // following escapes are then decoded on their own.
    if (Utf8Decode(codePoint, bytes, length, 0) != length)
        return static_cast<char32_t>(lead);
    escapes = static_cast<size_t>(length);
    return static_cast<char32_t>(codePoint);
}

} // namespace

String CURI::Escape(const String& text, const char* allowed)
{
    if (!IsPresent(text))
        return text;
    const std::u32string codePoints = CodePointsOf(text);
    size_t firstEscaped = 0;
    while (firstEscaped < codePoints.size() && StaysUnescaped(codePoints[firstEscaped], allowed))
        ++firstEscaped;
    // When nothing needs escaping, the input itself is returned and no new text is built.
    if (firstEscaped == codePoints.size())
        return text;

    std::u32string escaped(codePoints, 0, firstEscaped);
    for (size_t i = firstEscaped; i < codePoints.size(); ++i) {
        if (StaysUnescaped(codePoints[i], allowed))
            escaped.push_back(codePoints[i]);
        else
            AppendEscape(escaped, static_cast<unsigned int>(codePoints[i]));
    }
    return CURITextBuilder().Append(escaped).Finish();
}

String CURI::Unescape(const String& text)
{
    if (text->FindChar('%', kStartPosition).IsNone())
        return text;
    const std::u32string codePoints = CodePointsOf(text);
    std::u32string decoded;
    decoded.reserve(codePoints.size());
    for (size_t i = 0; i < codePoints.size();) {
        const int byte = EscapedByteAt(codePoints, i);
        if (byte < 0) {
            decoded.push_back(codePoints[i++]);
            continue;
        }
        size_t escapes = 1;
        decoded.push_back(DecodeEscapes(codePoints, i, byte, escapes));
        // Skips every escape consumed: six code points for "%c3%a9", three for a single escape.
        i += 3 * escapes;
    }
    return CURITextBuilder().Append(decoded).Finish();
}

String CURI::BuildText(bool asciiOnly) const
{
    CURITextBuilder text;
    if (IsPresent(m_scheme))
        text.Append(m_scheme).Append(':');
    text.Append(m_escapedSchemeSpecificPart);
    if (!asciiOnly)
        return text.Finish();

    std::u32string ascii;
    for (char32_t codePoint : text.CodePoints()) {
        if (codePoint < 128) {
            ascii.push_back(codePoint);
            continue;
        }
        unsigned char bytes[4];
        // Each non-ASCII code point becomes the escapes of its UTF-8 bytes, U+00E9 giving
        // "%c3%a9"; ASCII, existing escapes included, is copied, so nothing is escaped twice.
        const int length = Utf8Encode(static_cast<unsigned int>(codePoint), bytes, sizeof(bytes), 0);
        for (int i = 0; i < length; ++i)
            AppendEscape(ascii, bytes[i]);
    }
    return CURITextBuilder().Append(ascii).Finish();
}

} // namespace vemo
