// The chained hash table under the value lists.
#pragma once

#include "foundation/core/Object.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace vemo {

class CSimpleHashTableTemplateBase : public CObject
{
};

// KeyTraits gives Hash (key) -> unsigned 32-bit and Equal (key, key) -> bool.
// The table grows before an insertion would bring the count up to the load
// factor times the bucket count; growing moves the nodes without hashing
// their keys again.
template <class K, class V, class KeyTraits>
class TSimpleHashTable : public CSimpleHashTableTemplateBase
{
public:
    struct Node
    {
        std::uint32_t hash;
        K key;
        V value;
        std::unique_ptr<Node> next;
    };

    using Bucket = std::unique_ptr<Node>;

    // Walks the nodes of the buckets as they were when it was set: bucket by
    // bucket, each chain from its head (the newest node) on.
    class Cursor
    {
    public:
        Cursor() : m_buckets(nullptr), m_bucketCount(0), m_bucketIndex(-1), m_node(nullptr) {}

        // Back before the first node of the table's current buckets.
        void Reset(const TSimpleHashTable& table)
        {
            m_buckets = table.m_buckets.get();
            m_bucketCount = table.m_bucketCount;
            m_bucketIndex = -1;
            m_node = nullptr;
        }
        // To the next node; false when there is none.
        bool Advance()
        {
            if (m_node != nullptr) {
                m_node = m_node->next.get();
                if (m_node != nullptr)
                    return true;
            }
            while (++m_bucketIndex < m_bucketCount) {
                m_node = m_buckets[m_bucketIndex].get();
                if (m_node != nullptr)
                    return true;
            }
            m_bucketIndex = m_bucketCount;
            return false;
        }
        Node* GetNode() const { return m_node; }

    private:
        const Bucket* m_buckets;
        int m_bucketCount;
        int m_bucketIndex;
        Node* m_node;
    };

    TSimpleHashTable(int bucketCount, double loadFactor, double growthFactor)
        : m_loadFactor(loadFactor), m_growthFactor(growthFactor), m_bucketCount(0), m_count(0)
    {
        if (bucketCount > 0) {
            m_buckets = std::make_unique<Bucket[]>(static_cast<size_t>(bucketCount));
            m_bucketCount = bucketCount;
        }
    }
    ~TSimpleHashTable() override { Clear(); }
    TSimpleHashTable(const TSimpleHashTable&) = delete;
    TSimpleHashTable& operator=(const TSimpleHashTable&) = delete;

    int GetCount() const { return m_count; }
    int GetBucketCount() const { return m_bucketCount; }

    // The node of the key, or null; hash, when given, receives the key's hash.
    Node* Find(const K& key, std::uint32_t* hash = nullptr) const
    {
        const std::uint32_t keyHash = KeyTraits::Hash(key);
        if (hash != nullptr)
            *hash = keyHash;
        if (m_bucketCount == 0)
            return nullptr;
        for (Node* node = m_buckets[BucketOf(keyHash)].get(); node != nullptr; node = node->next.get()) {
            if (node->hash == keyHash && KeyTraits::Equal(node->key, key))
                return node;
        }
        return nullptr;
    }

    // Stores the value under the key, replacing the value of a key already
    // there; the stored value.
    V& Insert(const K& key, V value)
    {
        std::uint32_t hash = 0;
        if (Node* node = Find(key, &hash)) {
            node->value = std::move(value);
            return node->value;
        }
        if (m_bucketCount * m_loadFactor <= m_count + 1)
            Rehash();
        auto node = std::make_unique<Node>(Node{ hash, key, std::move(value), nullptr });
        Bucket& head = m_buckets[BucketOf(hash)];
        node->next = std::move(head);
        head = std::move(node);
        ++m_count;
        return head->value;
    }

    // Removes the key's node; false when there is none.
    bool Remove(const K& key)
    {
        if (m_bucketCount == 0)
            return false;
        const std::uint32_t hash = KeyTraits::Hash(key);
        for (Bucket* link = &m_buckets[BucketOf(hash)]; *link != nullptr; link = &(*link)->next) {
            if ((*link)->hash == hash && KeyTraits::Equal((*link)->key, key)) {
                Bucket node = std::move(*link);
                *link = std::move(node->next);
                --m_count;
                return true;
            }
        }
        return false;
    }

    // Frees every node and the bucket array.
    void Clear()
    {
        std::unique_ptr<Bucket[]> buckets = std::move(m_buckets);
        const int bucketCount = m_bucketCount;
        m_bucketCount = 0;
        m_count = 0;
        for (int i = 0; i < bucketCount; ++i) {
            Bucket node = std::move(buckets[i]);
            while (node != nullptr)
                node = std::move(node->next);
        }
    }

private:
    size_t BucketOf(std::uint32_t hash) const { return hash % static_cast<std::uint32_t>(m_bucketCount); }

    void Rehash()
    {
        int newCount = 10;
        if (m_bucketCount > 0) {
            newCount = static_cast<int>(m_bucketCount * m_growthFactor);
            if (newCount <= m_bucketCount)
                newCount = m_bucketCount + 1;
        }
        auto buckets = std::make_unique<Bucket[]>(static_cast<size_t>(newCount));
        for (int i = 0; i < m_bucketCount; ++i) {
            Bucket node = std::move(m_buckets[i]);
            while (node != nullptr) {
                Bucket next = std::move(node->next);
                Bucket& head = buckets[node->hash % static_cast<std::uint32_t>(newCount)];
                node->next = std::move(head);
                head = std::move(node);
                node = std::move(next);
            }
        }
        m_buckets = std::move(buckets);
        m_bucketCount = newCount;
    }

    double m_loadFactor;
    double m_growthFactor;
    std::unique_ptr<Bucket[]> m_buckets;
    int m_bucketCount;
    int m_count;
};

} // namespace vemo
