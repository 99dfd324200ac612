// The stream family: byte streams named by URIs, read, written or both, and
// the resetable and seekable forms of each. Positions, sizes and seek offsets
// are 64-bit; byte counts are 32-bit.
#pragma once

#include "foundation/core/Base.h"
#include "foundation/core/SmartPointer.h"
#include "foundation/uri/URI.h"

#include <cstdint>

namespace vemo {

// A saved stream position. Each stream kind adds what it needs to its own
// markers; a marker is only accepted by streams of the kind that made it.
class IStreamMarker : public virtual IBase
{
public:
    // Does nothing.
    virtual void Reserved() = 0;
};

class IStreamBase : public virtual IBase
{
public:
    // The current byte position.
    virtual std::uint64_t GetPosition() = 0;
    // The size in bytes.
    virtual std::uint64_t GetSize() = 0;
    virtual bool IsClosed() = 0;
    // Closes the stream; later reads, writes and seeks raise. Closing a closed
    // stream does nothing.
    virtual void Close() = 0;
    // The URI the stream was opened for; still answers after Close.
    virtual P<IURI> GetURI() = 0;
};

class IInStream : public virtual IStreamBase
{
public:
    // Reads exactly count bytes or raises the end-of-stream error; the bytes
    // that did come stay in the buffer and the position is after them.
    virtual void ReadFully(void* buffer, int count) = 0;
    // Reads up to count bytes; fewer only at the end of the stream, 0 there.
    virtual int Read(void* buffer, int count) = 0;
    // The same as Read.
    virtual int ReadSome(void* buffer, int count) = 0;
    // Moves the position by count bytes, not limited to the stream's bounds.
    virtual void SkipBy(int count) = 0;
    // Moves the position by count bytes but never past the end; answers the
    // distance moved. A stream already at or past its end does not move.
    virtual int Skip(int count) = 0;
    // The same as Skip.
    virtual int SkipSome(int count) = 0;
    // The position is at or past the size.
    virtual bool IsAtEnd() = 0;
};

class IOutStream : public virtual IStreamBase
{
public:
    // Writes all count bytes or raises.
    virtual void Write(const void* buffer, int count) = 0;
    // Write, then answers count.
    virtual int WriteSome(const void* buffer, int count) = 0;
    // Hands everything written to the medium.
    virtual void Flush() = 0;
};

// A stream read and written alike; its write operations are those of
// IOutStream.
class IIOStream : public virtual IInStream
{
public:
    virtual void Write(const void* buffer, int count) = 0;
    virtual int WriteSome(const void* buffer, int count) = 0;
    virtual void Flush() = 0;
};

// The resetable forms: a marker saves the position, ResetToMarker returns
// to it. A marker of another stream kind raises CCastError.
class IResetableStream : public virtual IStreamBase
{
public:
    virtual P<IStreamMarker> CreateMarker() = 0;
    virtual void ResetToMarker(IStreamMarker* marker) = 0;
};

class IResetableInStream : public virtual IInStream
{
public:
    virtual P<IStreamMarker> CreateMarker() = 0;
    virtual void ResetToMarker(IStreamMarker* marker) = 0;
};

class IResetableOutStream : public virtual IOutStream
{
public:
    virtual P<IStreamMarker> CreateMarker() = 0;
    virtual void ResetToMarker(IStreamMarker* marker) = 0;
};

class IResetableIOStream : public virtual IIOStream
{
public:
    virtual P<IStreamMarker> CreateMarker() = 0;
    virtual void ResetToMarker(IStreamMarker* marker) = 0;
};

// The seekable forms: SeekTo an absolute position, SeekFromEnd and SeekBy
// relative to the end and to the current position. A position beyond the
// end is allowed; one before the start raises.
class ISeekableStream : public virtual IResetableStream
{
public:
    virtual void SeekTo(std::uint64_t position) = 0;
    virtual void SeekFromEnd(std::int64_t offset) = 0;
    virtual void SeekBy(std::int64_t offset) = 0;
};

class ISeekableInStream : public virtual IResetableInStream
{
public:
    virtual void SeekTo(std::uint64_t position) = 0;
    virtual void SeekFromEnd(std::int64_t offset) = 0;
    virtual void SeekBy(std::int64_t offset) = 0;
};

class ISeekableOutStream : public virtual IResetableOutStream
{
public:
    virtual void SeekTo(std::uint64_t position) = 0;
    virtual void SeekFromEnd(std::int64_t offset) = 0;
    virtual void SeekBy(std::int64_t offset) = 0;
};

class ISeekableIOStream : public virtual IResetableIOStream
{
public:
    virtual void SeekTo(std::uint64_t position) = 0;
    virtual void SeekFromEnd(std::int64_t offset) = 0;
    virtual void SeekBy(std::int64_t offset) = 0;
};

} // namespace vemo
