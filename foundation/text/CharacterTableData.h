// The Unicode 4.0 character tables in packed form: run-length streams of page
// numbers and of distinct pages, generated from the UnicodeData file by
// tools/unicode/make_character_tables.py. CCharacterTables unpacks them.
#pragma once

#include <cstdint>

namespace vemo {

// Number of code points the tables cover; every code point from here on maps
// to itself.
extern const std::int32_t kCharacterTableLimit;

// One category page number per 128 code points.
extern const std::uint8_t kCategoryPageIndexStream[];
extern const std::int32_t kCategoryPageIndexStreamLength;

// The distinct category pages, 128 bytes each.
extern const std::uint8_t kCategoryPageStream[];
extern const std::int32_t kCategoryPageStreamLength;
extern const std::int32_t kCategoryPageCount;

// One delta page number per 512 code points for the lower-, upper- and
// title-case mappings.
extern const std::uint8_t kLowerIndexStream[];
extern const std::int32_t kLowerIndexStreamLength;
extern const std::uint8_t kUpperIndexStream[];
extern const std::int32_t kUpperIndexStreamLength;
extern const std::uint8_t kTitleIndexStream[];
extern const std::int32_t kTitleIndexStreamLength;

// The distinct delta pages of all three mappings, 512 big-endian 15-bit
// two's-complement deltas each.
extern const std::uint8_t kDeltaPoolStream[];
extern const std::int32_t kDeltaPoolStreamLength;
extern const std::int32_t kDeltaPageCount;

} // namespace vemo
