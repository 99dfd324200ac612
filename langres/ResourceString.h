// vemo::CResourceString: one string of a resource file: a u32 count of UTF-16
// units including the terminator, then the units. Count 0 is the absent
// string; whatever the last unit holds, it becomes the terminator.
#pragma once

#include "langres/ResourceTableBytes.h"
#include "langres/chf/ChunkIterator.h"
#include "langres/chf/Stream.h"

#include <cstdint>
#include <memory>

namespace vemo {

class CResourceString
{
public:
    CResourceString() = default;
    CResourceString(CResourceString&&) noexcept = default;
    CResourceString& operator=(CResourceString&&) noexcept = default;

    // Reads one string at the stream's position. The count must fit in what
    // remains of the stream before anything is allocated; otherwise, and on
    // any read error, chf::CFormatError or the stream's error passes on and
    // the string keeps its old text.
    void Read(chf::IStream& stream);
    // Replaces the text by a copy of a NUL-terminated text; null makes the
    // string absent.
    void Assign(const wchar_t* text);
    // Replaces the text by a copy of a string's units as they lie in a table;
    // the last unit becomes the terminator.
    void Assign(const ResourceStringBytes& string);
    // Makes the string absent.
    void Clear();

    // Walks on to the next "cmnt" chunk and reads its string; false at the end.
    bool ReadComment(chf::CChunkIterator& iterator);
    // Reads the next chunk's string if it is an "RSID" chunk; false for any
    // other chunk and at the end.
    bool ReadResourceSetId(chf::CChunkIterator& iterator);

    // Null for the absent string.
    const wchar_t* GetData() const { return m_data.get(); }
    // The text, or the empty text when absent.
    const wchar_t* GetText() const { return m_data ? m_data.get() : L""; }
    bool IsPresent() const { return m_data != nullptr; }
    // Units before the terminator.
    int GetLength() const { return m_length; }

private:
    std::unique_ptr<wchar_t[]> m_data;
    int m_length = 0;
};

// Reads a little-endian u32 that must lie within what remains of the stream.
uint32_t ReadResourceU32(chf::IStream& stream);
// Reads the chunk the iterator stands on with one reader, closing the chunk
// stream afterwards.
template <class Reader>
void ReadCurrentChunk(chf::CChunkIterator& iterator, Reader&& reader)
{
    chf::TRef<chf::CChunkStream> chunk = iterator.OpenChunkStream();
    reader(*chunk);
}

} // namespace vemo

// Compares two NUL-terminated UTF-16 texts unit by unit through the simple
// lower-case mapping: -1, 0 or 1; a text that ends first is the smaller.
// Surrogates are mapped one unit at a time.
int UResCompareNoCase(const wchar_t* a, const wchar_t* b);
