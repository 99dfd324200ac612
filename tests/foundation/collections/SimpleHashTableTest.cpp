// The chained hash table with string keys.
#include "foundation/collections/SimpleHashTable.h"
#include "foundation/collections/StringKey.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo_test {

using namespace vemo;

namespace {

using Table = TSimpleHashTable<String, int, StringKeyTraits>;

String Key(int i)
{
    return MakeLatin1String(("key" + std::to_string(i)).c_str());
}

P<Table> MakeTable()
{
    return NewObject<Table>(0, 0.8, 2.0);
}

} // namespace

TEST(SimpleHashTableTest, BucketsGrowAsInsertionsReachTheLoadFactor)
{
    const struct
    {
        int insertions;
        int buckets;
    } cases[] = {
        { 0, 0 }, { 1, 10 }, { 7, 10 }, { 8, 20 }, { 15, 20 }, { 16, 40 }, { 31, 40 }, { 32, 80 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.insertions << " insertions");
        P<Table> table = MakeTable();
        for (int i = 0; i < c.insertions; ++i)
            table->Insert(Key(i), i);
        EXPECT_EQ(table->GetBucketCount(), c.buckets);
        EXPECT_EQ(table->GetCount(), c.insertions);
        for (int i = 0; i < c.insertions; ++i) {
            const Table::Node* node = table->Find(Key(i));
            ASSERT_NE(node, nullptr) << i;
            EXPECT_EQ(node->value, i);
        }
    }
}

TEST(SimpleHashTableTest, InsertingAKeyAgainReplacesItsValue)
{
    P<Table> table = MakeTable();
    table->Insert(String("name"), 1);
    EXPECT_EQ(table->Insert(MakeWString(L"name"), 2), 2);
    EXPECT_EQ(table->GetCount(), 1);
    EXPECT_EQ(table->Find(String("name"))->value, 2);
    EXPECT_EQ(table->Find(String("Name")), nullptr);
}

TEST(SimpleHashTableTest, FindGivesTheHashOfTheKey)
{
    P<Table> table = MakeTable();
    std::uint32_t hash = 1;
    EXPECT_EQ(table->Find(String("a"), &hash), nullptr);
    EXPECT_EQ(hash, 0x61u);
    table->Find(MakeWString(L"ab"), &hash);
    EXPECT_EQ(hash, 0x372u);
    table->Find(String(""), &hash);
    EXPECT_EQ(hash, 0u);
}

TEST(SimpleHashTableTest, RemoveAndClear)
{
    P<Table> table = MakeTable();
    EXPECT_FALSE(table->Remove(String("absent")));
    for (int i = 0; i < 20; ++i)
        table->Insert(Key(i), i);
    EXPECT_TRUE(table->Remove(Key(7)));
    EXPECT_FALSE(table->Remove(Key(7)));
    EXPECT_EQ(table->GetCount(), 19);
    EXPECT_EQ(table->Find(Key(7)), nullptr);
    EXPECT_NE(table->Find(Key(8)), nullptr);

    table->Clear();
    EXPECT_EQ(table->GetCount(), 0);
    EXPECT_EQ(table->GetBucketCount(), 0);
    EXPECT_EQ(table->Find(Key(8)), nullptr);
    table->Insert(Key(1), 1);
    EXPECT_EQ(table->GetBucketCount(), 10);
}

// The names of the nodes in the cursor's order; one-letter keys hash to
// their own code.
std::string KeysInCursorOrder(const Table& table)
{
    std::string keys;
    Table::Cursor cursor;
    cursor.Reset(table);
    while (cursor.Advance())
        keys += static_cast<char>(cursor.GetNode()->key.GetChar(kStartPosition));
    return keys;
}

TEST(SimpleHashTableTest, CursorGoesBucketByBucketAndEachChainFromItsHead)
{
    P<Table> table = MakeTable();
    // a (97), k (107) and u (117) share bucket 7 of 10; d, e, b and c take
    // buckets 0, 1, 8 and 9. A new node goes to the head of its chain.
    for (const char* key : { "a", "k", "u", "b", "c", "d", "e" })
        table->Insert(String(key), 0);
    ASSERT_EQ(table->GetBucketCount(), 10);
    EXPECT_EQ(KeysInCursorOrder(*table), "deukabc");

    // The eighth node grows the table to 20 buckets first. Growing walks the
    // old buckets in order, each chain from its head, and puts every node at
    // the head of its new chain: u and then a land in bucket 17.
    table->Insert(String("f"), 0);
    ASSERT_EQ(table->GetBucketCount(), 20);
    EXPECT_EQ(KeysInCursorOrder(*table), "defkaubc");
}

TEST(SimpleHashTableTest, CursorVisitsEveryNodeOnce)
{
    P<Table> table = MakeTable();
    int expectedSum = 0;
    for (int i = 0; i < 50; ++i) {
        table->Insert(Key(i), 1 << (i % 30));
        expectedSum += i;
    }
    Table::Cursor cursor;
    cursor.Reset(*table);
    int visited = 0;
    int sum = 0;
    while (cursor.Advance()) {
        ++visited;
        const std::string key(reinterpret_cast<const char*>(ToCPString(cursor.GetNode()->key)->GetData()));
        sum += std::stoi(key.substr(3));
    }
    EXPECT_EQ(visited, 50);
    EXPECT_EQ(sum, expectedSum);
    EXPECT_FALSE(cursor.Advance());
}

} // namespace vemo_test
