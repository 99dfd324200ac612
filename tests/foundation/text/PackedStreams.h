// Packed character-table streams held in vectors, so tests can damage them,
// with the test's own reading and writing of the run-length format.
#pragma once

#include "foundation/text/CharacterTables.h"

#include <cstdint>
#include <vector>

namespace unicode_tests {

using Bytes = std::vector<std::uint8_t>;

struct PackedStreams
{
    std::int32_t limit = 0;
    Bytes pageIndex;
    Bytes categoryPages;
    std::int32_t categoryPageCount = 0;
    Bytes lowerIndex;
    Bytes upperIndex;
    Bytes titleIndex;
    Bytes deltaPool;
    std::int32_t deltaPageCount = 0;

    // Copies of the program's generated constants.
    static PackedStreams Program();

    bool BuildInto(vemo::CCharacterTables& tables) const;
};

// Every value of a run-length stream of values width bytes wide.
std::vector<std::uint32_t> DecodeRuns(const Bytes& stream, int width);

// The values as a stream of single-value records, with no runs at all.
Bytes EncodeOneByOne(const std::vector<std::uint32_t>& values, int width);

} // namespace unicode_tests
