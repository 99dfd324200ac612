/*
 * Wraps one Windows file handle opened for reading, with INVALID_HANDLE_VALUE as the closed state.
 * Open and move assignment close any held handle first, and each query returns 0 or -1 instead of
 * raising when the handle is closed or the system call fails.
 */
#include "framework/AfxFile.h"

#include <utility>

namespace {

// shareDenyNone is tested first, so it wins when both sharing flags are set; no flag gives 0,
// exclusive access.
DWORD ShareModeOf(UINT openFlags)
{
    if (openFlags & CFile::shareDenyNone)
        return FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    if (openFlags & CFile::shareDenyWrite)
        return FILE_SHARE_READ;
    return 0;
}

} // namespace

CFile::CFile(CFile&& other) noexcept
    : m_hFile(std::exchange(other.m_hFile, INVALID_HANDLE_VALUE))
{
}

CFile& CFile::operator=(CFile&& other) noexcept
{
    // A self-move would otherwise close the handle and then take it back closed.
    if (this != &other) {
        Close();
        m_hFile = std::exchange(other.m_hFile, INVALID_HANDLE_VALUE);
    }
    return *this;
}

BOOL CFile::Open(const wchar_t* path, UINT openFlags)
{
    Close();
    // The access is always GENERIC_READ and the file must exist; openFlags only picks the sharing
    // mode.
    m_hFile = CreateFileW(path, GENERIC_READ, ShareModeOf(openFlags), nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    return IsOpen();
}

void CFile::Close()
{
    if (IsOpen())
        CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}

UINT CFile::Read(void* buffer, UINT count)
{
    DWORD read = 0;
    // A failed ReadFile and a zero count both return 0, the same as the end of the file.
    if (!IsOpen() || count == 0 || !ReadFile(m_hFile, buffer, count, &read, nullptr))
        return 0;
    return read;
}

LONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    if (!IsOpen())
        return -1;
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER position;
    // The SeekPosition values 0, 1 and 2 equal FILE_BEGIN, FILE_CURRENT and FILE_END, so from is
    // passed straight through.
    if (!SetFilePointerEx(m_hFile, distance, &position, from))
        return -1;
    return position.QuadPart;
}

LONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!IsOpen() || !GetFileSizeEx(m_hFile, &size))
        return -1;
    return size.QuadPart;
}

LONGLONG CFile::GetPosition() const
{
    if (!IsOpen())
        return -1;
    // A zero move from the current position reads the position without changing it.
    LARGE_INTEGER zero = {};
    LARGE_INTEGER position;
    if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
        return -1;
    return position.QuadPart;
}
