// CChunkIterator: a chunk stream whose payload is walked as a sequence of
// chunks (four-byte id, 64-bit payload size, payload). It holds the chunk
// streams it opens and keeps them, itself and its current chunk in step with
// every change of size.
#pragma once

#include "langres/chf/ChunkStream.h"
#include "langres/chf/Ref.h"

#include <cstdint>

namespace chf {

// A chunk id: its four bytes read little-endian ("cmnt" is 0x746E6D63).
constexpr uint32_t MakeChunkId(const char (&letters)[5])
{
    return static_cast<uint32_t>(static_cast<unsigned char>(letters[0])) |
           static_cast<uint32_t>(static_cast<unsigned char>(letters[1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(letters[2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(letters[3])) << 24;
}

class CChunkIterator : public CChunkStream, public virtual IChunkHolder
{
public:
    static constexpr uint64_t kChunkHeaderSize = 12;

    void AddRef() override;
    void Release() override;
    void RemoveChild(CChunkStream* child) override;
    void OnSpaceInserted(CChunkStream* source, uint64_t at, uint64_t count, uint64_t origin) override;
    void OnSpaceRemoved(CChunkStream* source, uint64_t at, uint64_t count, uint64_t origin) override;

    // Back before the first chunk.
    void Reset();
    // Moves to the next chunk; false at the end of the sequence. The sequence
    // ends where fewer than 12 bytes remain, and also at a chunk whose size
    // reaches beyond the sequence (IsCut then answers true). After false,
    // Next keeps answering false until Reset.
    bool Next();
    // The current chunk's id; 0 without one.
    uint32_t GetId() const { return m_currentId; }
    // The current chunk's payload size (its live size while a stream on it
    // is open).
    uint64_t GetCurrentSize() const { return m_currentSize; }
    // True when the last Next stopped at a chunk that does not fit.
    bool IsCut() const { return m_cut; }

    // A stream on the current chunk's payload. Throws without a current chunk.
    TRef<CChunkStream> OpenChunkStream();
    // An iterator over the current chunk's payload as a nested sequence.
    TRef<CChunkIterator> OpenSubIterator();

protected:
    CChunkIterator(IChunkHolder* holder, IStream* base, uint64_t start, uint64_t size);
    ~CChunkIterator() override = default;

private:
    void ForgetCurrent();
    // For changes inside the payload (its end included when it is this
    // chunk's own).
    void AdjustCurrentToInsertion(uint64_t at, uint64_t count, uint64_t origin);
    void AdjustCurrentToRemoval(uint64_t at, uint64_t count, uint64_t origin);
    // PayloadHoldsChange for the current chunk's payload.
    bool CurrentHoldsChange(uint64_t at, uint64_t origin) const;
    void AddChild(CChunkStream* child);
    uint64_t CurrentPayloadStart() const;

    CChunkStream* m_firstChild = nullptr;
    uint32_t m_currentId = 0;
    uint64_t m_currentSize = 0;
    uint64_t m_currentOffset = 0;
    bool m_hasCurrent = false;
    bool m_cut = false;
};

} // namespace chf
