/*
 * Parses table bytes by moving a caller-owned cursor, checking each number and string against end
 * before advancing. Strings are not copied; they point into the caller's buffer. ReadRestOfStream
 * pulls a stream's remainder into one buffer for these parsers.
 */
#include "langres/ResourceTableBytes.h"

#include "langres/chf/ChunkErrors.h"

#include <algorithm>

namespace vemo {

uint32_t ReadResourceU32(const unsigned char*& at, const unsigned char* end)
{
    // A short tail throws without moving at.
    if (end - at < 4)
        throw chf::CFormatError("number beyond the end of its chunk");
    const uint32_t value = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
    at += 4;
    return value;
}

ResourceStringBytes ReadResourceStringBytes(const unsigned char*& at, const unsigned char* end)
{
    ResourceStringBytes string;
    string.count = ReadResourceU32(at, end);
    // 64-bit arithmetic, so count 0xFFFFFFFF cannot wrap; count 3 needs 6 bytes.
    if (static_cast<uint64_t>(string.count) * 2 > static_cast<uint64_t>(end - at))
        throw chf::CFormatError("string beyond the end of its chunk");
    // Points into the caller's bytes and is valid only as long as they are.
    string.units = at;
    at += static_cast<size_t>(string.count) * 2;
    return string;
}

TUninitializedBuffer<unsigned char> ReadRestOfStream(chf::IStream& stream)
{
    const uint64_t position = stream.GetPosition();
    const uint64_t size = stream.GetSize();
    const uint64_t remaining = position < size ? size - position : 0;
    // Only possible where size_t is narrower than 64 bits.
    if (remaining > SIZE_MAX)
        throw chf::CFormatError("string table larger than memory");
    TUninitializedBuffer<unsigned char> bytes(static_cast<size_t>(remaining));
    for (size_t done = 0; done < bytes.size();) {
        // 1 GiB steps keep each read within the int32_t count.
        const size_t step = std::min<size_t>(bytes.size() - done, 0x40000000u);
        stream.Read(bytes.data() + done, static_cast<int32_t>(step));
        done += step;
    }
    return bytes;
}

} // namespace vemo
