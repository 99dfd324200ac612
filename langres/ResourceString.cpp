/*
 * Reads counted UTF-16 strings from chunk streams or table bytes into owned buffers, and finds
 * "cmnt" and "RSID" chunks through a chunk iterator. Each assigning path builds the new buffer
 * completely before replacing m_data, so a throw leaves the old text in place. UResCompareNoCase
 * compares texts through the global character tables.
 */
#include "langres/ResourceString.h"

#include "foundation/text/CharacterTables.h"
#include "langres/chf/ChunkErrors.h"

#include <cstring>
#include <cwchar>

namespace vemo {

namespace {

constexpr uint32_t kCommentId = chf::MakeChunkId("cmnt");
constexpr uint32_t kResourceSetId = chf::MakeChunkId("RSID");

uint64_t Remaining(chf::IStream& stream)
{
    const uint64_t size = stream.GetSize();
    const uint64_t position = stream.GetPosition();
    // A position past the end counts as nothing remaining.
    return position < size ? size - position : 0;
}

} // namespace

uint32_t ReadResourceU32(chf::IStream& stream)
{
    if (Remaining(stream) < 4)
        throw chf::CFormatError("number beyond the end of its chunk");
    unsigned char bytes[4];
    stream.Read(bytes, sizeof bytes);
    // Little-endian: bytes 01 00 00 00 give 1.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void CResourceString::Read(chf::IStream& stream)
{
    const uint32_t count = ReadResourceU32(stream);
    if (count == 0) {
        Clear();
        return;
    }
    // Checked before the allocation, so no count can ask for more than the
    // data holds.
    if (static_cast<uint64_t>(count) * 2 > Remaining(stream))
        throw chf::CFormatError("string beyond the end of its chunk");
    static_assert(sizeof(wchar_t) == 2, "resource strings are read as UTF-16 units");
    auto data = std::make_unique<wchar_t[]>(count);
    // A chunk is at most the stream's size, but one read takes a 32-bit count.
    uint64_t done = 0;
    const uint64_t total = static_cast<uint64_t>(count) * 2;
    while (done < total) {
        // At most 0x40000000 bytes per read, so each step fits the int32_t count; the largest
        // count (2^32-1 units) needs 8 reads.
        const uint64_t step = total - done < 0x40000000u ? total - done : 0x40000000u;
        stream.Read(reinterpret_cast<unsigned char*>(data.get()) + done, static_cast<int32_t>(step));
        done += step;
    }
    // Count 3 holding "ab?" becomes "ab" with length 2.
    data[count - 1] = L'\0';
    m_data = std::move(data);
    m_length = static_cast<int>(count - 1);
}

void CResourceString::Assign(const wchar_t* text)
{
    if (!text) {
        Clear();
        return;
    }
    const size_t length = wcslen(text);
    auto data = std::make_unique<wchar_t[]>(length + 1);
    // Copies the terminator too.
    wmemcpy(data.get(), text, length + 1);
    m_data = std::move(data);
    m_length = static_cast<int>(length);
}

void CResourceString::Assign(const ResourceStringBytes& string)
{
    if (!string.IsPresent()) {
        Clear();
        return;
    }
    auto data = std::make_unique<wchar_t[]>(string.count);
    // Copied as bytes because the units lie in an unsigned char buffer with no promise of wchar_t
    // alignment.
    memcpy(data.get(), string.units, static_cast<size_t>(string.count) * 2);
    data[string.count - 1] = L'\0';
    m_data = std::move(data);
    m_length = static_cast<int>(string.count - 1);
}

void CResourceString::Clear()
{
    m_data.reset();
    m_length = 0;
}

bool CResourceString::ReadComment(chf::CChunkIterator& iterator)
{
    // Other chunks are skipped; on success the iterator stays on the comment chunk.
    while (iterator.Next()) {
        if (iterator.GetId() == kCommentId) {
            ReadCurrentChunk(iterator, [this](chf::IStream& chunk) { Read(chunk); });
            return true;
        }
    }
    return false;
}

bool CResourceString::ReadResourceSetId(chf::CChunkIterator& iterator)
{
    // Next has already moved the iterator even when the chunk is not an RSID chunk.
    if (!iterator.Next() || iterator.GetId() != kResourceSetId)
        return false;
    ReadCurrentChunk(iterator, [this](chf::IStream& chunk) { Read(chunk); });
    return true;
}

} // namespace vemo

int UResCompareNoCase(const wchar_t* a, const wchar_t* b)
{
    for (;; ++a, ++b) {
        // Each side is lowered unit by unit before comparing, so surrogate halves are lowered
        // separately.
        const int32_t left = vemo::g_characterTables->ToLowerCase(static_cast<uint16_t>(*a));
        const int32_t right = vemo::g_characterTables->ToLowerCase(static_cast<uint16_t>(*b));
        if (left != right)
            return left < right ? -1 : 1;
        // Reached only after the lowered units matched; the walk ends at a's terminator.
        if (*a == L'\0')
            return 0;
    }
}
