// Reading a 20,000-entry resource file from memory, against a plain parse of
// the same bytes into a std::unordered_map.
#include "bench/support/Bench.h"
#include "langres/UResFile.h"
#include "tests/support/chf/ChunkBytes.h"
#include "tests/support/chf/ChunkTestStreams.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kEntries = 20000;

uint32_t U32At(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

uint64_t U64At(const std::string& bytes, size_t at)
{
    return U32At(bytes, at) | static_cast<uint64_t>(U32At(bytes, at + 4)) << 32;
}

// The payload offset of the first chunk with the id in [at, end).
size_t FindChunk(const std::string& bytes, size_t at, size_t end, const char* id)
{
    while (at + 12 <= end) {
        const uint64_t size = U64At(bytes, at + 4);
        if (memcmp(&bytes[at], id, 4) == 0)
            return at + 12;
        at += 12 + static_cast<size_t>(size);
    }
    return std::string::npos;
}

// What a caller would write without the reader: find the table, read each
// entry's key and text into a map.
std::unordered_map<std::wstring, std::wstring> PlainParse(const std::string& bytes)
{
    std::unordered_map<std::wstring, std::wstring> map;
    const size_t table = FindChunk(bytes, 16, bytes.size(), "STMP");
    size_t at = FindChunk(bytes, table, table + static_cast<size_t>(U64At(bytes, table - 8)), "data");
    const uint32_t count = U32At(bytes, at);
    at += 4;
    auto text = [&]() {
        const uint32_t units = U32At(bytes, at);
        std::wstring value(units ? units - 1 : 0, L'\0');
        if (units > 1)
            memcpy(&value[0], &bytes[at + 4], 2 * (units - 1));
        at += 4 + 2 * static_cast<size_t>(units);
        return value;
    };
    for (uint32_t i = 0; i < count; ++i) {
        at += 4;
        std::wstring key = text();
        std::wstring value = text();
        text();
        text();
        map.emplace(std::move(key), std::move(value));
    }
    return map;
}

} // namespace

int main()
{
    std::vector<testing_support::ResourceEntry> entries;
    for (int i = 0; i < kEntries; ++i)
        entries.push_back({L"Dialog" + std::to_wstring(i % 97) + L".Control.Item" + std::to_wstring(i),
                           L"Ein \u00fcbersetzter Text f\u00fcr Eintrag Nummer " + std::to_wstring(i)});
    const std::string bytes = testing_support::ResourceFileBytes(L"de-at", L"Deutsch", entries);

    bench::Note("20,000-entry resource file in memory");
    bench::Compare("resource file load vs plain parse into unordered_map", 31,
                   [&] {
                       CUResFile file;
                       auto stream = testing_support::CByteViewChunkStream::Create(
                           reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
                       file.Load(*stream);
                       bench::Consume(file.GetStringTable().GetEntryCount());
                   },
                   [&] { bench::Consume(PlainParse(bytes).size()); });
    return 0;
}
