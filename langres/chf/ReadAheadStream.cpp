/*
 * Implements the read-ahead stream. Reads shorter than a block are copied from a block of up to
 * 4096 bytes, read again at the position whenever it does not hold them. Longer reads and every
 * change go straight to the base. The stream keeps its own position and sets it on the base before
 * each pass-through, and each change drops the block first.
 */
#include "langres/chf/ReadAheadStream.h"

#include <cstring>

namespace chf {

TRef<CReadAheadStream> CReadAheadStream::Create(CBaseStream* base)
{
    return TRef<CReadAheadStream>::Adopt(new CReadAheadStream(base));
}

CReadAheadStream::CReadAheadStream(CBaseStream* base)
    : m_base(TRef<CBaseStream>::Share(base)), m_position(base->GetPosition())
{
}

uint64_t CReadAheadStream::GetSize()
{
    return m_base->GetSize();
}

bool CReadAheadStream::BlockHolds(uint64_t position, uint32_t count) const
{
    // Checks the offset into the block before subtracting, so nothing wraps. For a 4096-byte block
    // from 8192, position 12000 with count 300 does not fit, since only 288 bytes remain.
    return position >= m_blockStart && position - m_blockStart <= m_blockLength &&
           count <= m_blockLength - (position - m_blockStart);
}

void CReadAheadStream::ReadBlockAt(uint64_t position)
{
    ForgetBlock();
    const uint64_t size = m_base->GetSize();
    // Reads no more than the base has left: from 10000 in a 12000-byte base the block takes 2000
    // bytes, and at or past the end it is empty.
    const uint64_t rest = position < size ? size - position : 0;
    const uint32_t length = rest < kBlockSize ? static_cast<uint32_t>(rest) : kBlockSize;
    // The buffer only grows, so a later shorter block reuses it.
    if (m_block.size() < length)
        m_block.resize(length);
    m_base->SetPosition(position);
    m_base->Read(m_block.data(), static_cast<int32_t>(length));
    m_blockStart = position;
    m_blockLength = length;
}

void CReadAheadStream::Read(void* buffer, int32_t count)
{
    // A negative count becomes length 0 and is handed to the base unchanged, which decides what it
    // means.
    const uint32_t length = count > 0 ? static_cast<uint32_t>(count) : 0;
    if (length >= kBlockSize || count < 0) {
        m_base->SetPosition(m_position);
        m_base->Read(buffer, count);
    } else {
        if (!BlockHolds(m_position, length)) {
            ReadBlockAt(m_position);
            // Fewer bytes remain than asked for: the base says so its own way.
            if (!BlockHolds(m_position, length)) {
                m_base->SetPosition(m_position);
                m_base->Read(buffer, count);
                m_position += length;
                return;
            }
        }
        memcpy(buffer, m_block.data() + (m_position - m_blockStart), length);
    }
    m_position += length;
}

void CReadAheadStream::Write(const void* data, int32_t count)
{
    ForgetBlock();
    m_base->SetPosition(m_position);
    m_base->Write(data, count);
    m_position = m_base->GetPosition();
}

void CReadAheadStream::Truncate(uint64_t newSize)
{
    ForgetBlock();
    m_base->Truncate(newSize);
}

void CReadAheadStream::Extend(uint64_t newSize)
{
    ForgetBlock();
    m_base->Extend(newSize);
}

} // namespace chf
