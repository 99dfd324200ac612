/*
 * Builds chunk-file images by concatenating little-endian pieces. U32Bytes and U64Bytes encode
 * numbers, a chunk is an id, an 8-byte size and a payload, and a file is a signature, an 8-byte
 * size and a chunk sequence. The resource builders place strings, string tables and whole resource
 * files on top of these.
 */
#include "tests/support/chf/ChunkBytes.h"

namespace testing_support {

std::string U32Bytes(uint32_t value)
{
    std::string bytes;
    // Writes the least significant byte first: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    return bytes;
}

std::string U64Bytes(uint64_t value)
{
    std::string bytes;
    for (int i = 0; i < 8; ++i)
        bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    return bytes;
}

std::string ChunkBytesSized(const std::string& id, uint64_t storedSize, const std::string& payload)
{
    // An id longer than four letters is cut, and a shorter one is not padded. For example, "cmnt"
    // with a 5-byte payload gives 4 + 8 + 5 = 17 bytes.
    return id.substr(0, 4) + U64Bytes(storedSize) + payload;
}

std::string ChunkBytes(const std::string& id, const std::string& payload)
{
    return ChunkBytesSized(id, payload.size(), payload);
}

std::string ChunkFileBytes(const std::string& signature, const std::string& sequence)
{
    return signature.substr(0, 8) + U64Bytes(sequence.size()) + sequence;
}

} // namespace testing_support

namespace testing_support {

std::string PatternBytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

std::string ResourceStringBytes(const std::wstring& text)
{
    // The count includes the terminator, so L"8" gives count 2, one unit of 2 bytes and 2 zero
    // bytes: 8 bytes in all.
    std::string bytes = U32Bytes(static_cast<uint32_t>(text.size() + 1));
    for (wchar_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8 & 0xFF);
    }
    return bytes + std::string(2, '\0');
}

std::string AbsentStringBytes()
{
    return U32Bytes(0);
}

std::string StringTableBytes(const std::vector<ResourceEntry>& entries)
{
    std::string bytes = U32Bytes(static_cast<uint32_t>(entries.size()));
    uint32_t value = 0;
    for (const ResourceEntry& entry : entries)
        bytes += U32Bytes(value++) + ResourceStringBytes(entry.key) + ResourceStringBytes(entry.text) +
                 AbsentStringBytes() + AbsentStringBytes();
    return bytes;
}

std::string ResourceFileBytes(const std::wstring& tag, const std::wstring& nativeName,
                              const std::vector<ResourceEntry>& entries)
{
    // The "STMP" chunk's payload is itself a complete "data" chunk.
    return ChunkFileBytes(
        "URESFILE",
        ChunkBytes("lang", ResourceStringBytes(tag) + ResourceStringBytes(nativeName) + AbsentStringBytes()) +
            ChunkBytes("apid", ResourceStringBytes(L"Zephrane") + ResourceStringBytes(L"8")) +
            ChunkBytes("cmnt", ResourceStringBytes(L"Sample")) +
            ChunkBytes("STMP", ChunkBytes("data", StringTableBytes(entries))));
}

} // namespace testing_support
