#include "foundation/uri/URIText.h"

#include "foundation/text/EncodedText.h"
#include "foundation/text/StringInterface.h"
#include "foundation/text/Utf16Codec.h"

#include <cstring>

namespace vemo {

namespace {

// A byte that the text's encoding cannot read stands for a lone low
// surrogate, U+DC00 + the byte: a code point that no file name can hold, so
// whatever reads the URI sees that something is there instead of losing it.
char32_t UnreadableByte(unsigned char byte)
{
    return static_cast<char32_t>(0xDC00 + byte);
}

// Bytes after the last whole unit of a UTF-16 or UTF-32 text belong to no
// character and are left out, as every conversion of the text leaves them.
void AppendUTF16(std::u32string& codePoints, const unsigned char* data, int size)
{
    int at = 0;
    for (; at + 1 < size;) {
        unsigned int codePoint = 0;
        const int next = Utf16Decode(codePoint, data, size, at);
        // A lone surrogate is kept as the code point of its unit.
        if (next < 0) {
            codePoint = Utf16UnitAt(data, at);
            at += 2;
        } else {
            at = next;
        }
        codePoints.push_back(static_cast<char32_t>(codePoint));
    }
}

void AppendUTF32(std::u32string& codePoints, const unsigned char* data, int size)
{
    const int whole = size - size % 4;
    for (int at = 0; at < whole; at += 4) {
        char32_t codePoint = 0;
        std::memcpy(&codePoint, data + at, sizeof(codePoint));
        codePoints.push_back(codePoint);
    }
}

void AppendDecoded(std::u32string& codePoints, ICharEncoding& encoding, const unsigned char* data, int size)
{
    for (int at = 0; at < size;) {
        unsigned int codePoint = 0;
        const int next = encoding.Decode(codePoint, data, size, at);
        if (next > at) {
            codePoints.push_back(static_cast<char32_t>(codePoint));
            at = next;
        } else {
            codePoints.push_back(UnreadableByte(data[at]));
            ++at;
        }
    }
}

} // namespace

std::u32string CodePointsOf(const String& text)
{
    std::u32string codePoints;
    const EncodedText encoded = EncodedText::FromString(*text);
    if (encoded.data == nullptr || encoded.byteLength <= 0)
        return codePoints;
    codePoints.reserve(static_cast<size_t>(encoded.charCount > 0 ? encoded.charCount : encoded.byteLength));
    const unsigned int id = encoded.encoding->GetId();
    if (id == kUTF16EncodingId)
        AppendUTF16(codePoints, encoded.data, encoded.byteLength);
    else if (id == kUTF32EncodingId)
        AppendUTF32(codePoints, encoded.data, encoded.byteLength);
    else if (id == kLatin1EncodingId)
        codePoints.append(encoded.data, encoded.data + encoded.byteLength);
    else
        AppendDecoded(codePoints, *encoded.encoding, encoded.data, encoded.byteLength);
    return codePoints;
}

std::size_t LeadingServerLength(const std::u32string& path)
{
    if (path.compare(0, 2, U"//") != 0)
        return 0;
    const size_t server = path.find_first_not_of(U'/');
    if (server == std::u32string::npos)
        return path.size();
    const size_t end = path.find(U'/', server);
    return end == std::u32string::npos ? path.size() : end;
}

CURITextBuilder& CURITextBuilder::Append(const String& text)
{
    m_codePoints += CodePointsOf(text);
    return *this;
}

CURITextBuilder& CURITextBuilder::Append(const char* text)
{
    for (; *text != 0; ++text)
        m_codePoints.push_back(static_cast<char32_t>(static_cast<unsigned char>(*text)));
    return *this;
}

CURITextBuilder& CURITextBuilder::Append(unsigned int codePoint)
{
    m_codePoints.push_back(static_cast<char32_t>(codePoint));
    return *this;
}

CURITextBuilder& CURITextBuilder::Append(const std::u32string& codePoints)
{
    m_codePoints += codePoints;
    return *this;
}

String CURITextBuilder::Finish() const
{
    static_assert(sizeof(char32_t) == sizeof(unsigned int), "code points are 32-bit units");
    return MakeUTF32String(reinterpret_cast<const unsigned int*>(m_codePoints.data()),
                           static_cast<int>(m_codePoints.size()));
}

} // namespace vemo
