// How this string's operations read and address its own text.
#include "foundation/text/StringObject.h"

#include "foundation/text/CharCursor.h"

namespace vemo {

// Packs this string's bytes, lengths, plain unit size, encoding id and owner into one TextRun for
// the search helpers; a new run is built on each call.
TextRun CString::OwnRun() const
{
    return TextRun{ m_data, m_byteLength, m_charCount, m_plainUnitSize, m_encodingId, this };
}

StringPos CString::PositionOf(int index) const
{
    return OwnRun().PositionOf(index);
}

StringPos CString::PositionFromEnd(int n) const
{
    const TextRun run = OwnRun();
    if (n <= 0)
        return StringPos{ m_charCount, m_byteLength };
    // Plain runs, and encodings that cannot step back, count from the start instead: with 10 chars
    // and n 3 this is PositionOf(7).
    if (run.IsPlain() || !m_encoding->CanStepBackward())
        return run.PositionOf(m_charCount - n);
    CCharCursor cursor(OwnText(), CCharCursor::kBackward, kNonePosition);
    unsigned int codePoint = 0;
    for (int i = 0; i < n; ++i)
        cursor.Next(codePoint);
    return cursor.Position();
}

bool CString::CanHold(unsigned int codePoint) const
{
    if (m_encoding->GetId() == kLatin1EncodingId)
        return codePoint <= 0xFF;
    return m_encoding->EncodedSize(codePoint) > 0;
}

} // namespace vemo
