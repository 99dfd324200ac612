// A stream on a file on disk: read, written, reset and sought. Unbuffered:
// every read, write and seek goes straight to the file object, whose file
// pointer is the stream's position.
#pragma once

#include "foundation/core/Mutex.h"
#include "foundation/core/Object.h"
#include "foundation/streams/Stream.h"
#include "foundation/streams/win32/FileHandle.h"

#include <cstdint>

namespace vemo {
namespace win32 {

// Every operation but IsClosed, Close and GetURI raises CStreamClosedError
// once the stream is closed; failing system calls raise through
// RaiseSystemError. The operations that touch the file hold the stream's own
// recursive mutex, so threads sharing a stream never tear a read, a write or
// a seek.
class CDiskIOStream : public CObject,
                      public virtual ISeekableIOStream,
                      public virtual ISeekableInStream,
                      public virtual ISeekableOutStream,
                      public virtual ISeekableStream
{
public:
    // The access bits.
    static constexpr int kAccessRead = 1;
    static constexpr int kAccessWrite = 2;

    // The face of every disk marker: the position it saved.
    class IMarker : public virtual IBase
    {
    public:
        virtual std::uint64_t GetPosition() = 0;
    };

    class CMarker : public CObject, public virtual IStreamMarker, public virtual IMarker
    {
    public:
        explicit CMarker(std::uint64_t position) : m_position(position) {}

        void Reserved() override {}
        std::uint64_t GetPosition() override { return m_position; }

    private:
        std::uint64_t m_position;
    };

    // Opens the file of a "file" URI or of a URI without scheme. Share mode
    // 0: no sharing, 1: others may read, 2: others may read, write and
    // delete. Creation mode 1: open an existing file, 2: create the file,
    // emptying an existing one, 3: open the file, creating it when missing.
    // A file opened with deleteOnClose disappears when its last handle is
    // closed. Raises CFileNotFoundError for another scheme, a URI without a
    // path, or a missing file or folder; CInvalidArgError for another share
    // or creation mode; CFileError, before any file is touched, for a URI
    // whose decoded path or host holds a NUL or a backslash (its native path
    // would name another file); the system's error for any other failure to
    // open.
    CDiskIOStream(IURI* uri, int shareMode, int creationMode, int access, bool deleteOnClose);
    ~CDiskIOStream() override;
    CDiskIOStream(const CDiskIOStream&) = delete;
    CDiskIOStream& operator=(const CDiskIOStream&) = delete;

    // Opened for reading and writing.
    static P<CDiskIOStream> Create(IURI* uri, int shareMode, int creationMode, bool deleteOnClose);

    std::uint64_t GetPosition() override;
    std::uint64_t GetSize() override;
    bool IsClosed() override;
    void Close() override;
    P<IURI> GetURI() override;

    void ReadFully(void* buffer, int count) override;
    int Read(void* buffer, int count) override;
    int ReadSome(void* buffer, int count) override;
    void SkipBy(int count) override;
    int Skip(int count) override;
    int SkipSome(int count) override;
    bool IsAtEnd() override;

    // A write that the system completes only in part raises CStreamError.
    void Write(const void* buffer, int count) override;
    int WriteSome(const void* buffer, int count) override;
    void Flush() override;

    // A marker of any disk stream is accepted; only its position is used.
    // Another kind of marker raises CCastError, a null one CInvalidArgError.
    P<IStreamMarker> CreateMarker() override;
    void ResetToMarker(IStreamMarker* marker) override;

    void SeekTo(std::uint64_t position) override;
    void SeekFromEnd(std::int64_t offset) override;
    void SeekBy(std::int64_t offset) override;

private:
    // Raises CStreamClosedError when the stream is closed.
    void CheckOpen() const;
    // Moves the file pointer; answers the new position.
    std::uint64_t MoveFilePointer(std::int64_t distance, unsigned long method);

    CFileHandle m_handle;
    P<IMutex> m_mutex;
    P<IURI> m_uri;
};

} // namespace win32
} // namespace vemo
