/*
 * Reads a text's code points in one direction, decoding up to kBatchSize at a time through the
 * encoding's DecodeForward or DecodeBackward and keeping the byte offset of each, so Position
 * needs no rescan. Restart sets where the next batch begins; Next calls DecodeBatch each time the
 * current batch is used up; MoveTo reuses the current batch when the target lies in it. The text's
 * character count is filled in lazily, by TotalCount or when a forward walk reaches the end.
 */
#include "foundation/text/CharCursor.h"

namespace vemo {

CCharCursor::CCharCursor(const EncodedText& text, Direction direction, StringPos start)
    : m_text(text)
    , m_direction(direction)
    , m_start(kStartPosition)
    , m_toRead(-1)
    , m_codePoints{}
    , m_offsets{}
    , m_batchCount(0)
    , m_batchFirstIndex(0)
    , m_batchStartOffset(0)
    , m_nextFirstIndex(0)
    , m_nextBatchOffset(0)
    , m_readIndex(0)
    , m_ended(false)
{
    // A none start becomes the end position, which counts the characters when the count is
    // unknown.
    m_start = ResolveEnd(start);
    Restart(m_start);
}

StringPos CCharCursor::Position() const
{
    if (m_ended || m_readIndex == 0)
        return kNonePosition;
    // Next has already moved the read index past the code point it returned.
    const int entry = m_readIndex - 1;
    // Backward batches run down the text: entry 2 of a batch whose first index is 10 is character
    // 8.
    const int index = m_direction == kForward ? m_batchFirstIndex + entry : m_batchFirstIndex - entry;
    return StringPos{ index, m_offsets[entry] };
}

void CCharCursor::MoveTo(StringPos position)
{
    position = ResolveEnd(position);
    if (!MoveWithinBatch(position))
        Restart(position);
}

int CCharCursor::RemainingLength()
{
    // m_start is fixed at construction; MoveTo does not change it.
    return m_direction == kForward ? TotalCount() - m_start.charIndex : m_start.charIndex;
}

int CCharCursor::TotalCount()
{
    // -1 means unknown; the count is taken once and kept in the cursor's own copy of the text.
    if (m_text.charCount == -1)
        m_text.charCount = m_text.encoding->CountChars(m_text.data, m_text.byteLength, 0);
    return m_text.charCount;
}

StringPos CCharCursor::ResolveEnd(StringPos position)
{
    return position.IsNone() ? StringPos{ TotalCount(), m_text.byteLength } : position;
}

void CCharCursor::Restart(StringPos position)
{
    m_batchCount = 0;
    m_readIndex = 0;
    m_ended = false;
    m_nextBatchOffset = position.byteOffset;
    if (m_direction == kForward) {
        m_nextFirstIndex = position.charIndex;
        // With the count unknown there is no limit, and DecodeBatch asks for full batches.
        m_toRead = m_text.charCount == -1 ? -1 : m_text.charCount - position.charIndex;
    } else {
        // A backward cursor at character n first reads character n-1, and exactly n characters lie
        // before it.
        m_nextFirstIndex = position.charIndex - 1;
        m_toRead = position.charIndex;
    }
}

bool CCharCursor::MoveWithinBatch(StringPos position)
{
    if (m_batchCount == 0)
        return false;
    int entry;
    int startOffset;
    if (m_direction == kForward) {
        entry = position.charIndex - m_batchFirstIndex;
        if (entry < 0 || entry >= m_batchCount)
            return false;
        startOffset = m_offsets[entry];
    } else {
        // The next read gives the code point before the position.
        entry = m_batchFirstIndex - (position.charIndex - 1);
        if (entry < 0 || entry >= m_batchCount)
            return false;
        startOffset = entry == 0 ? m_batchStartOffset : m_offsets[entry - 1];
    }
    // The byte offset must match as well; a position with the right index but another offset
    // restarts decoding.
    if (startOffset != position.byteOffset)
        return false;
    m_readIndex = entry;
    m_ended = false;
    return true;
}

void CCharCursor::DecodeBatch()
{
    m_batchCount = 0;
    m_readIndex = 0;
    if (m_ended)
        return;
    // A known remainder below a batch limits the request: 5 left asks for 5, while 64 or more, or
    // unknown, asks for a full batch.
    const int batchSize = m_toRead == -1 || m_toRead > kBatchSize - 1 ? kBatchSize : m_toRead;
    m_batchFirstIndex = m_nextFirstIndex;
    m_batchStartOffset = m_nextBatchOffset;
    int count = 0;
    if (batchSize > 0) {
        if (m_direction == kForward) {
            m_nextBatchOffset = m_text.encoding->DecodeForward(m_codePoints, batchSize, count, m_text.data,
                                                               m_text.byteLength, m_batchStartOffset, m_offsets);
            // The offset after the batch goes in the extra slot after the last entry.
            m_offsets[count] = m_nextBatchOffset;
        } else {
            m_nextBatchOffset = m_text.encoding->DecodeBackward(m_codePoints, batchSize, count, m_text.data,
                                                                m_text.byteLength, m_batchStartOffset, m_offsets);
        }
    }
    if (count == 0) {
        // Once ended, DecodeBatch decodes nothing and Next keeps returning false until MoveTo
        // restarts the cursor.
        m_ended = true;
        if (m_direction == kForward && m_text.charCount == -1)
            m_text.charCount = m_batchFirstIndex;
        return;
    }
    m_batchCount = count;
    m_nextFirstIndex = m_direction == kForward ? m_batchFirstIndex + count : m_batchFirstIndex - count;
    if (m_toRead != -1)
        m_toRead -= count;
}

} // namespace vemo
