// ToLower and ToUpper: a new string only when some code point changes.
#include "foundation/text/StringObject.h"

#include "foundation/text/CharCursor.h"
#include "foundation/text/CharacterTables.h"
#include "foundation/text/TextBuffer.h"

namespace vemo {

P<IString> CString::ToLower() const
{
    return MapCase(false);
}

P<IString> CString::ToUpper() const
{
    return MapCase(true);
}

P<IString> CString::MapCase(bool upper) const
{
    if (m_charCount == 0)
        return Self();
    // A mapping this string cannot hold keeps the original code point, so the
    // result has the same characters everywhere else and the same count.
    auto mapped = [&](unsigned int codePoint) {
        const std::int32_t signedCodePoint = static_cast<std::int32_t>(codePoint);
        const unsigned int result = static_cast<unsigned int>(upper ? g_characterTables->ToUpperCase(signedCodePoint)
                                                                    : g_characterTables->ToLowerCase(signedCodePoint));
        return result == codePoint || CanHold(result) ? result : codePoint;
    };

    CCharCursor cursor(OwnText(), CCharCursor::kForward);
    unsigned int codePoint = 0;
    int byteLength = 0;
    bool changed = false;
    while (cursor.Next(codePoint)) {
        const unsigned int result = mapped(codePoint);
        changed = changed || result != codePoint;
        byteLength += m_encoding->EncodedSize(result);
    }
    if (!changed)
        return Self();

    const int terminatorSize = m_encoding->EncodedSize(0);
    CTextBuffer buffer(byteLength + terminatorSize);
    int written = 0;
    cursor.MoveTo(kStartPosition);
    while (cursor.Next(codePoint))
        written = m_encoding->Encode(mapped(codePoint), buffer.Get(), byteLength, written);
    m_encoding->Encode(0, buffer.Get(), byteLength + terminatorSize, byteLength);
    P<IString> result = NewObject<CString>(buffer.Get(), byteLength, m_charCount, true, m_encoding, kStringAdopt);
    buffer.Release();
    return result;
}

} // namespace vemo
