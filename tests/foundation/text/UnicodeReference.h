// The test's own reading of UnicodeData-4.0.0.txt, the yardstick for the
// generated tables: it shares no code with the generator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace unicode_tests {

constexpr std::int32_t kCodeSpaceSize = 0x110000;

struct UnicodeReference
{
    std::string error;                 // empty when the file was read
    std::vector<std::int32_t> lower;   // the mapping of every code point; itself when none
    std::vector<std::int32_t> upper;
    std::vector<std::int32_t> title;
    std::vector<std::uint8_t> category;
    std::int32_t highestMappedCodePoint = -1;
};

// Parsed once, on first use.
const UnicodeReference& GetUnicodeReference();

} // namespace unicode_tests
