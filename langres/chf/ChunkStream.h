// CChunkStream: one chunk's payload seen as a stream of its own, over the
// byte stream of the whole file. Writing past its end grows the chunk in
// place; the growth climbs from holder to holder, so every enclosing chunk
// and every open sibling stays right. The size is written back into the
// chunk's header when the last reference goes.
#pragma once

#include "langres/chf/Stream.h"

#include <cstdint>

namespace chf {

// True when a change at `at`, made through the chunk whose payload starts at
// origin, lies in the payload of size bytes from start. Its end counts only
// for changes made through that chunk or one nested in it.
bool PayloadHoldsChange(uint64_t start, uint64_t size, uint64_t at, uint64_t origin);

class CChunkStream : public virtual IStream, public virtual IChunkSpaceListener
{
public:
    CChunkStream(const CChunkStream&) = delete;
    CChunkStream& operator=(const CChunkStream&) = delete;

    void AddRef() override;
    void Release() override;
    uint64_t GetPosition() override;
    uint64_t GetSize() override;
    // Any position is kept as it is.
    void SetPosition(uint64_t position) override;
    // Grows the chunk first when the bytes reach past its end.
    void Write(const void* data, int32_t count) override;
    // Reads from the base at the position; a read that crosses the chunk's
    // end delivers the bytes that follow in the base. The position then stops
    // at the chunk's end.
    void Read(void* buffer, int32_t count) override;
    void InsertSpace(uint64_t count) override;
    void RemoveSpace(uint64_t count) override;

    void OnSpaceInserted(CChunkStream* source, uint64_t at, uint64_t count, uint64_t origin) override;
    void OnSpaceRemoved(CChunkStream* source, uint64_t at, uint64_t count, uint64_t origin) override;

    // The absolute offset of the payload's first byte in the base stream.
    uint64_t GetStart() const { return m_start; }
    // Bytes between the position and the chunk's end; 0 beyond it.
    uint64_t GetRemaining() const { return m_position < m_size ? m_size - m_position : 0; }

protected:
    // holder may be null (the root); both holder and base get a reference.
    CChunkStream(IChunkHolder* holder, IStream* base, uint64_t start, uint64_t size);
    ~CChunkStream() override;

    // PayloadHoldsChange for this payload; a removed chunk holds nothing.
    bool HoldsChange(uint64_t at, uint64_t origin) const;
    // The stream's own part of a notice: its start and size.
    void AdjustToInsertion(uint64_t at, uint64_t count, uint64_t origin);
    void AdjustToRemoval(uint64_t at, uint64_t count, uint64_t origin);
    // Hands a notice that this stream's own change caused to its holder.
    void PassInsertionUp(CChunkStream* source, uint64_t at, uint64_t count, uint64_t origin);
    void PassRemovalUp(CChunkStream* source, uint64_t at, uint64_t count, uint64_t origin);
    // Positions the base at the stream's position.
    void SeekBase();

    IChunkHolder* m_holder;
    IStream* m_base;
    uint64_t m_start;
    uint64_t m_size;
    uint64_t m_position = 0;
    uint64_t m_savedSize;
    int32_t m_refCount = 1;
    // Links in the holder's list of open children.
    CChunkStream* m_nextSibling = nullptr;
    CChunkStream* m_previousSibling = nullptr;
    // Set when the chunk itself was removed; its size is then never written,
    // and the stream no longer stands for any chunk of the file.
    bool m_removed = false;

    friend class CChunkIterator;

private:
    void WriteBackSize();
};

} // namespace chf
