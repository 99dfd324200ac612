// CReadOnlyFileStream: a chunk-file byte stream that reads a file by its
// native path; it refuses every change of the file. Small reads are served
// from one block read ahead, so walking a file's chunk headers and short
// strings costs a few reads of the file, not one per field.
#pragma once

#include "framework/AfxFile.h"
#include "langres/chf/BaseStream.h"
#include "langres/chf/Ref.h"

#include <memory>

class CReadOnlyFileStream final : public chf::CBaseStream
{
public:
    // Opens the file for reading while others may read it too. Throws
    // chf::CFormatError when it cannot be opened.
    static chf::TRef<CReadOnlyFileStream> Open(const wchar_t* path);

    uint64_t GetPosition() override { return m_position; }
    uint64_t GetSize() override { return m_size; }
    // Any position may be set; reading beyond the end then fails.
    void SetPosition(uint64_t position) override { m_position = position; }
    // Reads exactly count bytes or throws chf::CFormatError.
    void Read(void* buffer, int32_t count) override;
    static constexpr uint32_t kBlockSize = 4096;
    // Throw chf::CFormatError: the file is only read.
    void Write(const void* data, int32_t count) override;
    void Truncate(uint64_t newSize) override;
    void Extend(uint64_t newSize) override;

private:
    CReadOnlyFileStream(CFile file, uint64_t size) : m_file(std::move(file)), m_size(size) {}

    // Reads count bytes at offset straight from the file.
    void ReadAt(uint64_t offset, void* buffer, uint32_t count);

    CFile m_file;
    uint64_t m_size;
    uint64_t m_position = 0;
    // The block read ahead: m_blockLength bytes of the file from m_blockStart.
    std::unique_ptr<unsigned char[]> m_block;
    uint64_t m_blockStart = 0;
    uint32_t m_blockLength = 0;
};
