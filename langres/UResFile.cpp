#include "langres/UResFile.h"

#include "langres/UResChunkFinder.h"
#include "langres/chf/ChunkErrors.h"

#include <cstring>

namespace {

constexpr char kSignature[] = "URESFILE";
constexpr uint32_t kStringTableId = chf::MakeChunkId("STMP");
constexpr uint32_t kDataId = chf::MakeChunkId("data");

// A sequence that ended at a chunk too large for it is a damaged file.
void RequireWhole(const chf::CChunkIterator& iterator)
{
    if (iterator.IsCut())
        throw chf::CFormatError("chunk larger than what holds it");
}

// Walks the rest of a sequence, reading only chunk headers.
void RequireWholeToEnd(chf::CChunkIterator& iterator)
{
    while (iterator.Next()) {
    }
    RequireWhole(iterator);
}

} // namespace

CUResFile::CUResFile()
    : m_table(vemo::CResourceStringTable::kInitialBucketCount)
{
}

chf::TRef<chf::CChunkFile> CUResFile::OpenResourceChunkFile(chf::IStream& stream)
{
    chf::TRef<chf::CChunkFile> root = chf::CChunkFile::Open(&stream);
    if (memcmp(root->GetSignature(), kSignature, chf::CChunkFile::kSignatureLength) != 0)
        throw chf::CFormatError("not a resource file");
    return root;
}

void CUResFile::ReadHeader(chf::CChunkIterator& root)
{
    root.Reset();
    m_language.Reset();
    m_language.Read(root);
    root.Reset();
    m_appId.Reset();
    m_appId.Read(root);
    RequireWhole(root);
    root.Reset();
    m_comment.Clear();
    m_comment.ReadComment(root);
    RequireWhole(root);
    root.Reset();
}

void CUResFile::LoadHeader(chf::IStream& stream)
{
    chf::TRef<chf::CChunkFile> root = OpenResourceChunkFile(stream);
    ReadHeader(*root);
    RequireWholeToEnd(*root);
}

void CUResFile::Load(chf::IStream& stream)
{
    chf::TRef<chf::CChunkFile> root = OpenResourceChunkFile(stream);
    ReadHeader(*root);
    LoadStringTables(*root);
}

void CUResFile::LoadStringTables(chf::CChunkIterator& root)
{
    CUResChunkFinder tables(chf::TRef<chf::CChunkIterator>::Share(&root));
    tables.GetIterator().Reset();
    while (tables.FindChunk(kStringTableId)) {
        CUResChunkFinder data(root.OpenSubIterator());
        if (data.FindChunkFromStart(kDataId))
            vemo::ReadCurrentChunk(data.GetIterator(), [this](chf::IStream& chunk) { m_table.Load(chunk); });
        else
            RequireWhole(data.GetIterator());
    }
    RequireWhole(root);
}
