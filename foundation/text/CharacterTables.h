#pragma once

#include "foundation/core/KeptToTheEnd.h"

#include <cstdint>
#include <memory>

namespace vemo {

// The Unicode 4.0 simple case mappings (lower, upper, title) and general
// categories of the code points below a limit, each mapping one code point to
// one code point. Identical pages are shared, so a lookup is two array reads.
//
// The program's tables are built into g_characterTables before any ordinary
// static initialiser runs and kept to the end of the process. The storage
// starts zeroed (limit 0), so until then, and whenever a build fails, every
// code point maps to itself and has category 0. Other instances (the tests')
// free their tables when destroyed.
class CCharacterTables
{
public:
    constexpr CCharacterTables() noexcept = default;
    ~CCharacterTables();

    CCharacterTables(const CCharacterTables&) = delete;
    CCharacterTables& operator=(const CCharacterTables&) = delete;

    // Unpacks the run-length streams (see CharacterTableData.h) into fresh
    // tables covering the code points below limit, replacing any earlier ones.
    // Corrupt streams (a value short or too many, a page number beyond the
    // page count, a truncated record), arguments out of range or a failed
    // allocation answer false and leave the tables cleared.
    bool BuildCharacterTables(std::int32_t limit,
                              const std::uint8_t* pageIndexStream, std::int32_t pageIndexLength,
                              const std::uint8_t* categoryPageStream, std::int32_t categoryPageLength,
                              std::int32_t categoryPageCount,
                              const std::uint8_t* lowerIndexStream, std::int32_t lowerIndexLength,
                              const std::uint8_t* upperIndexStream, std::int32_t upperIndexLength,
                              const std::uint8_t* titleIndexStream, std::int32_t titleIndexLength,
                              const std::uint8_t* deltaPoolStream, std::int32_t deltaPoolLength,
                              std::int32_t deltaPageCount) noexcept;

    // Sets the limit to 0 first, so that every later lookup is the identity,
    // then frees the tables.
    void Clear() noexcept;

    // Number of code points covered; 0 while no tables are built.
    std::int32_t GetLimit() const noexcept { return m_limit; }

    // Simple lower-case mapping (table A): the fold of every case-insensitive
    // comparison. Code points outside [0, limit) map to themselves.
    std::int32_t ToLowerCase(std::int32_t c) const noexcept
    {
        return IsCovered(c) ? c + m_lowerPageTable[c >> kDeltaPageShift][c & kDeltaPageMask] : c;
    }

    // Simple upper-case mapping (table B).
    std::int32_t ToUpperCase(std::int32_t c) const noexcept
    {
        return IsCovered(c) ? c + m_upperPageTable[c >> kDeltaPageShift][c & kDeltaPageMask] : c;
    }

    // Simple title-case mapping (table C).
    std::int32_t ToTitleCase(std::int32_t c) const noexcept
    {
        return IsCovered(c) ? c + m_titlePageTable[c >> kDeltaPageShift][c & kDeltaPageMask] : c;
    }

    // General category: major class in the high four bits, sub-class in the
    // low four (0x11 Lu, 0x12 Ll, ...); 0 for unassigned code points, for the
    // inside of ranges the data gives by their end points, and outside
    // [0, limit).
    std::uint8_t GetCategory(std::int32_t c) const noexcept
    {
        return IsCovered(c) ? m_categoryPageTable[c >> kCategoryPageShift][c & kCategoryPageMask] : 0;
    }

    static constexpr std::int32_t kCategoryPageShift = 7;
    static constexpr std::int32_t kCategoryPageSize = 1 << kCategoryPageShift;
    static constexpr std::int32_t kCategoryPageMask = kCategoryPageSize - 1;
    static constexpr std::int32_t kDeltaPageShift = 9;
    static constexpr std::int32_t kDeltaPageSize = 1 << kDeltaPageShift;
    static constexpr std::int32_t kDeltaPageMask = kDeltaPageSize - 1;

private:
    bool IsCovered(std::int32_t c) const noexcept { return c >= 0 && c < m_limit; }

    std::int32_t m_limit = 0;
    std::unique_ptr<std::uint8_t[]> m_categoryPages;
    std::unique_ptr<const std::uint8_t*[]> m_categoryPageTable;
    std::unique_ptr<std::int16_t[]> m_deltaPool;
    std::unique_ptr<const std::int16_t*[]> m_lowerPageTable;
    std::unique_ptr<const std::int16_t*[]> m_upperPageTable;
    std::unique_ptr<const std::int16_t*[]> m_titlePageTable;
};

// The program's tables, built from the packed Unicode 4.0 data before main.
// Nothing clears or frees them while the process runs: threads that still
// work when main returns, exit handlers and destructors of static objects
// compare, search and map text without a lock until the process is gone, so
// every moment of the exit is one where a reader may be inside them. The
// system takes their memory back with the process.
extern TKeptToTheEnd<CCharacterTables> g_characterTables;

} // namespace vemo
