// Reads the code points of a text in one direction, decoding them in batches
// of up to 64 through the encoding's batch operations; each code point keeps
// its byte offset, so positions come out without re-scanning. A cursor lives
// on the stack of one operation.
#pragma once

#include "foundation/text/EncodedText.h"
#include "foundation/text/StringPos.h"

namespace vemo {

class CCharCursor
{
public:
    enum Direction { kForward, kBackward };
    static constexpr int kBatchSize = 64;

    // A forward cursor reads the code point at start first, a backward one
    // the code point before it. The none position stands for the end.
    CCharCursor(const EncodedText& text, Direction direction, StringPos start = kStartPosition);

    CCharCursor(const CCharCursor&) = delete;
    CCharCursor& operator=(const CCharCursor&) = delete;

    // The next code point in the cursor's direction; false at the end.
    bool Next(unsigned int& codePoint)
    {
        if (m_readIndex == m_batchCount) {
            DecodeBatch();
            if (m_batchCount == 0)
                return false;
        }
        codePoint = m_codePoints[m_readIndex++];
        return true;
    }
    // The position of the code point read last; the none position before the
    // first read and after the end.
    StringPos Position() const;
    // The next read starts at the position, as at construction. A position
    // inside the decoded batch only moves the read index.
    void MoveTo(StringPos position);
    // Code points from the start to the end in the cursor's direction.
    int RemainingLength();
    // Code points of the whole text; counted once when unknown.
    int TotalCount();

private:
    StringPos ResolveEnd(StringPos position);
    void Restart(StringPos position);
    bool MoveWithinBatch(StringPos position);
    void DecodeBatch();

    EncodedText m_text;
    Direction m_direction;
    StringPos m_start;
    // Code points still to be decoded in this direction; -1 while unknown.
    int m_toRead;
    unsigned int m_codePoints[kBatchSize];
    // Forward: where each decoding step began, then the offset after the
    // batch. Backward: the start of each code point.
    int m_offsets[kBatchSize + 1];
    int m_batchCount;
    int m_batchFirstIndex;
    int m_batchStartOffset;
    int m_nextFirstIndex;
    int m_nextBatchOffset;
    int m_readIndex;
    bool m_ended;
};

} // namespace vemo
