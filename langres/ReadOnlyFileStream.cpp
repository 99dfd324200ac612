/*
 * Serves stream reads from a CFile, reading the file at an explicit offset each time. Reads of
 * kBlockSize bytes or more go straight to the file; shorter ones are copied from one cached block,
 * which is refilled from the current position whenever the request does not lie wholly inside it.
 * Each write, truncate or extend throws.
 */
#include "langres/ReadOnlyFileStream.h"

#include "langres/chf/ChunkErrors.h"

#include <cstdint>
#include <cstring>

chf::TRef<CReadOnlyFileStream> CReadOnlyFileStream::Open(const wchar_t* path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        throw chf::CFormatError("the file cannot be opened");
    const LONGLONG length = file.GetLength();
    // A negative length is reported as a size that cannot be read.
    if (length < 0)
        throw chf::CFormatError("the file's size cannot be read");
    return chf::TRef<CReadOnlyFileStream>::Adopt(new CReadOnlyFileStream(std::move(file), static_cast<uint64_t>(length)));
}

void CReadOnlyFileStream::Read(void* buffer, int32_t count)
{
    // Checked before anything is read, so a failing read leaves the position where it was; the
    // subtraction runs only once m_position ≤ m_size.
    if (count < 0 || m_position > m_size || static_cast<uint64_t>(count) > m_size - m_position)
        throw chf::CFormatError("read past the end of the file");
    const uint32_t length = static_cast<uint32_t>(count);
    if (length >= kBlockSize) {
        ReadAt(m_position, buffer, length);
    } else {
        // Block at 1000 with 4096 bytes, position 5000, 100 bytes: the offset is 4000 and only 96
        // bytes remain, so the block is refilled.
        const bool inBlock = m_position >= m_blockStart && m_position - m_blockStart <= m_blockLength &&
                             length <= m_blockLength - (m_position - m_blockStart);
        if (!inBlock) {
            if (!m_block)
                m_block = std::make_unique<unsigned char[]>(kBlockSize);
            const uint64_t rest = m_size - m_position;
            // Emptied first, so if ReadAt throws, no stale bytes are taken as the block.
            m_blockLength = 0;
            // Reads ahead the smaller of a full block and what remains of the file, which is at
            // least the requested length after the check above.
            const uint32_t ahead = rest < kBlockSize ? static_cast<uint32_t>(rest) : kBlockSize;
            ReadAt(m_position, m_block.get(), ahead);
            m_blockStart = m_position;
            m_blockLength = ahead;
        }
        memcpy(buffer, m_block.get() + (m_position - m_blockStart), length);
    }
    m_position += length;
}

void CReadOnlyFileStream::ReadAt(uint64_t offset, void* buffer, uint32_t count)
{
    if (count == 0)
        return;
    // Seeks on every read, because direct reads and block refills each read at their own offset.
    if (m_file.Seek(static_cast<LONGLONG>(offset), CFile::begin) < 0 || m_file.Read(buffer, count) != count)
        throw chf::CFormatError("the file cannot be read");
}

void CReadOnlyFileStream::Write(const void*, int32_t)
{
    throw chf::CFormatError("the file is open for reading only");
}

void CReadOnlyFileStream::Truncate(uint64_t)
{
    throw chf::CFormatError("the file is open for reading only");
}

void CReadOnlyFileStream::Extend(uint64_t)
{
    throw chf::CFormatError("the file is open for reading only");
}
