#include "langres/chf/ChunkIterator.h"

#include "langres/chf/ChunkErrors.h"

namespace chf {

namespace {

// Allocates the objects the library counts; their last Release deletes them.
class CSubChunkStream final : public CChunkStream
{
public:
    CSubChunkStream(IChunkHolder* holder, IStream* base, uint64_t start, uint64_t size)
        : CChunkStream(holder, base, start, size)
    {
    }
};

class CSubChunkIterator final : public CChunkIterator
{
public:
    CSubChunkIterator(IChunkHolder* holder, IStream* base, uint64_t start, uint64_t size)
        : CChunkIterator(holder, base, start, size)
    {
    }
};

uint64_t ReadU64(const unsigned char* bytes)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

} // namespace

CChunkIterator::CChunkIterator(IChunkHolder* holder, IStream* base, uint64_t start, uint64_t size)
    : CChunkStream(holder, base, start, size)
{
}

void CChunkIterator::AddRef()
{
    CChunkStream::AddRef();
}

void CChunkIterator::Release()
{
    CChunkStream::Release();
}

void CChunkIterator::AddChild(CChunkStream* child)
{
    child->m_nextSibling = m_firstChild;
    child->m_previousSibling = nullptr;
    if (m_firstChild)
        m_firstChild->m_previousSibling = child;
    m_firstChild = child;
}

void CChunkIterator::RemoveChild(CChunkStream* child)
{
    if (child->m_previousSibling)
        child->m_previousSibling->m_nextSibling = child->m_nextSibling;
    else if (m_firstChild == child)
        m_firstChild = child->m_nextSibling;
    if (child->m_nextSibling)
        child->m_nextSibling->m_previousSibling = child->m_previousSibling;
    child->m_nextSibling = nullptr;
    child->m_previousSibling = nullptr;
}

void CChunkIterator::Reset()
{
    m_position = 0;
    m_currentOffset = 0;
    m_currentId = 0;
    m_currentSize = 0;
    m_hasCurrent = false;
    m_cut = false;
}

void CChunkIterator::ForgetCurrent()
{
    m_hasCurrent = false;
    m_currentId = 0;
    m_currentSize = 0;
}

bool CChunkIterator::Next()
{
    uint64_t candidate = m_currentOffset;
    if (m_hasCurrent) {
        // Sizes are checked when a chunk is taken, so this cannot wrap; a
        // guard keeps it so if a caller's edits broke the sizes.
        const uint64_t span = kChunkHeaderSize + m_currentSize;
        candidate = span > UINT64_MAX - candidate ? UINT64_MAX : candidate + span;
    }
    m_position = candidate;
    if (m_size < kChunkHeaderSize || candidate > m_size - kChunkHeaderSize) {
        ForgetCurrent();
        m_currentOffset = candidate;
        return false;
    }
    m_currentOffset = candidate;
    unsigned char header[kChunkHeaderSize];
    Read(header, sizeof header);
    m_currentId = static_cast<uint32_t>(header[0]) | static_cast<uint32_t>(header[1]) << 8 |
                  static_cast<uint32_t>(header[2]) << 16 | static_cast<uint32_t>(header[3]) << 24;
    m_currentSize = ReadU64(header + 4);
    const uint64_t payloadStart = CurrentPayloadStart();
    // A removed chunk's stream may have come to rest where a live chunk's
    // payload now starts; it stands for nothing.
    for (CChunkStream* child = m_firstChild; child; child = child->m_nextSibling) {
        if (!child->m_removed && child->m_start == payloadStart) {
            m_currentSize = child->GetSize();
            break;
        }
    }
    // A chunk that claims more than the sequence holds ends the sequence.
    if (m_currentSize > m_size - kChunkHeaderSize - m_currentOffset) {
        ForgetCurrent();
        m_cut = true;
        return false;
    }
    m_hasCurrent = true;
    return true;
}

uint64_t CChunkIterator::CurrentPayloadStart() const
{
    return m_start + m_currentOffset + kChunkHeaderSize;
}

TRef<CChunkStream> CChunkIterator::OpenChunkStream()
{
    if (!m_hasCurrent)
        throw CFormatError("no current chunk to open");
    CChunkStream* child = new CSubChunkStream(this, m_base, CurrentPayloadStart(), m_currentSize);
    AddChild(child);
    return TRef<CChunkStream>::Adopt(child);
}

TRef<CChunkIterator> CChunkIterator::OpenSubIterator()
{
    if (!m_hasCurrent)
        throw CFormatError("no current chunk to open");
    CChunkIterator* child = new CSubChunkIterator(this, m_base, CurrentPayloadStart(), m_currentSize);
    AddChild(child);
    return TRef<CChunkIterator>::Adopt(child);
}

bool CChunkIterator::CurrentHoldsChange(uint64_t at, uint64_t origin) const
{
    return PayloadHoldsChange(CurrentPayloadStart(), m_currentSize, at, origin);
}

void CChunkIterator::AdjustCurrentToInsertion(uint64_t at, uint64_t count, uint64_t origin)
{
    const uint64_t header = m_start + m_currentOffset;
    if (!m_hasCurrent) {
        // The iterator stands before the bytes at its offset: space this
        // sequence gets right there is what the next Next reads, while space
        // a chunk that ends there grows by lies behind the iterator.
        if (at < header || (at == header && origin > m_start))
            m_currentOffset += count;
        return;
    }
    if (at <= header)
        m_currentOffset += count;
    else if (CurrentHoldsChange(at, origin))
        m_currentSize += count;
}

void CChunkIterator::AdjustCurrentToRemoval(uint64_t at, uint64_t count, uint64_t origin)
{
    const uint64_t header = m_start + m_currentOffset;
    if (!m_hasCurrent) {
        if (at <= header)
            m_currentOffset = count <= header - at ? m_currentOffset - count : at - m_start;
        return;
    }
    if (at < header) {
        if (count <= header - at) {
            m_currentOffset -= count;
        } else {
            // The removal took the current chunk's header with it.
            ForgetCurrent();
            m_currentOffset = at - m_start;
        }
    } else if (at == header) {
        ForgetCurrent();
    } else if (CurrentHoldsChange(at, origin)) {
        m_currentSize = count < m_currentSize ? m_currentSize - count : 0;
    }
}

void CChunkIterator::OnSpaceInserted(CChunkStream* source, uint64_t at, uint64_t count, uint64_t origin)
{
    // A change before the payload only moves the start; the current offset
    // is relative to it and stays. One beyond the payload leaves it alone.
    const bool inPayload = HoldsChange(at, origin);
    AdjustToInsertion(at, count, origin);
    if (inPayload)
        AdjustCurrentToInsertion(at, count, origin);
    for (CChunkStream* child = m_firstChild; child;) {
        CChunkStream* next = child->m_nextSibling;
        if (child != source)
            child->OnSpaceInserted(nullptr, at, count, origin);
        child = next;
    }
    PassInsertionUp(source, at, count, origin);
}

void CChunkIterator::OnSpaceRemoved(CChunkStream* source, uint64_t at, uint64_t count, uint64_t origin)
{
    const bool inPayload = HoldsChange(at, origin);
    AdjustToRemoval(at, count, origin);
    if (inPayload)
        AdjustCurrentToRemoval(at, count, origin);
    for (CChunkStream* child = m_firstChild; child;) {
        CChunkStream* next = child->m_nextSibling;
        if (child != source)
            child->OnSpaceRemoved(nullptr, at, count, origin);
        child = next;
    }
    PassRemovalUp(source, at, count, origin);
}

} // namespace chf
