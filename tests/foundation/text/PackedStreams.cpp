/*
 * Copies the program's generated character-table constants into vectors that tests can alter, and
 * passes them back to CCharacterTables::BuildCharacterTables. Program fills every field from the
 * constants, and BuildInto hands each vector's data and size to the builder in the order it takes
 * them. DecodeRuns and EncodeOneByOne read and write the run-length format on their own, so a test
 * can expand a stream to its values and write it back with no runs.
 */
#include "tests/foundation/text/PackedStreams.h"

#include "foundation/text/CharacterTableData.h"

namespace unicode_tests {

namespace {

// Copies length bytes starting at stream; length is taken to be zero or more.
Bytes CopyStream(const std::uint8_t* stream, std::int32_t length)
{
    return Bytes(stream, stream + length);
}

} // namespace

PackedStreams PackedStreams::Program()
{
    using namespace vemo;
    PackedStreams streams;
    streams.limit = kCharacterTableLimit;
    streams.pageIndex = CopyStream(kCategoryPageIndexStream, kCategoryPageIndexStreamLength);
    streams.categoryPages = CopyStream(kCategoryPageStream, kCategoryPageStreamLength);
    streams.categoryPageCount = kCategoryPageCount;
    streams.lowerIndex = CopyStream(kLowerIndexStream, kLowerIndexStreamLength);
    streams.upperIndex = CopyStream(kUpperIndexStream, kUpperIndexStreamLength);
    streams.titleIndex = CopyStream(kTitleIndexStream, kTitleIndexStreamLength);
    streams.deltaPool = CopyStream(kDeltaPoolStream, kDeltaPoolStreamLength);
    streams.deltaPageCount = kDeltaPageCount;
    return streams;
}

bool PackedStreams::BuildInto(vemo::CCharacterTables& tables) const
{
    // Each vector's size is passed as a std::int32_t length, next to its data pointer.
    auto size = [](const Bytes& stream) { return static_cast<std::int32_t>(stream.size()); };
    // Returns whatever the builder reports, so a test can see how damaged streams are taken.
    return tables.BuildCharacterTables(limit,
                                       pageIndex.data(), size(pageIndex),
                                       categoryPages.data(), size(categoryPages), categoryPageCount,
                                       lowerIndex.data(), size(lowerIndex),
                                       upperIndex.data(), size(upperIndex),
                                       titleIndex.data(), size(titleIndex),
                                       deltaPool.data(), size(deltaPool), deltaPageCount);
}

std::vector<std::uint32_t> DecodeRuns(const Bytes& stream, int width)
{
    std::vector<std::uint32_t> values;
    // A header byte with top bits 11 gives a short run of 1 to 64 copies from its low six bits.
    // Top bits 10 give a long run from fourteen bits plus 65, so 65 to 16448 copies. Any other
    // first byte is already the value itself, with a run of one.
    for (std::size_t i = 0; i < stream.size();) {
        std::size_t run = 1;
        if ((stream[i] & 0xC0) == 0xC0) {
            run = (stream[i] & 0x3F) + 1;
            i += 1;
        } else if ((stream[i] & 0xC0) == 0x80) {
            // For example, the bytes 80 02 give (0 * 256 + 2) + 65 = 67 copies of the value that
            // follows.
            run = ((stream[i] & 0x3F) * 256 + stream[i + 1]) + 65;
            i += 2;
        }
        std::uint32_t value = 0;
        // Values are big-endian: with width 2, the bytes 01 02 give 258.
        for (int b = 0; b < width; ++b)
            value = value * 256 + stream[i + b];
        i += width;
        values.insert(values.end(), run, value);
    }
    return values;
}

Bytes EncodeOneByOne(const std::vector<std::uint32_t>& values, int width)
{
    Bytes stream;
    for (std::uint32_t value : values) {
        // This is the value's top byte. If it is 0x80 or above, a decoder would read it as a run
        // header, so a 0xC0 header (a run of one) goes in front; lower top bytes need no header.
        const std::uint8_t first = static_cast<std::uint8_t>(value >> (8 * (width - 1)));
        if (first >= 0x80)
            stream.push_back(0xC0);  // a run of one
        // Writes the value's bytes most significant first, as DecodeRuns reads them.
        for (int b = width - 1; b >= 0; --b)
            stream.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
    }
    return stream;
}

} // namespace unicode_tests
