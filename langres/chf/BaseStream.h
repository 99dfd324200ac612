// CBaseStream: the common part of every concrete byte stream of the chunk-file
// library: the reference count and space insertion and removal built on the
// concrete stream's reads and writes.
#pragma once

#include "langres/chf/Stream.h"

#include <cstdint>
#include <memory>

namespace chf {

class CBaseStream : public virtual IStream
{
public:
    CBaseStream() = default;
    CBaseStream(const CBaseStream&) = delete;
    CBaseStream& operator=(const CBaseStream&) = delete;

    void AddRef() override;
    void Release() override;
    // Moves the bytes from the position to the end up by count, last block
    // first, extending the stream first.
    void InsertSpace(uint64_t count) override;
    // Moves the bytes behind the removed ones down, first block first, then
    // cuts the stream. The position is left where the last move ended.
    void RemoveSpace(uint64_t count) override;

    // Cuts the stream to newSize bytes.
    virtual void Truncate(uint64_t newSize) = 0;
    // Grows the stream to newSize bytes by writing zero bytes at its end; the
    // position is kept.
    virtual void Extend(uint64_t newSize);

protected:
    ~CBaseStream() override = default;

    // The move buffer, allocated on first use and kept until destruction.
    unsigned char* MoveBuffer();
    static constexpr uint32_t kMoveBufferSize = 0x10000;

private:
    int32_t m_refCount = 1;
    std::unique_ptr<unsigned char[]> m_moveBuffer;
    uint32_t m_moveBufferSize = 0;
};

} // namespace chf
