// The byte streams of the chunk-file library. The library keeps its own
// reference counts and reports every failure by throwing.
#pragma once

#include <cstdint>

namespace chf {

class CChunkStream;

// The common root of the library's interfaces.
class IInterface
{
public:
    virtual ~IInterface() = default;
};

// A seekable byte stream. Positions and sizes are unsigned 64-bit; a stream
// that cannot do what is asked throws and leaves its position undefined.
class IStream : public virtual IInterface
{
public:
    virtual void AddRef() = 0;
    // Drops a reference; the object deletes itself with the last one.
    virtual void Release() = 0;
    virtual uint64_t GetPosition() = 0;
    virtual uint64_t GetSize() = 0;
    // Any position may be set; reading beyond the end then fails.
    virtual void SetPosition(uint64_t position) = 0;
    // Writes count bytes at the position and advances it.
    virtual void Write(const void* data, int32_t count) = 0;
    // Reads exactly count bytes at the position and advances it; throws when
    // the stream cannot deliver them.
    virtual void Read(void* buffer, int32_t count) = 0;
    // Inserts count bytes at the position; the bytes from there on move up.
    virtual void InsertSpace(uint64_t count) = 0;
    // Removes count bytes at the position; the bytes behind them move down.
    virtual void RemoveSpace(uint64_t count) = 0;
};

// Told of every change of size in the base byte stream of a chunk file. `at`
// is an absolute offset in that base stream; source is the chunk stream that
// made the change, or null for a notice passed down from a holder. origin is
// the payload start of the chunk through whose stream the change was made:
// a change exactly at a chunk's end lies as much in the bytes that follow
// (the next chunk's header, or the end of the enclosing sequence), and it
// belongs to the chunk only when it was made through a stream on that chunk
// or on one nested in it.
class IChunkSpaceListener : public virtual IInterface
{
public:
    virtual void OnSpaceInserted(CChunkStream* source, uint64_t at, uint64_t count, uint64_t origin) = 0;
    virtual void OnSpaceRemoved(CChunkStream* source, uint64_t at, uint64_t count, uint64_t origin) = 0;
};

// The iterator that opened chunk streams: it lists them, keeps them in step
// with changes of size and reads their live sizes.
class IChunkHolder : public virtual IChunkSpaceListener
{
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;
    virtual void RemoveChild(CChunkStream* child) = 0;
};

} // namespace chf
