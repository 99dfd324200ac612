/*
 * Implements three chunk streams: one over owned memory, one over borrowed read-only bytes and one
 * over a Win32 file. Each is made through a static factory that hands a new object to
 * chf::TRef::Adopt, because the constructors are private. The two in-memory streams check a read
 * with Fits before copying, so a read that fails leaves the position unchanged. The file stream
 * passes each operation to the matching Win32 call and turns any failure into chf::CFormatError.
 */
#include "tests/support/chf/ChunkTestStreams.h"

#include "foundation/win32/WinApi.h"
#include "langres/chf/ChunkErrors.h"

#include <cstring>

namespace testing_support {

namespace {

// Whether count bytes at position lie within size.
bool Fits(uint64_t position, int32_t count, uint64_t size)
{
    // Checks that position is within size first and then compares against size - position, so the
    // sum position + count is never computed and cannot wrap. For example, position 10 in size 8
    // gives false.
    return count >= 0 && position <= size && static_cast<uint64_t>(count) <= size - position;
}

} // namespace

chf::TRef<CMemoryChunkStream> CMemoryChunkStream::Create(std::string bytes)
{
    return chf::TRef<CMemoryChunkStream>::Adopt(new CMemoryChunkStream(std::move(bytes)));
}

void CMemoryChunkStream::Write(const void* data, int32_t count)
{
    if (count < 0)
        throw chf::CFormatError("negative byte count");
    const uint64_t end = m_position + static_cast<uint64_t>(count);
    // Writing past the end grows the bytes and zero-fills the gap: a 2-byte write at position 10
    // into 4 bytes leaves 12 bytes, with bytes 4 to 9 set to zero.
    if (end > m_bytes.size())
        m_bytes.resize(static_cast<size_t>(end));
    memcpy(&m_bytes[static_cast<size_t>(m_position)], data, static_cast<size_t>(count));
    m_position = end;
}

void CMemoryChunkStream::Read(void* buffer, int32_t count)
{
    if (!Fits(m_position, count, m_bytes.size()))
        throw chf::CFormatError("read past the end of the stream");
    memcpy(buffer, m_bytes.data() + m_position, static_cast<size_t>(count));
    m_position += static_cast<uint64_t>(count);
}

void CMemoryChunkStream::Truncate(uint64_t newSize)
{
    // Only shrinks the bytes: a larger newSize is ignored and the position is not moved.
    if (newSize < m_bytes.size())
        m_bytes.resize(static_cast<size_t>(newSize));
}

chf::TRef<CByteViewChunkStream> CByteViewChunkStream::Create(const unsigned char* bytes, size_t size)
{
    return chf::TRef<CByteViewChunkStream>::Adopt(new CByteViewChunkStream(bytes, size));
}

void CByteViewChunkStream::Write(const void*, int32_t)
{
    throw chf::CFormatError("read-only stream");
}

void CByteViewChunkStream::Read(void* buffer, int32_t count)
{
    if (!Fits(m_position, count, m_size))
        throw chf::CFormatError("read past the end of the stream");
    memcpy(buffer, m_bytes + m_position, static_cast<size_t>(count));
    m_position += static_cast<uint64_t>(count);
}

void CByteViewChunkStream::Truncate(uint64_t)
{
    throw chf::CFormatError("read-only stream");
}

void CByteViewChunkStream::Extend(uint64_t)
{
    throw chf::CFormatError("read-only stream");
}

chf::TRef<CFileChunkStream> CFileChunkStream::Open(const std::wstring& path)
{
    // OPEN_ALWAYS creates the file if it is missing. FILE_SHARE_READ lets others read the file
    // while it is open, but not write to it.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw chf::CFormatError("cannot open the file");
    return chf::TRef<CFileChunkStream>::Adopt(new CFileChunkStream(file));
}

CFileChunkStream::~CFileChunkStream()
{
    CloseHandle(m_file);
}

uint64_t CFileChunkStream::GetPosition()
{
    LARGE_INTEGER zero{}, position{};
    // Moving the pointer by zero from FILE_CURRENT reports where the pointer already is.
    if (!SetFilePointerEx(m_file, zero, &position, FILE_CURRENT))
        throw chf::CFormatError("cannot tell the file position");
    return static_cast<uint64_t>(position.QuadPart);
}

uint64_t CFileChunkStream::GetSize()
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(m_file, &size))
        throw chf::CFormatError("cannot tell the file size");
    return static_cast<uint64_t>(size.QuadPart);
}

void CFileChunkStream::SetPosition(uint64_t position)
{
    LARGE_INTEGER target{};
    target.QuadPart = static_cast<LONGLONG>(position);
    if (!SetFilePointerEx(m_file, target, nullptr, FILE_BEGIN))
        throw chf::CFormatError("cannot set the file position");
}

void CFileChunkStream::Write(const void* data, int32_t count)
{
    DWORD written = 0;
    if (count < 0 || !WriteFile(m_file, data, static_cast<DWORD>(count), &written, nullptr) ||
        written != static_cast<DWORD>(count))
        throw chf::CFormatError("cannot write the file");
}

void CFileChunkStream::Read(void* buffer, int32_t count)
{
    DWORD read = 0;
    // A short read, as at the end of the file, also throws.
    if (count < 0 || !ReadFile(m_file, buffer, static_cast<DWORD>(count), &read, nullptr) ||
        read != static_cast<DWORD>(count))
        throw chf::CFormatError("read past the end of the file");
}

void CFileChunkStream::Truncate(uint64_t newSize)
{
    // Leaves the position at newSize. SetEndOfFile makes the file longer when newSize is past its
    // end.
    SetPosition(newSize);
    if (!SetEndOfFile(m_file))
        throw chf::CFormatError("cannot cut the file");
}

std::string ReadAll(chf::IStream& stream)
{
    std::string bytes(static_cast<size_t>(stream.GetSize()), '\0');
    stream.SetPosition(0);
    // An empty stream is not read at all.
    if (!bytes.empty())
        stream.Read(&bytes[0], static_cast<int32_t>(bytes.size()));
    return bytes;
}

} // namespace testing_support
