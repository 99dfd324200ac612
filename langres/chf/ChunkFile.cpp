/*
 * Builds the root iterator of a chunk file from the file's 16-byte header. The root has no holder
 * and spans the top-level sequence that follows the header.
 */
#include "langres/chf/ChunkFile.h"

#include "langres/chf/ChunkErrors.h"

#include <cstring>

namespace chf {

CChunkFile::CChunkFile(IStream* base, uint64_t start, uint64_t size, const char* signature)
    : CChunkIterator(nullptr, base, start, size)
{
    memcpy(m_signature, signature, kSignatureLength);
}

TRef<CChunkFile> CChunkFile::Open(IStream* stream)
{
    unsigned char header[kSignatureLength + 8];
    stream->Read(header, sizeof header);
    uint64_t size = 0;
    // The size is read little-endian from bytes 8 to 15, so byte 15 is the most significant.
    for (int i = 7; i >= 0; --i)
        size = size << 8 | header[kSignatureLength + i];
    const uint64_t start = stream->GetPosition();
    const uint64_t streamSize = stream->GetSize();
    // Every offset inside the file is then bounded by the stream's size.
    if (start > streamSize || size > streamSize - start)
        throw CFormatError("chunk file larger than its stream");
    // The eight signature bytes are copied into a zero-initialised nine-byte member, which keeps
    // the copy NUL-terminated.
    return TRef<CChunkFile>::Adopt(new CChunkFile(stream, start, size, reinterpret_cast<const char*>(header)));
}

} // namespace chf
