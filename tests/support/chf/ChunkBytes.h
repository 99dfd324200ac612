// Chunk-file bytes written by hand, for tests and the fuzz program's seeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

std::string U32Bytes(uint32_t value);
std::string U64Bytes(uint64_t value);
// A chunk: the four id letters, the payload size, the payload.
std::string ChunkBytes(const std::string& id, const std::string& payload);
// A chunk whose stored size is given, whatever the payload holds.
std::string ChunkBytesSized(const std::string& id, uint64_t storedSize, const std::string& payload);
// A file: the eight signature letters, the sequence size, the sequence.
std::string ChunkFileBytes(const std::string& signature, const std::string& sequence);
// Bytes that differ from their neighbours and repeat only after long runs, to
// see where moved or read bytes came from.
std::string PatternBytes(size_t size);

} // namespace testing_support

namespace testing_support {

// A resource-file string: unit count with the terminator, then UTF-16LE units.
std::string ResourceStringBytes(const std::wstring& text);
// The absent string: count 0.
std::string AbsentStringBytes();
// A "data" payload: the count, then per entry value, key, text and two empty
// strings.
struct ResourceEntry {
    std::wstring key;
    std::wstring text;
};
std::string StringTableBytes(const std::vector<ResourceEntry>& entries);
// A whole resource file: "lang" (tag, native name, third), "apid", "cmnt" and
// one "STMP" chunk with the entries.
std::string ResourceFileBytes(const std::wstring& tag, const std::wstring& nativeName,
                              const std::vector<ResourceEntry>& entries);

} // namespace testing_support
