#include "foundation/uri/URIText.h"

#include "foundation/text/CharCursor.h"

namespace vemo {


std::u32string CodePointsOf(const String& text)
{
    std::u32string codePoints;
    codePoints.reserve(static_cast<size_t>(text->GetLength()));
    CCharCursor cursor(EncodedText::FromString(*text), CCharCursor::kForward);
    unsigned int codePoint = 0;
    while (cursor.Next(codePoint))
        codePoints.push_back(static_cast<char32_t>(codePoint));
    return codePoints;
}

CURITextBuilder& CURITextBuilder::Append(const String& text)
{
    CCharCursor cursor(EncodedText::FromString(*text), CCharCursor::kForward);
    unsigned int codePoint = 0;
    while (cursor.Next(codePoint))
        m_codePoints.push_back(static_cast<char32_t>(codePoint));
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
