// Concrete byte streams of the chunk-file library for tests and the fuzz
// program: one over owned, growable memory, one that only reads bytes the
// caller keeps, and one over a Win32 file.
#pragma once

#include "langres/chf/BaseStream.h"
#include "langres/chf/Ref.h"

#include <string>

namespace testing_support {

// A writable stream over its own bytes. Reading past the end throws
// chf::CFormatError and leaves the position as it was.
class CMemoryChunkStream final : public chf::CBaseStream
{
public:
    static chf::TRef<CMemoryChunkStream> Create(std::string bytes = std::string());

    uint64_t GetPosition() override { return m_position; }
    uint64_t GetSize() override { return m_bytes.size(); }
    void SetPosition(uint64_t position) override { m_position = position; }
    void Write(const void* data, int32_t count) override;
    void Read(void* buffer, int32_t count) override;
    void Truncate(uint64_t newSize) override;

    const std::string& Bytes() const { return m_bytes; }

private:
    explicit CMemoryChunkStream(std::string bytes) : m_bytes(std::move(bytes)) {}

    std::string m_bytes;
    uint64_t m_position = 0;
};

// A read-only stream over bytes that must outlive it; it reads them where
// they are, so a read past their end is caught, never performed.
class CByteViewChunkStream final : public chf::CBaseStream
{
public:
    static chf::TRef<CByteViewChunkStream> Create(const unsigned char* bytes, size_t size);

    uint64_t GetPosition() override { return m_position; }
    uint64_t GetSize() override { return m_size; }
    void SetPosition(uint64_t position) override { m_position = position; }
    // Throws chf::CFormatError: the bytes are read-only.
    void Write(const void* data, int32_t count) override;
    void Read(void* buffer, int32_t count) override;
    void Truncate(uint64_t newSize) override;
    void Extend(uint64_t newSize) override;

private:
    CByteViewChunkStream(const unsigned char* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    const unsigned char* m_bytes;
    uint64_t m_size;
    uint64_t m_position = 0;
};

// A read-write stream over a file opened (or created) by path. Throws
// chf::CFormatError when the file cannot be opened or an operation fails.
class CFileChunkStream final : public chf::CBaseStream
{
public:
    static chf::TRef<CFileChunkStream> Open(const std::wstring& path);

    uint64_t GetPosition() override;
    uint64_t GetSize() override;
    void SetPosition(uint64_t position) override;
    void Write(const void* data, int32_t count) override;
    void Read(void* buffer, int32_t count) override;
    void Truncate(uint64_t newSize) override;

private:
    explicit CFileChunkStream(void* file) : m_file(file) {}
    ~CFileChunkStream() override;

    void* m_file;
};

// Every byte of the stream, read from its start; the position is left at the end.
std::string ReadAll(chf::IStream& stream);

} // namespace testing_support
