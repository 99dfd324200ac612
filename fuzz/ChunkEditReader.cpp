#include "fuzz/ChunkEditReader.h"

#include "langres/chf/ChunkFile.h"
#include "tests/support/chf/ChunkTestStreams.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>
#include <random>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The same input always gets the same edits.
uint64_t HashBytes(const unsigned char* data, size_t size)
{
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

void AddToSizeField(std::string& bytes, uint64_t at, int64_t delta)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[static_cast<size_t>(at) + i]);
    value += static_cast<uint64_t>(delta);
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<size_t>(at) + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// Space inserted in the middle of a byte stream holds the bytes that were
// there; beyond the old end it holds zeros.
void InsertPlain(std::string& bytes, size_t at, size_t count)
{
    const size_t kept = std::min(count, bytes.size() - at);
    std::string gap = bytes.substr(at, kept) + std::string(count - kept, '\0');
    bytes.insert(at, gap);
}

} // namespace

bool EditChunkFile(const unsigned char* data, size_t size)
{
    std::mt19937_64 random(HashBytes(data, size));
    auto below = [&random](uint64_t n) { return n == 0 ? 0 : random() % n; };
    std::string expected(reinterpret_cast<const char*>(data), size);
    auto base = CMemoryChunkStream::Create(expected);
    chf::TRef<chf::CChunkFile> root;
    try {
        root = chf::CChunkFile::Open(base.Get());
    } catch (const std::exception&) {
        return false;
    }
    // From here on nothing may fail: every offset lies inside the bytes.
    {
        std::vector<chf::TRef<chf::CChunkIterator>> path;
        std::vector<uint64_t> sizeFields; // where the sizes along the path are stored
        path.push_back(std::move(root));
        sizeFields.push_back(path.back()->GetStart() - 8);
        chf::TRef<chf::CChunkStream> bystander;
        // Walks down: at each level some chunks on, then either deeper or this one.
        for (int depth = below(4);; --depth) {
            chf::CChunkIterator& level = *path.back();
            for (uint64_t skip = below(3); skip > 0 && level.Next();)
                --skip;
            if (!level.Next())
                return true; // nothing to edit on this walk
            if (!bystander && below(2) == 0)
                bystander = level.OpenChunkStream();
            if (depth <= 0)
                break;
            sizeFields.push_back(level.GetStart() + level.GetPosition() - 8);
            path.push_back(level.OpenSubIterator());
        }
        chf::CChunkIterator& parent = *path.back();
        sizeFields.push_back(parent.GetStart() + parent.GetPosition() - 8);
        chf::TRef<chf::CChunkStream> chunk = parent.OpenChunkStream();
        int64_t delta = 0;
        for (uint64_t edits = 1 + below(3); edits > 0; --edits) {
            const uint64_t chunkSize = chunk->GetSize();
            const uint64_t position = below(chunkSize + 9);
            const uint64_t start = chunk->GetStart();
            switch (below(3)) {
            case 0: { // write, growing the chunk when it reaches past its end
                const std::string bytes(static_cast<size_t>(1 + below(64)), static_cast<char>('A' + below(26)));
                const uint64_t end = position + bytes.size();
                if (end > chunkSize) {
                    InsertPlain(expected, static_cast<size_t>(start + chunkSize), static_cast<size_t>(end - chunkSize));
                    delta += static_cast<int64_t>(end - chunkSize);
                }
                expected.replace(static_cast<size_t>(start + position), bytes.size(), bytes);
                chunk->SetPosition(position);
                chunk->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
                break;
            }
            case 1: { // insert space inside the chunk
                const uint64_t at = std::min(position, chunkSize);
                const uint64_t count = 1 + below(64);
                InsertPlain(expected, static_cast<size_t>(start + at), static_cast<size_t>(count));
                delta += static_cast<int64_t>(count);
                chunk->SetPosition(at);
                chunk->InsertSpace(count);
                break;
            }
            default: { // remove space inside the chunk
                const uint64_t at = std::min(position, chunkSize);
                const uint64_t count = below(chunkSize - at + 1);
                expected.erase(static_cast<size_t>(start + at), static_cast<size_t>(count));
                delta -= static_cast<int64_t>(count);
                chunk->SetPosition(at);
                chunk->RemoveSpace(count);
                break;
            }
            }
        }
        if (delta != 0)
            for (uint64_t field : sizeFields)
                AddToSizeField(expected, field, delta);
    }
    // Every stream is closed now, so every size has been written back.
    if (base->Bytes() != expected)
        throw CEditMismatch();
    return true;
}
