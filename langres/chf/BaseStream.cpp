/*
 * Implements the intrusive reference count, and the byte shifting that opens or closes a gap at
 * the current position. Both shifts go through one move buffer, allocated on first use, and
 * through the subclass's SetPosition, Read, Write, Truncate and Extend, with one seek to read and
 * one to write for each block. Insertion copies blocks from the end backward and removal copies
 * them forward, so each source block is read before its bytes are overwritten.
 */
#include "langres/chf/BaseStream.h"

#include "langres/chf/ChunkErrors.h"

#include <algorithm>

namespace chf {

void CBaseStream::AddRef()
{
    ++m_refCount;
}

void CBaseStream::Release()
{
    // The count starts at 1, so the creator's reference is released by the last Release.
    if (--m_refCount == 0)
        delete this;
}

unsigned char* CBaseStream::MoveBuffer()
{
    if (!m_moveBuffer) {
        m_moveBuffer = std::make_unique<unsigned char[]>(kMoveBufferSize);
        m_moveBufferSize = kMoveBufferSize;
    }
    return m_moveBuffer.get();
}

void CBaseStream::InsertSpace(uint64_t count)
{
    if (count == 0)
        return;
    unsigned char* buffer = MoveBuffer();
    const uint64_t position = GetPosition();
    const uint64_t size = GetSize();
    // The check is made before any change: position + count and size + count must both fit in 64
    // bits.
    if (count > UINT64_MAX - std::max(position, size))
        throw CFormatError("inserted space beyond the largest stream");
    // At or past the end no bytes need to move; the stream grows from its current size by count.
    if (position >= size) {
        Extend(size + count);
        SetPosition(position);
        return;
    }
    // Last block first, so no block is overwritten before it has been read.
    uint64_t blockEnd = size;
    bool extended = false;
    while (blockEnd > position) {
        // With size 100000, position 10000 and count 5, the first block is bytes 34464 to 99999,
        // written to 34469, and the second is bytes 10000 to 34463.
        const uint32_t length = static_cast<uint32_t>(std::min<uint64_t>(m_moveBufferSize, blockEnd - position));
        const uint64_t blockStart = blockEnd - length;
        SetPosition(blockStart);
        Read(buffer, static_cast<int32_t>(length));
        // The stream grows once, after the last block is already in the buffer; Extend writes from
        // its own zero block, so the buffer is not overwritten.
        if (!extended) {
            if (blockEnd + count > size)
                Extend(blockEnd + count);
            extended = true;
        }
        SetPosition(blockStart + count);
        Write(buffer, static_cast<int32_t>(length));
        blockEnd = blockStart;
    }
    SetPosition(position);
}

void CBaseStream::RemoveSpace(uint64_t count)
{
    if (count == 0)
        return;
    unsigned char* buffer = MoveBuffer();
    const uint64_t position = GetPosition();
    const uint64_t size = GetSize();
    // The condition is written with subtraction so it cannot overflow; the removed range must end
    // no later than the stream does.
    if (position > size || count > size - position)
        throw CFormatError("removed space beyond the end of the stream");
    uint64_t from = position + count;
    uint64_t to = position;
    while (from < size) {
        const uint32_t length = static_cast<uint32_t>(std::min<uint64_t>(m_moveBufferSize, size - from));
        SetPosition(from);
        Read(buffer, static_cast<int32_t>(length));
        SetPosition(to);
        Write(buffer, static_cast<int32_t>(length));
        from += length;
        to += length;
    }
    // After the moves, the last count bytes are duplicates and are cut off.
    Truncate(size - count);
}

void CBaseStream::Extend(uint64_t newSize)
{
    // Insertion extends while the move buffer holds a block on its way, so
    // the new bytes come from a zero block of their own.
    static const unsigned char kZeros[4096] = {};
    const uint64_t position = GetPosition();
    uint64_t size = GetSize();
    SetPosition(size);
    while (size < newSize) {
        const uint32_t length = static_cast<uint32_t>(std::min<uint64_t>(sizeof kZeros, newSize - size));
        Write(kZeros, static_cast<int32_t>(length));
        size += length;
    }
    SetPosition(position);
}

} // namespace chf
