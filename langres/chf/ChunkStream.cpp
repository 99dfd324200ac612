/*
 * Implements the chunk stream. Reads and writes go to the base at start plus position. Every
 * change of size is first applied to this stream's own start and size, then handed to its holder
 * so that enclosing chunks and open siblings follow it. A notice with a null source, one passed
 * down from a holder, is applied without going up again. The size reaches the header's eight bytes
 * before the payload only when the last reference is released and the size has changed since it
 * was last written.
 */
#include "langres/chf/ChunkStream.h"

#include "langres/chf/ChunkErrors.h"

namespace chf {

namespace {

// Adds two offsets, throwing a format error instead of wrapping past the largest 64-bit value.
uint64_t CheckedSum(uint64_t a, uint64_t b)
{
    if (b > UINT64_MAX - a)
        throw CFormatError("offset beyond the largest stream");
    return a + b;
}

} // namespace

CChunkStream::CChunkStream(IChunkHolder* holder, IStream* base, uint64_t start, uint64_t size)
    : m_holder(holder), m_base(base), m_start(start), m_size(size), m_savedSize(size)
{
    if (m_holder)
        m_holder->AddRef();
    m_base->AddRef();
}

// Leaves the holder's list of open children before dropping its reference to the holder, which may
// be the last one.
CChunkStream::~CChunkStream()
{
    if (m_holder) {
        m_holder->RemoveChild(this);
        m_holder->Release();
    }
    m_base->Release();
}

void CChunkStream::AddRef()
{
    ++m_refCount;
}

void CChunkStream::Release()
{
    if (--m_refCount != 0)
        return;
    // A release cannot report a failed write; the header then keeps the size
    // it had.
    try {
        WriteBackSize();
    } catch (...) {
    }
    delete this;
}

void CChunkStream::WriteBackSize()
{
    // Nothing is written when the size is unchanged, when the chunk itself is gone, or when the
    // payload starts too early to have an 8-byte size field in front of it.
    if (m_size == m_savedSize || m_removed || m_start < 8)
        return;
    unsigned char bytes[8];
    // Stores the size little-endian: 300 gives the bytes 2C 01 00 00 00 00 00 00.
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(m_size >> (8 * i));
    m_base->SetPosition(m_start - 8);
    m_base->Write(bytes, sizeof bytes);
    // Marks the size as written, so a later call writes again only after another change.
    m_savedSize = m_size;
}

uint64_t CChunkStream::GetPosition()
{
    return m_position;
}

uint64_t CChunkStream::GetSize()
{
    return m_size;
}

void CChunkStream::SetPosition(uint64_t position)
{
    m_position = position;
}

void CChunkStream::SeekBase()
{
    m_base->SetPosition(CheckedSum(m_start, m_position));
}

void CChunkStream::Read(void* buffer, int32_t count)
{
    if (count < 0)
        throw CFormatError("negative byte count");
    SeekBase();
    m_base->Read(buffer, count);
    // The position stops at the chunk's end: with size 10 and position 8, reading 4 bytes reads
    // base bytes start+8 to start+11 and leaves the position at 10.
    m_position += static_cast<uint64_t>(count);
    if (m_position > m_size)
        m_position = m_size;
}

void CChunkStream::Write(const void* data, int32_t count)
{
    if (count < 0)
        throw CFormatError("negative byte count");
    const uint64_t end = CheckedSum(m_position, static_cast<uint64_t>(count));
    // A write that ends past the chunk grows it first. With size 10, position 8 and 5 bytes, end
    // is 13, so 3 bytes are inserted at start+10, and the holder hears of it with this chunk as
    // origin, so the change at its own end counts as its growth.
    if (end > m_size) {
        const uint64_t growth = end - m_size;
        const uint64_t oldEnd = CheckedSum(m_start, m_size);
        m_base->SetPosition(oldEnd);
        m_base->InsertSpace(growth);
        m_size += growth;
        if (m_holder)
            m_holder->OnSpaceInserted(this, oldEnd, growth, m_start);
    }
    // The base is positioned again after growing, because the insertion left it at the old end.
    SeekBase();
    m_base->Write(data, count);
    m_position = end;
}

void CChunkStream::InsertSpace(uint64_t count)
{
    // The change goes through this stream's own notice, so its size grows first and then the
    // holder hears of it with this stream as source.
    const uint64_t at = CheckedSum(m_start, m_position);
    m_base->SetPosition(at);
    m_base->InsertSpace(count);
    // A change of nothing tells nobody: a removal of nothing at the header an
    // iterator stands on would still make it forget that chunk and read it
    // a second time.
    if (count != 0)
        OnSpaceInserted(this, at, count, m_start);
}

void CChunkStream::RemoveSpace(uint64_t count)
{
    const uint64_t at = CheckedSum(m_start, m_position);
    m_base->SetPosition(at);
    m_base->RemoveSpace(count);
    if (count != 0)
        OnSpaceRemoved(this, at, count, m_start);
}

// With start 100 and size 20, a change at 110 lies inside. A change at 120, the end, counts only
// when origin is 100 or above, not when it was made through an enclosing chunk whose payload
// starts earlier.
bool PayloadHoldsChange(uint64_t start, uint64_t size, uint64_t at, uint64_t origin)
{
    if (at < start)
        return false;
    const uint64_t offset = at - start;
    return offset < size || (offset == size && start <= origin);
}

bool CChunkStream::HoldsChange(uint64_t at, uint64_t origin) const
{
    return !m_removed && PayloadHoldsChange(m_start, m_size, at, origin);
}

// Bytes inserted before the payload move it up. Bytes inside it, or at its end when HoldsChange
// allows, make it larger. Bytes after it change nothing.
void CChunkStream::AdjustToInsertion(uint64_t at, uint64_t count, uint64_t origin)
{
    if (at < m_start)
        m_start += count;
    else if (HoldsChange(at, origin))
        m_size += count;
}

void CChunkStream::AdjustToRemoval(uint64_t at, uint64_t count, uint64_t origin)
{
    if (at >= m_start) {
        // A removal from the payload's start on shrinks it, but never below 0.
        if (HoldsChange(at, origin))
            m_size = count < m_size ? m_size - count : 0;
        return;
    }
    const uint64_t end = m_start + m_size;
    if (count <= m_start - at) {
        // Only bytes before the payload went: the chunk moves down. A removal
        // that takes the payload's last byte with it took the whole chunk.
        if (at + count < end)
            m_start -= count;
        else
            m_removed = true;
    } else {
        // The removal reaches from before the payload into it: the chunk's
        // header is gone with it.
        m_removed = true;
        // The stream keeps what is left of its bytes: with start 100 and size 20, removing 10
        // bytes at 95 leaves start 95 and size 15.
        m_start = at;
        m_size = at + count < end ? end - (at + count) : 0;
    }
}

void CChunkStream::PassInsertionUp(CChunkStream* source, uint64_t at, uint64_t count, uint64_t origin)
{
    // Only a stream's own change goes up. A notice from the holder arrives with a null source and
    // stops here, so it never loops back.
    if (source && m_holder)
        m_holder->OnSpaceInserted(this, at, count, origin);
}

void CChunkStream::PassRemovalUp(CChunkStream* source, uint64_t at, uint64_t count, uint64_t origin)
{
    if (source && m_holder)
        m_holder->OnSpaceRemoved(this, at, count, origin);
}

void CChunkStream::OnSpaceInserted(CChunkStream* source, uint64_t at, uint64_t count, uint64_t origin)
{
    // Adjusts before passing up, so a holder that reads this stream's size already sees the new
    // one.
    AdjustToInsertion(at, count, origin);
    PassInsertionUp(source, at, count, origin);
}

void CChunkStream::OnSpaceRemoved(CChunkStream* source, uint64_t at, uint64_t count, uint64_t origin)
{
    AdjustToRemoval(at, count, origin);
    PassRemovalUp(source, at, count, origin);
}

} // namespace chf
