// A counted, growable block of bytes.
#pragma once

#include "foundation/core/Object.h"

#include <memory>

namespace vemo {

class IMemoryBlock : public virtual IBase
{
public:
    // Makes the block exactly capacity bytes; the size shrinks with it and the
    // bytes below the new size are kept. A negative capacity is not allowed.
    virtual void SetCapacity(int capacity) = 0;
    // Grows the block to exactly needed bytes when it is smaller.
    virtual void EnsureCapacity(int needed) = 0;
    virtual int GetCapacity() const = 0;
    // Grows the block when needed; bytes gained are not initialised and
    // shrinking keeps the capacity.
    virtual void SetSize(int size) = 0;
    virtual int GetSize() const = 0;
    // The bytes; the pointer changes whenever the capacity changes. Null while
    // the capacity is 0.
    virtual const unsigned char* GetData() const = 0;
    virtual unsigned char* GetData() = 0;
    // The size becomes count and the bytes are copied in.
    virtual void Assign(const void* bytes, int count) = 0;
};

class CMemoryBlock : public CObject, public virtual IMemoryBlock
{
public:
    // A block of size bytes, not initialised.
    static P<CMemoryBlock> Create(int size = 0);

    // A block of size bytes: a copy of bytes when given, else not initialised.
    explicit CMemoryBlock(int size = 0, const void* bytes = nullptr);
    CMemoryBlock(const CMemoryBlock&) = delete;
    CMemoryBlock& operator=(const CMemoryBlock&) = delete;

    void SetCapacity(int capacity) override;
    void EnsureCapacity(int needed) override;
    int GetCapacity() const override;
    void SetSize(int size) override;
    int GetSize() const override;
    const unsigned char* GetData() const override;
    unsigned char* GetData() override;
    void Assign(const void* bytes, int count) override;

private:
    std::unique_ptr<unsigned char[]> m_data;
    int m_capacity;
    int m_size;
};

} // namespace vemo
