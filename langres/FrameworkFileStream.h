// chf::CFrameworkFileStream: the chunk-file library's byte stream over a file
// that is already open in the framework's file class, for reading. The pack
// manager opens each pack file once: when the file is no LANGPACK-family
// pack, it reads the same open file as a resource file through this stream.
#pragma once

#include "framework/AfxFile.h"
#include "langres/chf/BaseStream.h"
#include "langres/chf/Ref.h"

#include <cstdint>

namespace chf {

class CFrameworkFileStream final : public CBaseStream
{
public:
    // Takes over the open file, which it closes with its last reference. The
    // stream covers the whole file and starts at position 0, wherever the
    // file stood.
    static TRef<CFrameworkFileStream> Create(CFile&& file);

    uint64_t GetPosition() override { return m_position; }
    // The file's size; CFormatError when the system cannot tell it.
    uint64_t GetSize() override;
    // Any position may be set; reading beyond the end then fails.
    void SetPosition(uint64_t position) override { m_position = position; }
    // Reads exactly count bytes at the position; CFormatError when the file
    // holds fewer or the system refuses the read.
    void Read(void* buffer, int32_t count) override;
    // CFormatError: the stream only reads.
    void Write(const void* data, int32_t count) override;
    void Truncate(uint64_t newSize) override;

private:
    explicit CFrameworkFileStream(CFile&& file);

    CFile m_file;
    uint64_t m_position = 0;
};

} // namespace chf
