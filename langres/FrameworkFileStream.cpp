/*
 * Implements a read-only chunk stream over an open framework file. It keeps its own position and
 * seeks the file to it before each read, so SetPosition never touches the file and only Read does.
 * Write and Truncate always throw CFormatError.
 */
#include "langres/FrameworkFileStream.h"

#include "langres/chf/ChunkErrors.h"

#include <utility>

namespace chf {

TRef<CFrameworkFileStream> CFrameworkFileStream::Create(CFile&& file)
{
    return TRef<CFrameworkFileStream>::Adopt(new CFrameworkFileStream(std::move(file)));
}

CFrameworkFileStream::CFrameworkFileStream(CFile&& file)
    : m_file(std::move(file))
{
}

uint64_t CFrameworkFileStream::GetSize()
{
    const LONGLONG size = m_file.GetLength();
    if (size < 0)
        throw CFormatError("file size unknown");
    return static_cast<uint64_t>(size);
}

void CFrameworkFileStream::Read(void* buffer, int32_t count)
{
    if (count < 0)
        throw CFormatError("negative read count");
    // A position beyond what a seek takes is beyond the end of every file.
    if (m_position > static_cast<uint64_t>(INT64_MAX) ||
        m_file.Seek(static_cast<LONGLONG>(m_position), CFile::begin) != static_cast<LONGLONG>(m_position))
        throw CFormatError("read past the end of the file");
    auto* bytes = static_cast<unsigned char*>(buffer);
    // The framework may return fewer bytes than asked, so the loop keeps reading until count is
    // filled, and a zero-byte read means the file ended.
    for (uint32_t filled = 0; filled < static_cast<uint32_t>(count);) {
        const UINT read = m_file.Read(bytes + filled, static_cast<uint32_t>(count) - filled);
        if (read == 0)
            throw CFormatError("read past the end of the file");
        filled += read;
    }
    // The position advances only after the whole count has arrived, so a failed read leaves it
    // where it was.
    m_position += static_cast<uint32_t>(count);
}

void CFrameworkFileStream::Write(const void*, int32_t)
{
    throw CFormatError("the file is open for reading only");
}

void CFrameworkFileStream::Truncate(uint64_t)
{
    throw CFormatError("the file is open for reading only");
}

} // namespace chf
