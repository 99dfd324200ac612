#include "langres/ReadOnlyFileStream.h"

#include "langres/chf/ChunkErrors.h"

#include <cstdint>

chf::TRef<CReadOnlyFileStream> CReadOnlyFileStream::Open(const wchar_t* path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        throw chf::CFormatError("the file cannot be opened");
    const LONGLONG length = file.GetLength();
    if (length < 0)
        throw chf::CFormatError("the file's size cannot be read");
    return chf::TRef<CReadOnlyFileStream>::Adopt(new CReadOnlyFileStream(std::move(file), static_cast<uint64_t>(length)));
}

void CReadOnlyFileStream::Read(void* buffer, int32_t count)
{
    if (count < 0 || m_position > m_size || static_cast<uint64_t>(count) > m_size - m_position)
        throw chf::CFormatError("read past the end of the file");
    if (count == 0)
        return;
    if (m_file.Seek(static_cast<LONGLONG>(m_position), CFile::begin) < 0 ||
        m_file.Read(buffer, static_cast<UINT>(count)) != static_cast<UINT>(count))
        throw chf::CFormatError("the file cannot be read");
    m_position += static_cast<uint64_t>(count);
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
