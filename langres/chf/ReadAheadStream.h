// CReadAheadStream: a byte stream over another that serves small reads from
// one block read ahead, so walking a file's chunk headers and short strings
// costs a few reads of the stream below, not one per field. Large reads, and
// everything that changes the stream, go straight through.
#pragma once

#include "langres/chf/BaseStream.h"
#include "langres/chf/Ref.h"

#include <cstdint>
#include <vector>

namespace chf {

class CReadAheadStream final : public CBaseStream
{
public:
    static constexpr uint32_t kBlockSize = 4096;

    // Takes its own reference to the base. Its position starts at the base's.
    static TRef<CReadAheadStream> Create(CBaseStream* base);

    uint64_t GetPosition() override { return m_position; }
    uint64_t GetSize() override;
    // Any position may be set; reading beyond the end then fails.
    void SetPosition(uint64_t position) override { m_position = position; }
    // Reads count bytes at the position; fewer than a block come from the
    // block, which is read again from the position when it does not hold
    // them. A base that cannot deliver them throws its own error.
    void Read(void* buffer, int32_t count) override;
    // These forget the block and pass on to the base.
    void Write(const void* data, int32_t count) override;
    void Truncate(uint64_t newSize) override;
    void Extend(uint64_t newSize) override;

private:
    explicit CReadAheadStream(CBaseStream* base);

    bool BlockHolds(uint64_t position, uint32_t count) const;
    void ReadBlockAt(uint64_t position);
    void ForgetBlock() { m_blockLength = 0; }

    TRef<CBaseStream> m_base;
    uint64_t m_position;
    // m_blockLength bytes of the base from m_blockStart. The block holds no
    // more than the base had to offer, so a small stream makes a small block.
    std::vector<unsigned char> m_block;
    uint64_t m_blockStart = 0;
    uint32_t m_blockLength = 0;
};

} // namespace chf
