/*
 * Implements the disk stream over one Windows file handle, one mutex and the URI copy made at
 * opening. OpenFile turns the URI and the integer modes into a CreateFileW call, mapping each mode
 * through ShareFlags, CreationDisposition and AccessFlags, and the constructor stores the handle
 * it answers. Every position query and seek passes through MoveFilePointer. GetPosition, the three
 * seeks, Skip and the markers therefore all read and move the same file pointer that ReadFile and
 * WriteFile advance.
 */
#include "foundation/streams/win32/DiskIOStream.h"

#include "foundation/core/Cast.h"
#include "foundation/core/GlobalMutex.h"
#include "foundation/core/MutexLock.h"
#include "foundation/streams/StreamErrors.h"
#include "foundation/system/FileURIPath.h"
#include "foundation/system/SystemInterface.h"
#include "foundation/system/WindowsVersion.h"
#include "foundation/text/ObjectError.h"
#include "foundation/uri/URIError.h"
#include "foundation/win32/SystemError.h"
#include "foundation/win32/WideText.h"
#include "foundation/win32/WinApi.h"

#include <string>

namespace vemo {
namespace win32 {

namespace {

DWORD ShareFlags(int shareMode)
{
    switch (shareMode) {
    case 0:
        return 0;
    case 1:
        return FILE_SHARE_READ;
    case 2:
        // Windows 2000 and later let others rename and delete the file too.
        if (IsWindowsVersionAtLeast(5, 0, -1, -1))
            return FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default:
        throw CInvalidArgError();
    }
}

DWORD CreationDisposition(int creationMode)
{
    switch (creationMode) {
    case 1:
        return OPEN_EXISTING;
    case 2:
        return CREATE_ALWAYS;
    case 3:
        return OPEN_ALWAYS;
    default:
        throw CInvalidArgError();
    }
}

DWORD AccessFlags(int access)
{
    DWORD flags = 0;
    if ((access & CDiskIOStream::kAccessRead) != 0)
        flags |= GENERIC_READ;
    if ((access & CDiskIOStream::kAccessWrite) != 0)
        flags |= GENERIC_WRITE;
    return flags;
}

HANDLE OpenFile(IURI* uri, int shareMode, int creationMode, int access, bool deleteOnClose)
{
    // A null URI raises before any other check, so the errors below that carry the URI can name
    // it.
    if (uri == nullptr)
        throw CFileNotFoundError();
    if ((uri->HasScheme() && !uri->IsScheme(String("file"))) || !uri->HasPath())
        throw CFileNotFoundError(uri);
    // Both modes are checked before the path is built, so a bad mode raises CInvalidArgError
    // without touching the file system.
    const DWORD share = ShareFlags(shareMode);
    const DWORD creation = CreationDisposition(creationMode);
    const std::wstring path = ToWideText(FilePathFromURI(*GetSystem(), *uri));
    const DWORD flags = deleteOnClose ? FILE_FLAG_DELETE_ON_CLOSE | FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_NORMAL;
    const HANDLE handle = ::CreateFileW(path.c_str(), AccessFlags(access), share, nullptr, creation, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        RaiseSystemError(::GetLastError(), String(null), uri);
    return handle;
}

// The count of a read or a write: a negative one would reach the system as
// a count of more than two billion bytes.
DWORD ByteCount(int count)
{
    if (count < 0)
        throw CInvalidArgError(String("count"));
    return static_cast<DWORD>(count);
}

} // namespace

// The handle is initialised first, as m_handle is the first member. When OpenFile raises, no mutex
// is made and the URI is not cloned, and a null URI never reaches the Clone call.
CDiskIOStream::CDiskIOStream(IURI* uri, int shareMode, int creationMode, int access, bool deleteOnClose)
    : m_handle(OpenFile(uri, shareMode, creationMode, access, deleteOnClose))
    , m_mutex(CreateMutex())
    , m_uri(uri->Clone())
{
}

CDiskIOStream::~CDiskIOStream()
{
}

P<CDiskIOStream> CDiskIOStream::Create(IURI* uri, int shareMode, int creationMode, bool deleteOnClose)
{
    return NewObject<CDiskIOStream>(uri, shareMode, creationMode, kAccessRead | kAccessWrite, deleteOnClose);
}

void CDiskIOStream::CheckOpen() const
{
    if (!m_handle.IsOpen())
        throw CStreamClosedError();
}

std::uint64_t CDiskIOStream::MoveFilePointer(std::int64_t distance, unsigned long method)
{
    CMutexLock lock(m_mutex);
    CheckOpen();
    LARGE_INTEGER move;
    move.QuadPart = distance;
    LARGE_INTEGER position;
    if (!::SetFilePointerEx(m_handle.Get(), move, &position, method))
        RaiseSystemError(::GetLastError(), String(null), m_uri);
    return static_cast<std::uint64_t>(position.QuadPart);
}

std::uint64_t CDiskIOStream::GetPosition()
{
    return MoveFilePointer(0, FILE_CURRENT);
}

std::uint64_t CDiskIOStream::GetSize()
{
    CMutexLock lock(m_mutex);
    CheckOpen();
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(m_handle.Get(), &size))
        RaiseSystemError(::GetLastError(), String(null), m_uri);
    return static_cast<std::uint64_t>(size.QuadPart);
}

bool CDiskIOStream::IsClosed()
{
    return !m_handle.IsOpen();
}

void CDiskIOStream::Close()
{
    // Under the lock, a close waits for a read, write or seek that another thread has begun.
    CMutexLock lock(m_mutex);
    m_handle.Close();
}

P<IURI> CDiskIOStream::GetURI()
{
    return m_uri;
}

void CDiskIOStream::ReadFully(void* buffer, int count)
{
    // A single read decides: fewer bytes than asked, such as 6 left when 10 are wanted, raises
    // CEndOfStreamError, which names no URI.
    if (Read(buffer, count) < count)
        throw CEndOfStreamError();
}

int CDiskIOStream::Read(void* buffer, int count)
{
    // The count is checked before locking, so a negative one raises CInvalidArgError even on a
    // closed stream.
    const DWORD wanted = ByteCount(count);
    CMutexLock lock(m_mutex);
    CheckOpen();
    DWORD read = 0;
    if (!::ReadFile(m_handle.Get(), buffer, wanted, &read, nullptr))
        RaiseSystemError(::GetLastError(), String(null), m_uri);
    // At the end of the file the system reports success with 0 bytes, so 0 is answered rather than
    // an error.
    return static_cast<int>(read);
}

int CDiskIOStream::ReadSome(void* buffer, int count)
{
    return Read(buffer, count);
}

void CDiskIOStream::SkipBy(int count)
{
    // Unlike Skip, nothing is clamped here, and the pointer may be left beyond the end of the
    // file.
    SeekBy(static_cast<std::int64_t>(count));
}

int CDiskIOStream::Skip(int count)
{
    // The lock spans both queries and the seek, which take it again through the recursive mutex,
    // so no other thread moves the pointer in between.
    CMutexLock lock(m_mutex);
    const std::uint64_t size = GetSize();
    const std::uint64_t position = GetPosition();
    // A stream already past its end stays where it is: a forward skip never
    // moves backwards.
    if (count > 0 && position + static_cast<std::uint64_t>(count) > size)
        count = position < size ? static_cast<int>(size - position) : 0;
    // With size 100 and position 90, a skip of 20 becomes 10 and the stream ends at 100; at
    // position 120, a skip of 5 becomes 0.
    SeekBy(static_cast<std::int64_t>(count));
    return count;
}

int CDiskIOStream::SkipSome(int count)
{
    return Skip(count);
}

bool CDiskIOStream::IsAtEnd()
{
    CMutexLock lock(m_mutex);
    return static_cast<std::int64_t>(GetPosition()) >= static_cast<std::int64_t>(GetSize());
}

void CDiskIOStream::Write(const void* buffer, int count)
{
    const DWORD wanted = ByteCount(count);
    CMutexLock lock(m_mutex);
    CheckOpen();
    DWORD written = 0;
    if (!::WriteFile(m_handle.Get(), buffer, wanted, &written, nullptr))
        RaiseSystemError(::GetLastError(), String(null), m_uri);
    // WriteFile can succeed having written fewer bytes than asked, and that case is raised here
    // rather than answered.
    if (written != wanted)
        throw CStreamError(String("Not all of the data could be written to '%URI%'."), m_uri);
}

int CDiskIOStream::WriteSome(const void* buffer, int count)
{
    Write(buffer, count);
    return count;
}

void CDiskIOStream::Flush()
{
    CMutexLock lock(m_mutex);
    CheckOpen();
    if (!::FlushFileBuffers(m_handle.Get()))
        RaiseSystemError(::GetLastError(), String(null), m_uri);
}

P<IStreamMarker> CDiskIOStream::CreateMarker()
{
    // The marker keeps only the position at this moment, not the stream, so it stays usable after
    // the stream changes.
    return NewObject<CMarker>(GetPosition());
}

void CDiskIOStream::ResetToMarker(IStreamMarker* marker)
{
    if (marker == nullptr)
        throw CInvalidArgError(String("marker"));
    SeekTo(MustCast<IMarker>(marker)->GetPosition());
}

void CDiskIOStream::SeekTo(std::uint64_t position)
{
    MoveFilePointer(static_cast<std::int64_t>(position), FILE_BEGIN);
}

void CDiskIOStream::SeekFromEnd(std::int64_t offset)
{
    // Offset 0 lands on the end; -4 on a 100-byte file lands on 96.
    MoveFilePointer(offset, FILE_END);
}

void CDiskIOStream::SeekBy(std::int64_t offset)
{
    MoveFilePointer(offset, FILE_CURRENT);
}

} // namespace win32
} // namespace vemo
