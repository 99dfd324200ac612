#include "fuzz/ChunkEditReader.h"

#include "langres/chf/ChunkFile.h"
#include "tests/support/chf/ChunkBytes.h"
#include "tests/support/chf/ChunkTestStreams.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

constexpr uint64_t kHeaderSize = chf::CChunkIterator::kChunkHeaderSize;
// The level of a chunk that is on no path an edit is made through: a
// neighbour, or a chunk inside the edited one.
constexpr int kOffThePath = 1 << 30;

// The same input always gets the same edits.
uint64_t HashBytes(const unsigned char* data, size_t size)
{
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

uint64_t ReadU64(const std::string& bytes, uint64_t at)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[static_cast<size_t>(at) + i]);
    return value;
}

uint32_t ReadU32(const std::string& bytes, uint64_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[static_cast<size_t>(at) + i]);
    return value;
}

void WriteU64(std::string& bytes, uint64_t at, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<size_t>(at) + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

void Check(bool condition)
{
    if (!condition)
        throw CEditMismatch();
}

// A chunk with a stream open on it, and where plain bytes say it is.
struct Tracked {
    chf::TRef<chf::CChunkStream> stream;
    // Its level below the root on the path the edits are made through (the
    // root is 0), or kOffThePath. Streams on the same chunk share a level.
    int level;
    uint64_t payload;
    uint64_t size;
    uint64_t savedSize;
    bool gone = false;

    uint64_t Header() const { return payload - kHeaderSize; }
    uint64_t End() const { return payload + size; }
};

// Where an iterator reads its next chunk: behind the tracked chunk it stands
// on, or, without one, at an offset of the plain bytes.
struct Cursor {
    int level = 0; // the iterator's own
    int on = -1;
    uint64_t before = 0;
};

// The plain side: the file's bytes edited as bytes, and the chunks whose
// sizes an edit changes. An edit made through a stream on a chunk at level
// `through` changes the size of every chunk it lies in; at a chunk's very
// end it lies in the chunk only when the chunk is on the path to that stream.
class CPlainFile
{
public:
    explicit CPlainFile(std::string bytes) : m_bytes(std::move(bytes)) {}

    const std::string& Bytes() const { return m_bytes; }
    std::vector<Tracked>& Chunks() { return m_chunks; }
    Tracked& Chunk(int index) { return m_chunks[static_cast<size_t>(index)]; }

    int Track(chf::TRef<chf::CChunkStream> stream, int level)
    {
        const uint64_t start = stream->GetStart();
        const uint64_t size = stream->GetSize();
        m_chunks.push_back({std::move(stream), level, start, size, size});
        return static_cast<int>(m_chunks.size()) - 1;
    }
    void Follow(Cursor& cursor) { m_cursors.push_back(&cursor); }

    // Space inserted in the middle of a byte stream holds the bytes that
    // were there; beyond the old end it holds zeros.
    void Insert(uint64_t at, uint64_t count, int through)
    {
        const size_t kept = std::min(static_cast<size_t>(count), m_bytes.size() - static_cast<size_t>(at));
        const std::string gap = m_bytes.substr(static_cast<size_t>(at), kept) + std::string(count - kept, '\0');
        m_bytes.insert(static_cast<size_t>(at), gap);
        for (Tracked& chunk : m_chunks) {
            if (chunk.gone)
                continue;
            if (at < chunk.payload)
                chunk.payload += count;
            else if (Holds(chunk, at, through))
                chunk.size += count;
        }
        // Space right at an iterator's offset is read next when its own
        // sequence gets it; a chunk that ends there grows behind it.
        for (Cursor* cursor : m_cursors)
            if (cursor->on < 0 && (at < cursor->before || (at == cursor->before && through > cursor->level)))
                cursor->before += count;
    }

    void Overwrite(uint64_t at, const std::string& bytes) { m_bytes.replace(static_cast<size_t>(at), bytes.size(), bytes); }

    // A removal that only partly covers a tracked chunk's header, or runs
    // from inside its payload past its end, leaves no plain answer for its
    // size; the edits keep clear of those.
    bool Clean(uint64_t at, uint64_t count) const
    {
        for (const Tracked& chunk : m_chunks) {
            if (chunk.gone)
                continue;
            const uint64_t end = at + count;
            const bool before = end <= chunk.Header();
            const bool after = at >= chunk.End();
            const bool whole = at <= chunk.Header() && end >= chunk.End();
            const bool inside = at >= chunk.payload && end <= chunk.End();
            if (!(before || after || whole || inside))
                return false;
        }
        return true;
    }

    void Remove(uint64_t at, uint64_t count, int through)
    {
        m_bytes.erase(static_cast<size_t>(at), static_cast<size_t>(count));
        for (int index = 0; index < static_cast<int>(m_chunks.size()); ++index) {
            Tracked& chunk = Chunk(index);
            if (chunk.gone)
                continue;
            if (at >= chunk.payload) {
                if (Holds(chunk, at, through))
                    chunk.size -= std::min(count, chunk.size);
            } else if (at + count <= chunk.Header()) {
                chunk.payload -= count;
            } else {
                chunk.gone = true;
                // An iterator whose chunk went from its very header reads
                // next what now begins there.
                for (Cursor* cursor : m_cursors)
                    if (cursor->on == index) {
                        cursor->on = -1;
                        cursor->before = at;
                    }
            }
        }
        for (Cursor* cursor : m_cursors)
            if (cursor->on < 0 && at <= cursor->before)
                cursor->before = count <= cursor->before - at ? cursor->before - count : at;
    }

    // What closing every stream writes: the size of each chunk that changed.
    std::string Closed() const
    {
        std::string bytes = m_bytes;
        for (const Tracked& chunk : m_chunks)
            if (!chunk.gone && chunk.size != chunk.savedSize)
                WriteU64(bytes, chunk.payload - 8, chunk.size);
        return bytes;
    }

private:
    static bool Holds(const Tracked& chunk, uint64_t at, int through)
    {
        return at < chunk.End() || (at == chunk.End() && chunk.level <= through);
    }

    std::string m_bytes;
    std::vector<Tracked> m_chunks;
    std::vector<Cursor*> m_cursors;
};

struct PlainChunk {
    uint32_t id;
    uint64_t header;
    uint64_t size;
};

// A sequence as an iterator walks it, in bytes whose sizes are all written.
std::vector<PlainChunk> ParseSequence(const std::string& bytes, uint64_t payload, uint64_t size)
{
    std::vector<PlainChunk> chunks;
    uint64_t offset = 0;
    while (size >= kHeaderSize && offset <= size - kHeaderSize) {
        const uint64_t chunkSize = ReadU64(bytes, payload + offset + 4);
        if (chunkSize > size - kHeaderSize - offset)
            break;
        chunks.push_back({ReadU32(bytes, payload + offset), payload + offset, chunkSize});
        offset += kHeaderSize + chunkSize;
    }
    return chunks;
}

// The chunk an iterator over [payload, end) finds at header, if any.
bool ChunkAt(const std::string& bytes, uint64_t end, uint64_t header, PlainChunk& chunk)
{
    if (header > end || end - header < kHeaderSize)
        return false;
    chunk = {ReadU32(bytes, header), header, ReadU64(bytes, header + 4)};
    return chunk.size <= end - header - kHeaderSize;
}

std::string ReadPayload(chf::CChunkStream& stream)
{
    std::string bytes(static_cast<size_t>(stream.GetSize()), '\0');
    stream.SetPosition(0);
    if (!bytes.empty())
        stream.Read(&bytes[0], static_cast<int32_t>(bytes.size()));
    return bytes;
}

class CEditRun
{
public:
    CEditRun(const unsigned char* data, size_t size)
        : m_random(HashBytes(data, size)), m_plain(std::string(reinterpret_cast<const char*>(data), size))
    {
    }

    uint64_t Below(uint64_t n) { return n == 0 ? 0 : m_random() % n; }

    void Run(chf::TRef<chf::CChunkFile> root)
    {
        if (!OpenPath(std::move(root)))
            return; // nothing to edit on this walk
        for (uint64_t edits = 1 + Below(4); edits > 0; --edits) {
            if (!m_plain.Chunk(m_edited).gone && Below(3) != 0)
                EditThroughChunk();
            else
                EditThroughParent();
        }
        CheckOpenStreams();
        CheckWalks();
    }

    std::string Expected() const { return m_expected; }

private:
    // Walks down: at each level some chunks on, sometimes with a stream left
    // open on the chunk before the path's, then either deeper or the chunk to
    // edit, with streams on its neighbours and on one chunk inside it.
    bool OpenPath(chf::TRef<chf::CChunkFile> root)
    {
        m_path.push_back(m_plain.Track(std::move(root), 0));
        bool bystander = false;
        for (int depth = static_cast<int>(Below(4));; --depth) {
            chf::CChunkIterator& level = Iterator(m_path.back());
            const int below = static_cast<int>(m_path.size());
            bool onChunk = false;
            for (uint64_t skip = Below(3); skip > 0 && (onChunk = level.Next());)
                --skip;
            if (onChunk && Below(3) == 0)
                m_plain.Track(level.OpenChunkStream(), kOffThePath);
            if (!level.Next())
                return false;
            if (!bystander && Below(2) == 0) {
                m_plain.Track(level.OpenChunkStream(), below);
                bystander = true;
            }
            if (depth <= 0)
                break;
            m_path.push_back(m_plain.Track(chf::TRef<chf::CChunkStream>(level.OpenSubIterator()), below));
        }
        chf::CChunkIterator& parent = Iterator(Parent());
        const int level = static_cast<int>(m_path.size());
        m_edited = m_plain.Track(parent.OpenChunkStream(), level);
        if (Below(2) == 0)
            OpenInside(parent, level);
        m_parentCursor.level = ParentLevel();
        m_parentCursor.on = m_edited;
        if (Below(2) == 0) {
            // The parent walks on: onto the next chunk, with a stream on it,
            // or off the sequence's end.
            if (parent.Next()) {
                m_parentCursor.on = m_plain.Track(parent.OpenChunkStream(), kOffThePath);
            } else {
                m_parentCursor.on = -1;
                m_parentCursor.before = m_plain.Chunk(m_edited).End();
            }
        }
        m_plain.Follow(m_parentCursor);
        return true;
    }

    // A second iterator on the edited chunk, and a stream on one chunk of
    // its payload, most often the last one.
    void OpenInside(chf::CChunkIterator& parent, int level)
    {
        chf::TRef<chf::CChunkIterator> inside = parent.OpenSubIterator();
        uint64_t count = 0;
        while (inside->Next())
            ++count;
        m_plain.Track(chf::TRef<chf::CChunkStream>(inside), level);
        if (count == 0)
            return;
        const uint64_t pick = Below(2) == 0 ? count - 1 : Below(count);
        inside->Reset();
        for (uint64_t i = 0; i <= pick; ++i)
            inside->Next();
        m_plain.Track(inside->OpenChunkStream(), kOffThePath);
    }

    chf::CChunkIterator& Iterator(int index)
    {
        return static_cast<chf::CChunkIterator&>(*m_plain.Chunk(index).stream);
    }
    int Parent() const { return m_path.back(); }
    int ParentLevel() const { return static_cast<int>(m_path.size()) - 1; }

    // Writes, inserts or removes inside the edited chunk through its stream,
    // often right at its end.
    void EditThroughChunk()
    {
        Tracked& edited = m_plain.Chunk(m_edited);
        chf::CChunkStream& chunk = *edited.stream;
        const int level = ParentLevel() + 1;
        const uint64_t size = edited.size;
        const uint64_t position = Below(4) == 0 ? size : Below(size + 9);
        const uint64_t start = edited.payload;
        switch (Below(3)) {
        case 0: { // write, growing the chunk when it reaches past its end
            const std::string bytes(static_cast<size_t>(1 + Below(64)), static_cast<char>('A' + Below(26)));
            const uint64_t end = position + bytes.size();
            if (end > size)
                m_plain.Insert(start + size, end - size, level);
            m_plain.Overwrite(start + position, bytes);
            chunk.SetPosition(position);
            chunk.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
            break;
        }
        case 1: { // insert space inside the chunk or at its end
            const uint64_t at = std::min(position, size);
            const uint64_t count = 1 + Below(64);
            m_plain.Insert(start + at, count, level);
            chunk.SetPosition(at);
            chunk.InsertSpace(count);
            break;
        }
        default: { // remove space inside the chunk
            const uint64_t at = std::min(position, size);
            const uint64_t count = Below(size - at + 1);
            if (!m_plain.Clean(start + at, count))
                break;
            if (count != 0)
                m_plain.Remove(start + at, count, level);
            chunk.SetPosition(at);
            chunk.RemoveSpace(count);
            break;
        }
        }
    }

    // Adds or removes a whole chunk through the parent iterator, at a chunk
    // boundary of its sequence: most often the edited chunk's header or end.
    void EditThroughParent()
    {
        Tracked& parent = m_plain.Chunk(Parent());
        const std::vector<uint64_t> boundaries = Boundaries(parent);
        const Tracked& edited = m_plain.Chunk(m_edited);
        uint64_t at = boundaries[static_cast<size_t>(Below(boundaries.size()))];
        if (!edited.gone && Below(3) != 0)
            at = Below(2) == 0 ? edited.Header() : edited.End();
        const uint64_t offset = at - parent.payload;
        chf::CChunkIterator& iterator = Iterator(Parent());
        PlainChunk removed;
        if (Below(2) == 0 && LiveChunkAt(parent, at, removed)) {
            const uint64_t count = kHeaderSize + removed.size;
            if (!m_plain.Clean(at, count))
                return;
            m_plain.Remove(at, count, ParentLevel());
            iterator.SetPosition(offset);
            iterator.RemoveSpace(count);
            return;
        }
        const char id[5] = {static_cast<char>('a' + Below(26)), 'd', 'd', static_cast<char>('0' + Below(10)), 0};
        const std::string added = ChunkBytes(id, std::string(static_cast<size_t>(Below(24)), static_cast<char>('0' + Below(10))));
        const bool atTheEnd = at == parent.End();
        m_plain.Insert(at, added.size(), ParentLevel());
        m_plain.Overwrite(at, added);
        iterator.SetPosition(offset);
        if (!atTheEnd || Below(2) == 0)
            iterator.InsertSpace(added.size());
        // At the sequence's end a write alone grows it as well.
        iterator.SetPosition(offset);
        iterator.Write(added.data(), static_cast<int32_t>(added.size()));
    }

    // The chunk whose header is at `at`, with the live size of a stream open
    // on it.
    bool LiveChunkAt(const Tracked& parent, uint64_t at, PlainChunk& chunk)
    {
        const uint64_t end = parent.End();
        if (at > end || end - at < kHeaderSize)
            return false;
        chunk = {ReadU32(m_plain.Bytes(), at), at, ReadU64(m_plain.Bytes(), at + 4)};
        for (const Tracked& other : m_plain.Chunks())
            if (!other.gone && other.payload == at + kHeaderSize)
                chunk.size = other.size;
        return chunk.size <= end - at - kHeaderSize;
    }

    // The headers of the parent's chunks and the end of its last one.
    std::vector<uint64_t> Boundaries(const Tracked& parent)
    {
        std::vector<uint64_t> boundaries;
        uint64_t at = parent.payload;
        PlainChunk chunk;
        for (;;) {
            boundaries.push_back(at);
            if (!LiveChunkAt(parent, at, chunk))
                return boundaries;
            at += kHeaderSize + chunk.size;
        }
    }

    // Every open stream stands where the plain bytes say and reads them.
    void CheckOpenStreams()
    {
        m_expected = m_plain.Closed();
        for (Tracked& chunk : m_plain.Chunks()) {
            if (chunk.gone)
                continue;
            Check(chunk.stream->GetStart() == chunk.payload);
            Check(chunk.stream->GetSize() == chunk.size);
            Check(ReadPayload(*chunk.stream) ==
                  m_plain.Bytes().substr(static_cast<size_t>(chunk.payload), static_cast<size_t>(chunk.size)));
        }
    }

    // Each iterator on the path walks on to the chunk that now follows the
    // one it stood on, then from its start over what the file holds.
    void CheckWalks()
    {
        for (size_t i = 0; i < m_path.size(); ++i) {
            Cursor cursor;
            if (i + 1 < m_path.size())
                cursor.on = m_path[i + 1];
            else
                cursor = m_parentCursor;
            const Tracked& level = m_plain.Chunk(m_path[i]);
            chf::CChunkIterator& iterator = Iterator(m_path[i]);
            const uint64_t next = cursor.on >= 0 ? m_plain.Chunk(cursor.on).End() : cursor.before;
            PlainChunk chunk;
            const bool found = ChunkAt(m_expected, level.End(), next, chunk);
            Check(iterator.Next() == found);
            if (found)
                Check(iterator.GetId() == chunk.id && iterator.GetCurrentSize() == chunk.size &&
                      iterator.GetPosition() == chunk.header + kHeaderSize - level.payload);
            iterator.Reset();
            for (const PlainChunk& walked : ParseSequence(m_expected, level.payload, level.size)) {
                Check(iterator.Next());
                Check(iterator.GetId() == walked.id && iterator.GetCurrentSize() == walked.size &&
                      iterator.GetPosition() == walked.header + kHeaderSize - level.payload);
            }
            Check(!iterator.Next());
        }
    }

    std::mt19937_64 m_random;
    CPlainFile m_plain;
    std::vector<int> m_path; // the tracked iterators from the root down to the edited chunk's parent
    int m_edited = -1;
    Cursor m_parentCursor;
    std::string m_expected;
};

} // namespace

bool EditChunkFile(const unsigned char* data, size_t size)
{
    auto base = CMemoryChunkStream::Create(std::string(reinterpret_cast<const char*>(data), size));
    chf::TRef<chf::CChunkFile> root;
    try {
        root = chf::CChunkFile::Open(base.Get());
    } catch (const std::exception&) {
        return false;
    }
    // From here on nothing may fail: every offset lies inside the bytes.
    std::string expected;
    {
        CEditRun run(data, size);
        run.Run(std::move(root));
        expected = run.Expected();
        if (expected.empty())
            return true; // nothing was edited
    }
    // Every stream is closed now, so every size has been written back.
    if (base->Bytes() != expected)
        throw CEditMismatch();
    return true;
}
