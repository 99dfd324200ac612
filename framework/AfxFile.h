// CFile: owner of one open file handle, for reading files in pieces. The
// handle is closed when the owner goes out of scope.
#pragma once

#include "foundation/win32/WinApi.h"

class CFile
{
public:
    // Open flags: the access mode with at most one sharing mode; without a
    // sharing mode no one else may open the file while it is open here.
    enum OpenFlags : UINT
    {
        modeRead = 0x0000,
        shareDenyWrite = 0x0020,
        shareDenyNone = 0x0040,
    };
    // Origins of Seek.
    enum SeekPosition : UINT
    {
        begin = 0,
        current = 1,
        end = 2,
    };

    CFile() = default;
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    CFile(CFile&& other) noexcept;
    CFile& operator=(CFile&& other) noexcept;

    // Opens an existing file; closes whatever the owner held before. FALSE
    // when the file cannot be opened; the owner then holds no file.
    BOOL Open(const wchar_t* path, UINT openFlags);
    void Close();
    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }

    // Reads up to count bytes at the current position; answers how many were
    // read, fewer at the end of the file and 0 when nothing could be read.
    UINT Read(void* buffer, UINT count);
    // Moves the position; answers the new position, or -1 when the file is
    // not open or the move is refused (before the start of the file).
    LONGLONG Seek(LONGLONG offset, UINT from);
    // Both answer -1 when the file is not open or the system refuses.
    LONGLONG GetLength() const;
    LONGLONG GetPosition() const;

private:
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
};
