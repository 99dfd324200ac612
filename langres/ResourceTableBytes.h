// The entries of a resource file's string table read where they lie: a u32
// count, then per entry a u32 value and four strings (key, text, third,
// fourth), each a u32 count of UTF-16 units with the terminator, then the
// units. Every reader of a table goes through these, so all agree on what an
// entry is and where a table is cut.
#pragma once

#include "langres/UninitializedBuffer.h"
#include "langres/chf/Stream.h"

#include <cstddef>
#include <cstdint>

namespace vemo {

// One string's units as they lie in the table; count 0 is the absent string.
// The last of the count units stands for the terminator, whatever it holds.
struct ResourceStringBytes {
    const unsigned char* units = nullptr;
    uint32_t count = 0;

    bool IsPresent() const { return count != 0; }
};

struct ResourceEntryBytes {
    uint32_t value = 0;
    ResourceStringBytes key;
    ResourceStringBytes text;
    ResourceStringBytes third;
    ResourceStringBytes fourth;
};

// Reads a little-endian u32 that must lie before end, moving at past it;
// chf::CFormatError otherwise.
uint32_t ReadResourceU32(const unsigned char*& at, const unsigned char* end);
// Reads one string's count and finds its units, moving at past them. The units
// must lie before end (checked before the caller allocates anything for them);
// otherwise chf::CFormatError, with at behind the count.
ResourceStringBytes ReadResourceStringBytes(const unsigned char*& at, const unsigned char* end);

// Reads the table's count and hands each entry to onEntry in file order,
// moving at field by field. An entry that does not fit before end raises
// chf::CFormatError with at inside it; the entries before it were handed on.
template <class OnEntry>
void ForEachResourceEntry(const unsigned char*& at, const unsigned char* end, OnEntry&& onEntry)
{
    const uint32_t count = ReadResourceU32(at, end);
    // Every entry takes at least 20 bytes, so a false count runs out of data
    // long before it runs out of numbers.
    for (uint32_t i = 0; i < count; ++i) {
        ResourceEntryBytes entry;
        entry.value = ReadResourceU32(at, end);
        entry.key = ReadResourceStringBytes(at, end);
        entry.text = ReadResourceStringBytes(at, end);
        entry.third = ReadResourceStringBytes(at, end);
        entry.fourth = ReadResourceStringBytes(at, end);
        onEntry(entry);
    }
}

// Reads everything from the stream's position to its end in one buffer
// (filled by the reads, so not cleared first). chf::CFormatError when that is
// more than memory can address; the stream's own error when it cannot deliver.
TUninitializedBuffer<unsigned char> ReadRestOfStream(chf::IStream& stream);

} // namespace vemo
