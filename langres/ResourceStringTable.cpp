/*
 * Fills a chained hash table from ForEachResourceEntry. Each entry's strings are copied into an
 * Entry, hashed by key and appended at its bucket's tail, and the buckets double once entries
 * exceed 4/5 of them. The bucket and tail arrays are created together on the first insert. Loading
 * from a stream reads the remainder into memory, parses it there, and sets the stream's position
 * after the last byte parsed.
 */
#include "langres/ResourceStringTable.h"

#include "langres/ResourceTableBytes.h"

#include <cstdint>

namespace vemo {

namespace {

using Entry = CResourceStringTable::Entry;

// Appends an entry at the end of its bucket's chain, keeping file order.
void AppendToChain(std::unique_ptr<Entry>& head, Entry*& tail, std::unique_ptr<Entry> entry)
{
    // Taken before ownership moves, since entry is empty afterwards.
    Entry* added = entry.get();
    if (tail)
        tail->next = std::move(entry);
    else
        head = std::move(entry);
    tail = added;
}

} // namespace

bool CResourceStringTable::Iterator::Next()
{
    // Stays within the current chain before moving to later buckets.
    if (m_current && m_current->next) {
        m_current = m_current->next.get();
        return true;
    }
    // m_bucket starts at -1, so the first call tries bucket 0; with no bucket array the walk ends
    // at once.
    while (m_table.m_buckets && ++m_bucket < static_cast<int64_t>(m_table.m_bucketCount)) {
        if (const Entry* head = m_table.m_buckets[static_cast<size_t>(m_bucket)].get()) {
            m_current = head;
            return true;
        }
    }
    // Parked at the end, so later calls keep returning false.
    m_bucket = m_table.m_bucketCount;
    m_current = nullptr;
    return false;
}

// Zero becomes 1, so hashing modulo the count never divides by zero.
CResourceStringTable::CResourceStringTable(uint32_t bucketCount)
    : m_bucketCount(bucketCount ? bucketCount : 1)
{
}

CResourceStringTable::~CResourceStringTable()
{
    Clear();
}

void CResourceStringTable::Clear()
{
    // Chain by chain without recursion: a file may put every entry in one.
    for (uint32_t i = 0; m_buckets && i < m_bucketCount; ++i) {
        // Each entry's next is moved out before the entry is destroyed, so deep chains free
        // without deep recursion.
        std::unique_ptr<Entry> entry = std::move(m_buckets[i]);
        while (entry)
            entry = std::move(entry->next);
        // Tails exist whenever buckets do, since Insert creates both; clearing them makes the next
        // insert start a new chain at the head.
        m_tails[i] = nullptr;
    }
    m_entryCount = 0;
}

uint32_t CResourceStringTable::HashKey(const wchar_t* text)
{
    if (!text)
        return 0;
    uint32_t hash = 0;
    for (; *text; ++text) {
        // "ab": after 'a' the hash is 0x61; then (0x61<<5)+(0x61>>2)+0x62 = 0xC9A, and 0x61 ^
        // 0xC9A = 0xCFB.
        const uint32_t shifted = static_cast<uint32_t>(static_cast<int32_t>(hash) >> 2);
        hash ^= (hash << 5) + shifted + static_cast<uint16_t>(*text);
    }
    return hash;
}

void CResourceStringTable::Load(chf::IStream& stream)
{
    Clear();
    const uint64_t position = stream.GetPosition();
    const TUninitializedBuffer<unsigned char> bytes = ReadRestOfStream(stream);
    const unsigned char* at = bytes.data();
    const unsigned char* const end = at + bytes.size();
    try {
        LoadFrom(at, end);
    } catch (...) {
        // The position is restored exactly as on success, so after a failure it lies inside the
        // entry that could not be read.
        stream.SetPosition(position + static_cast<uint64_t>(at - bytes.data()));
        throw;
    }
    stream.SetPosition(position + static_cast<uint64_t>(at - bytes.data()));
}

void CResourceStringTable::Load(const unsigned char* data, size_t size)
{
    Clear();
    const unsigned char* at = data;
    LoadFrom(at, data + size);
}

void CResourceStringTable::LoadFrom(const unsigned char*& at, const unsigned char* end)
{
    ForEachResourceEntry(at, end, [this](const ResourceEntryBytes& read) {
        auto entry = std::make_unique<Entry>();
        entry->value = read.value;
        entry->key.Assign(read.key);
        entry->text.Assign(read.text);
        entry->third.Assign(read.third);
        entry->fourth.Assign(read.fourth);
        entry->hash = HashKey(entry->key.GetData());
        Insert(std::move(entry));
        // With 1000 buckets the limit is 800, so the 801st entry doubles the table to 2000.
        if (m_entryCount > static_cast<uint64_t>(m_bucketCount) * 4 / 5)
            Rehash();
    });
}

void CResourceStringTable::Insert(std::unique_ptr<Entry> entry)
{
    if (!m_buckets) {
        m_buckets = std::make_unique<std::unique_ptr<Entry>[]>(m_bucketCount);
        m_tails = std::make_unique<Entry*[]>(m_bucketCount);
    }
    // The stored hash is reused, so Rehash needs no key access.
    const uint32_t bucket = entry->hash % m_bucketCount;
    AppendToChain(m_buckets[bucket], m_tails[bucket], std::move(entry));
    ++m_entryCount;
}

void CResourceStringTable::Rehash()
{
    const uint32_t newCount = m_bucketCount * 2;
    auto buckets = std::make_unique<std::unique_ptr<Entry>[]>(newCount);
    auto tails = std::make_unique<Entry*[]>(newCount);
    for (uint32_t i = 0; i < m_bucketCount; ++i) {
        std::unique_ptr<Entry> entry = std::move(m_buckets[i]);
        while (entry) {
            // Old chains are walked in order and appended at the new tails, so entries in a shared
            // bucket keep file order.
            std::unique_ptr<Entry> rest = std::move(entry->next);
            const uint32_t bucket = entry->hash % newCount;
            AppendToChain(buckets[bucket], tails[bucket], std::move(entry));
            entry = std::move(rest);
        }
    }
    m_buckets = std::move(buckets);
    m_tails = std::move(tails);
    m_bucketCount = newCount;
}

} // namespace vemo
