/*
 * Loads a resource file in two passes over the root chunk sequence: first the header records, then
 * the string tables. Each public entry point opens the file, either from a path through a
 * read-ahead stream or from a caller's stream directly, checks the "URESFILE" signature and calls
 * ReadHeader. A header-only load then walks the rest of the root just to find chunks that overrun
 * it, while a full load hands the "data" chunk of each "STMP" chunk to a TableReader. Damage shows
 * up as CFormatError from RequireWhole whenever an iterator stopped at a chunk larger than the
 * sequence holding it.
 */
#include "langres/UResFile.h"

#include "langres/UResChunkFinder.h"
#include "langres/VemoFileStream.h"
#include "langres/chf/ReadAheadStream.h"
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
    // Next sets the cut flag only when it reaches a chunk that claims more than remains, so the
    // whole sequence has to be walked before the check can see it.
    while (iterator.Next()) {
    }
    RequireWhole(iterator);
}

} // namespace

CUResFile::CUResFile()
    : m_table(vemo::CResourceStringTable::kInitialBucketCount)
{
}

void CUResFile::RequireSignature(const chf::CChunkFile& root)
{
    if (memcmp(root.GetSignature(), kSignature, chf::CChunkFile::kSignatureLength) != 0)
        throw chf::CFormatError("not a resource file");
}

chf::TRef<chf::CChunkFile> CUResFile::OpenResourceChunkFile(chf::IStream& stream)
{
    chf::TRef<chf::CChunkFile> root = chf::CChunkFile::Open(&stream);
    RequireSignature(*root);
    return root;
}

chf::TRef<chf::CChunkFile> CUResFile::OpenChunkFile(const wchar_t* path)
{
    // Others may read the file while it is open here. The root keeps its own
    // reference to the stream; reads ahead keep the header walk to a few
    // reads of the file.
    return OpenChunkFile(*chf::CVemoFileStream::Open(path, 1));
}

chf::TRef<chf::CChunkFile> CUResFile::OpenChunkFile(chf::CBaseStream& file)
{
    // Open takes its own reference to the stream, so the local reference can be dropped when this
    // returns.
    chf::TRef<chf::CReadAheadStream> stream = chf::CReadAheadStream::Create(&file);
    return chf::CChunkFile::Open(stream.Get());
}

void CUResFile::ReadHeader(chf::CChunkIterator& root)
{
    // Each record reader walks forward from the iterator's place and leaves it part way through,
    // so every search starts again from the root's first chunk.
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
    // Leaves the root at its start for RequireWholeToEnd, which walks on from the iterator's
    // current place.
    root.Reset();
}

void CUResFile::LoadHeader(chf::IStream& stream)
{
    LoadHeaderFrom(*OpenResourceChunkFile(stream));
}

void CUResFile::Load(chf::IStream& stream)
{
    LoadTables(stream, OwnTableReader());
}

void CUResFile::LoadTables(chf::IStream& stream, const TableReader& readTable)
{
    LoadFrom(*OpenResourceChunkFile(stream), readTable);
}

void CUResFile::LoadHeader(const wchar_t* path)
{
    LoadFileHeader(*chf::CVemoFileStream::Open(path, 1));
}

void CUResFile::LoadFileHeader(chf::CBaseStream& file)
{
    chf::TRef<chf::CChunkFile> root = OpenChunkFile(file);
    // OpenChunkFile does not check the signature, so the check is made here.
    RequireSignature(*root);
    LoadHeaderFrom(*root);
}

void CUResFile::Load(const wchar_t* path)
{
    LoadTables(path, OwnTableReader());
}

void CUResFile::LoadTables(const wchar_t* path, const TableReader& readTable)
{
    chf::TRef<chf::CChunkFile> root = OpenChunkFile(path);
    RequireSignature(*root);
    LoadFrom(*root, readTable);
}

CUResFile::TableReader CUResFile::OwnTableReader()
{
    // The reader captures this, so it must not be used after the object is gone.
    return [this](chf::IStream& table) { m_table.Load(table); };
}

void CUResFile::LoadHeaderFrom(chf::CChunkFile& root)
{
    ReadHeader(root);
    RequireWholeToEnd(root);
}

void CUResFile::LoadFrom(chf::CChunkFile& root, const TableReader& readTable)
{
    ReadHeader(root);
    LoadStringTables(root, readTable);
}

void CUResFile::LoadStringTables(chf::CChunkIterator& root, const TableReader& readTable)
{
    // The finder walks the root itself: each FindChunk advances root, so the OpenSubIterator below
    // opens the "STMP" chunk the finder has just found.
    CUResChunkFinder tables(chf::TRef<chf::CChunkIterator>::Share(&root));
    tables.GetIterator().Reset();
    while (tables.FindChunk(kStringTableId)) {
        CUResChunkFinder data(root.OpenSubIterator());
        // Only the first "data" chunk of each "STMP" chunk is read.
        if (data.FindChunkFromStart(kDataId))
            vemo::ReadCurrentChunk(data.GetIterator(), readTable);
        else
            RequireWhole(data.GetIterator());
    }
    // The loop ends only when the root's Next returns false, so the root has been walked to its
    // end or to a chunk that overruns it.
    RequireWhole(root);
}
