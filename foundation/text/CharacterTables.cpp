#include "foundation/text/CharacterTables.h"

#include "foundation/text/CharacterTableData.h"

#include <algorithm>
#include <new>
#include <utility>

namespace vemo {

namespace {

// Unicode has no code points from here on; larger limits are corrupt data.
constexpr std::int32_t kMaxLimit = 0x110000;
// Page numbers are single bytes.
constexpr std::int32_t kMaxPageCount = 256;

constexpr std::int32_t kLongRunBase = 65;

template <class T>
using Array = std::unique_ptr<T[]>;

// Reads a run-length stream that must hold exactly count values of width
// bytes each. Each record is a run length and one big-endian value: a first
// byte below 0x80 is a single value's own first byte, 11xxxxxx gives a run of
// 1 to 64, 10xxxxxx plus one more byte a run of 65 to 16448.
// Answers null for any stream that does not hold exactly count values.
template <class T, int width>
Array<T> UnpackStream(const std::uint8_t* stream, std::int32_t length, std::int32_t count)
{
    if (length < 0 || count < 0 || (length > 0 && stream == nullptr))
        return nullptr;
    auto values = std::make_unique<T[]>(static_cast<std::size_t>(count));
    std::int32_t written = 0;
    std::int32_t position = 0;
    while (position < length) {
        if (written == count)
            return nullptr;
        const std::uint8_t control = stream[position];
        std::int32_t run = 1;
        if (control >= 0xC0) {
            run = (control & 0x3F) + 1;
            position += 1;
        } else if (control >= 0x80) {
            if (length - position < 2)
                return nullptr;
            run = (((control & 0x3F) << 8) | stream[position + 1]) + kLongRunBase;
            position += 2;
        }
        if (length - position < width || run > count - written)
            return nullptr;
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | stream[position + i];
        position += width;
        std::fill_n(values.get() + written, run, static_cast<T>(value));
        written += run;
    }
    if (written != count)
        return nullptr;
    return values;
}

bool AllPageNumbersBelow(const Array<std::uint8_t>& index, std::int32_t count, std::int32_t pageCount)
{
    return std::all_of(index.get(), index.get() + count,
                       [pageCount](std::uint8_t page) { return page < pageCount; });
}

template <class T>
Array<const T*> MakePageTable(const T* pages, std::int32_t pageSize,
                              const Array<std::uint8_t>& index, std::int32_t count)
{
    auto table = std::make_unique<const T*[]>(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        table[i] = pages + static_cast<std::ptrdiff_t>(pageSize) * index[i];
    return table;
}

// Deltas are stored as 15-bit two's-complement numbers with the top bit clear.
void SignExtendDeltas(std::int16_t* deltas, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t stored = static_cast<std::uint16_t>(deltas[i]) & 0x7FFF;
        deltas[i] = static_cast<std::int16_t>((stored ^ 0x4000) - 0x4000);
    }
}

} // namespace

CCharacterTables::~CCharacterTables()
{
    Clear();
}

bool CCharacterTables::BuildCharacterTables(
    std::int32_t limit,
    const std::uint8_t* pageIndexStream, std::int32_t pageIndexLength,
    const std::uint8_t* categoryPageStream, std::int32_t categoryPageLength,
    std::int32_t categoryPageCount,
    const std::uint8_t* lowerIndexStream, std::int32_t lowerIndexLength,
    const std::uint8_t* upperIndexStream, std::int32_t upperIndexLength,
    const std::uint8_t* titleIndexStream, std::int32_t titleIndexLength,
    const std::uint8_t* deltaPoolStream, std::int32_t deltaPoolLength,
    std::int32_t deltaPageCount) noexcept
{
    Clear();
    if (limit < 0 || limit > kMaxLimit || categoryPageCount < 0 || categoryPageCount > kMaxPageCount
        || deltaPageCount < 0 || deltaPageCount > kMaxPageCount)
        return false;

    const std::int32_t categoryPageTableSize = (limit + kCategoryPageSize - 1) / kCategoryPageSize;
    const std::int32_t deltaPageTableSize = (limit + kDeltaPageSize - 1) / kDeltaPageSize;
    const std::int32_t deltaCount = deltaPageCount * kDeltaPageSize;
    try {
        auto categoryPages = UnpackStream<std::uint8_t, 1>(categoryPageStream, categoryPageLength,
                                                           categoryPageCount * kCategoryPageSize);
        auto deltaPool = UnpackStream<std::int16_t, 2>(deltaPoolStream, deltaPoolLength, deltaCount);
        auto pageIndex = UnpackStream<std::uint8_t, 1>(pageIndexStream, pageIndexLength, categoryPageTableSize);
        auto lowerIndex = UnpackStream<std::uint8_t, 1>(lowerIndexStream, lowerIndexLength, deltaPageTableSize);
        auto upperIndex = UnpackStream<std::uint8_t, 1>(upperIndexStream, upperIndexLength, deltaPageTableSize);
        auto titleIndex = UnpackStream<std::uint8_t, 1>(titleIndexStream, titleIndexLength, deltaPageTableSize);
        if (!categoryPages || !deltaPool || !pageIndex || !lowerIndex || !upperIndex || !titleIndex)
            return false;
        // A page number beyond the pages would make a pointer outside them.
        if (!AllPageNumbersBelow(pageIndex, categoryPageTableSize, categoryPageCount)
            || !AllPageNumbersBelow(lowerIndex, deltaPageTableSize, deltaPageCount)
            || !AllPageNumbersBelow(upperIndex, deltaPageTableSize, deltaPageCount)
            || !AllPageNumbersBelow(titleIndex, deltaPageTableSize, deltaPageCount))
            return false;

        SignExtendDeltas(deltaPool.get(), deltaCount);
        auto categoryPageTable = MakePageTable<std::uint8_t>(categoryPages.get(), kCategoryPageSize,
                                                             pageIndex, categoryPageTableSize);
        auto lowerPageTable = MakePageTable<std::int16_t>(deltaPool.get(), kDeltaPageSize, lowerIndex,
                                                          deltaPageTableSize);
        auto upperPageTable = MakePageTable<std::int16_t>(deltaPool.get(), kDeltaPageSize, upperIndex,
                                                          deltaPageTableSize);
        auto titlePageTable = MakePageTable<std::int16_t>(deltaPool.get(), kDeltaPageSize, titleIndex,
                                                          deltaPageTableSize);

        m_categoryPages = std::move(categoryPages);
        m_categoryPageTable = std::move(categoryPageTable);
        m_deltaPool = std::move(deltaPool);
        m_lowerPageTable = std::move(lowerPageTable);
        m_upperPageTable = std::move(upperPageTable);
        m_titlePageTable = std::move(titlePageTable);
        m_limit = limit;
        return true;
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
}

void CCharacterTables::Clear() noexcept
{
    m_limit = 0;
    m_categoryPageTable.reset();
    m_categoryPages.reset();
    m_lowerPageTable.reset();
    m_upperPageTable.reset();
    m_titlePageTable.reset();
    m_deltaPool.reset();
}

namespace {

// Builds the program's tables during static initialisation. A failed build
// leaves limit 0: case-insensitive operations then compare exactly.
struct CCharacterTablesInitialiser
{
    CCharacterTablesInitialiser() noexcept
    {
        g_characterTables->BuildCharacterTables(
            kCharacterTableLimit,
            kCategoryPageIndexStream, kCategoryPageIndexStreamLength,
            kCategoryPageStream, kCategoryPageStreamLength, kCategoryPageCount,
            kLowerIndexStream, kLowerIndexStreamLength,
            kUpperIndexStream, kUpperIndexStreamLength,
            kTitleIndexStream, kTitleIndexStreamLength,
            kDeltaPoolStream, kDeltaPoolStreamLength, kDeltaPageCount);
    }
};

} // namespace

// Constant-initialised, so its zeroed storage is there before any code runs.
TKeptToTheEnd<CCharacterTables> g_characterTables;

namespace {
// Priority 200 runs after the foundation's earliest initialisers (below 200)
// and before every ordinary static initialiser, so that no case-insensitive
// comparison made while the program starts sees unbuilt tables.
CCharacterTablesInitialiser g_characterTablesInitialiser __attribute__((init_priority(200)));
} // namespace

} // namespace vemo
