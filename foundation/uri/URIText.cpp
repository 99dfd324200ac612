#include "foundation/uri/URIText.h"

#include "foundation/text/CharCursor.h"
#include "foundation/text/CharacterTables.h"

namespace vemo {

namespace {

unsigned int FoldCase(unsigned int codePoint)
{
    return static_cast<unsigned int>(g_characterTables.ToLowerCase(static_cast<std::int32_t>(codePoint)));
}

} // namespace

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

StringPos FindCharFrom(const String& text, unsigned int codePoint, StringPos from)
{
    CCharCursor cursor(EncodedText::FromString(*text), CCharCursor::kForward, from);
    unsigned int current = 0;
    while (cursor.Next(current)) {
        if (current == codePoint)
            return cursor.Position();
    }
    return kNonePosition;
}

StringPos FindLastCharOf(const String& text, unsigned int codePoint)
{
    StringPos last = kNonePosition;
    CCharCursor cursor(EncodedText::FromString(*text), CCharCursor::kForward);
    unsigned int current = 0;
    while (cursor.Next(current)) {
        if (current == codePoint)
            last = cursor.Position();
    }
    return last;
}

bool ContainsAnyOf(const String& text, const char* set)
{
    CCharCursor cursor(EncodedText::FromString(*text), CCharCursor::kForward);
    unsigned int current = 0;
    while (cursor.Next(current)) {
        for (const char* member = set; *member != 0; ++member) {
            if (current == static_cast<unsigned char>(*member))
                return true;
        }
    }
    return false;
}

bool EqualsIgnoringCase(const String& text, const String& other)
{
    return text->GetLength() == other->GetLength() && StartsWithIgnoringCase(text, other, kStartPosition);
}

bool StartsWithIgnoringCase(const String& text, const String& prefix, StringPos at)
{
    CCharCursor cursor(EncodedText::FromString(*text), CCharCursor::kForward, at);
    CCharCursor prefixCursor(EncodedText::FromString(*prefix), CCharCursor::kForward);
    unsigned int wanted = 0;
    while (prefixCursor.Next(wanted)) {
        unsigned int current = 0;
        if (!cursor.Next(current) || FoldCase(current) != FoldCase(wanted))
            return false;
    }
    return true;
}

} // namespace vemo
