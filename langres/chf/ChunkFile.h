// CChunkFile: the root iterator over a whole chunk file: an eight-character
// signature, the 64-bit size of the top-level sequence, then the sequence.
#pragma once

#include "langres/chf/ChunkIterator.h"

#include <cstddef>

namespace chf {

class CChunkFile final : public CChunkIterator
{
public:
    static constexpr size_t kSignatureLength = 8;

    // Reads the signature and the sequence size at the stream's position and
    // makes the root iterator over the sequence that follows; the root takes
    // its own reference to the stream. The signature is not checked here. A
    // size beyond the stream's end raises CFormatError; a stream shorter than
    // 16 bytes raises its own read error.
    static TRef<CChunkFile> Open(IStream* stream);

    // The eight signature characters, NUL-terminated.
    const char* GetSignature() const { return m_signature; }

private:
    CChunkFile(IStream* base, uint64_t start, uint64_t size, const char* signature);

    char m_signature[kSignatureLength + 1] = {};
};

} // namespace chf
