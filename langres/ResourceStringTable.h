// vemo::CResourceStringTable: the entries of a resource file's string table
// in a chained hash table keyed by the hash of the key. The table has no
// lookup; its users walk it.
#pragma once

#include "langres/ResourceString.h"

#include <cstdint>
#include <memory>

namespace vemo {

class CResourceStringTable
{
public:
    struct Entry {
        uint32_t hash = 0;
        CResourceString key;
        CResourceString text;
        CResourceString third;
        CResourceString fourth;
        uint32_t value = 0;
        std::unique_ptr<Entry> next;
    };

    // Walks the entries bucket by bucket. Entries whose keys share a bucket
    // come in the order of the file, so of two entries with the same key the
    // file's later one always comes later.
    class Iterator
    {
    public:
        explicit Iterator(const CResourceStringTable& table) : m_table(table) {}
        // Moves to the next entry; false at the end.
        bool Next();
        const Entry& Current() const { return *m_current; }

    private:
        const CResourceStringTable& m_table;
        int64_t m_bucket = -1;
        const Entry* m_current = nullptr;
    };

    explicit CResourceStringTable(uint32_t bucketCount = kInitialBucketCount);
    ~CResourceStringTable();
    CResourceStringTable(const CResourceStringTable&) = delete;
    CResourceStringTable& operator=(const CResourceStringTable&) = delete;

    // Clears the table, then reads a u32 count and that many entries (u32
    // value, key, text, third and fourth string). An entry that cannot be
    // read is dropped and its error passes on; the entries before it stay.
    // What remains of the stream is read at once and parsed in memory; the
    // stream is left behind the last entry read.
    void Load(chf::IStream& stream);
    // The same over bytes in memory.
    void Load(const unsigned char* data, size_t size);
    // Frees every entry; the bucket count stays.
    void Clear();

    // 0 for an absent text; else h = h ^ ((h << 5) + (h >> 2) + unit) over the
    // units, with the right shift sign-extending.
    static uint32_t HashKey(const wchar_t* text);

    uint32_t GetBucketCount() const { return m_bucketCount; }
    uint32_t GetEntryCount() const { return m_entryCount; }

    static constexpr uint32_t kInitialBucketCount = 1000;

private:
    // Reads the count and the entries, moving at past each entry read.
    void LoadFrom(const unsigned char*& at, const unsigned char* end);
    void Insert(std::unique_ptr<Entry> entry);
    // Doubles the buckets; every entry keeps its stored hash.
    void Rehash();

    // Made with the first entry, so a table that stays empty (a header-only
    // read) costs no bucket array.
    std::unique_ptr<std::unique_ptr<Entry>[]> m_buckets;
    // The last entry of each chain, where the next one of the bucket goes.
    std::unique_ptr<Entry*[]> m_tails;
    uint32_t m_bucketCount;
    uint32_t m_entryCount = 0;
};

} // namespace vemo
