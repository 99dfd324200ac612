// The partitioned bucket: keys that ignore case, the null key standing for
// every partition, and partitions that outlive their last object.
#include "CollectionsTestSupport.h"

#include "foundation/collections/EmptyEnum.h"
#include "foundation/collections/PartitionedBucket.h"
#include "foundation/text/ObjectError.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vemo_test {

using namespace vemo;

class PartitionedBucketTest : public testing::Test
{
protected:
    // k1 = {a, b}, k2 = {a}.
    void FillTwoPartitions()
    {
        m_bucket->Add("k1", a);
        m_bucket->Add("k1", b);
        m_bucket->Add("k2", a);
    }

    std::string NamesOf(const String& key) { return Names(m_bucket->GetConstEnum(key)); }

    CItemSet m_items;
    CItem* a = m_items.Get('a');
    CItem* b = m_items.Get('b');
    CItem* c = m_items.Get('c');
    P<CPartitionedBucket> m_bucket = CPartitionedBucket::Create();
    const String m_all = String(null);
};

TEST_F(PartitionedBucketTest, KeysIgnoreCase)
{
    m_bucket->Add("Codec", a);
    m_bucket->Add("cODEC", b);
    EXPECT_EQ(Names(m_bucket->GetEnum("CODEC")), "ab");
    EXPECT_EQ(m_bucket->GetCount(m_all), 2);
    EXPECT_TRUE(m_bucket->Contains("codec", b));
}

// Whether the key has a partition: an absent key's enumeration is the empty
// one, a partition's (even an empty one's) is the enumeration of its array.
bool HasPartition(IPartitionedBucket* bucket, const String& key)
{
    return dynamic_cast<CEmptyEnum*>(bucket->GetConstEnum(key).Get()) == nullptr;
}

TEST_F(PartitionedBucketTest, UnusedKeyGivesEmptyEnumerationAndNoPartition)
{
    FillTwoPartitions();
    P<IEnum> elements = m_bucket->GetEnum("never");
    EXPECT_NE(dynamic_cast<CEmptyEnum*>(elements.Get()), nullptr);
    EXPECT_EQ(elements->GetCount(), 0);
    EXPECT_FALSE(elements->HasNext());
    // Asked twice: a first look that made the partition would show in the second.
    EXPECT_FALSE(HasPartition(m_bucket, "never"));
    EXPECT_FALSE(HasPartition(m_bucket, "never"));
    EXPECT_EQ(m_bucket->GetCount(m_all), 3);
    EXPECT_EQ(m_bucket->GetCount("never"), 0);
    EXPECT_TRUE(m_bucket->IsEmpty("never"));
    EXPECT_FALSE(m_bucket->Remove("never", a));
    EXPECT_FALSE(m_bucket->Contains("never", a));
    m_bucket->TrimCapacity("never");
    m_bucket->RemoveAll("never", m_items.MakeArray("a")->GetEnum());
    EXPECT_FALSE(HasPartition(m_bucket, "never"));
    EXPECT_TRUE(HasPartition(m_bucket, "K1"));
    m_bucket->Clear("never");
    m_bucket->RemoveAll(String("never"));
    // Partitions come in the key list's own order.
    std::string all = Names(m_bucket->GetEnum(m_all));
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, "aab");
}

TEST_F(PartitionedBucketTest, EmptiedPartitionStaysUntilCleared)
{
    m_bucket->Add("k", a);
    EXPECT_TRUE(m_bucket->Remove("k", a));
    EXPECT_EQ(m_bucket->GetCount("k"), 0);
    EXPECT_TRUE(m_bucket->IsEmpty("k"));
    EXPECT_TRUE(HasPartition(m_bucket, "k"));
    m_bucket->Add("other", b);
    // Enumerators read their partition's live storage: the emptied
    // partition's own, and its part in the null key's concatenation, see an
    // object added to it later.
    P<IConstEnum> partition = m_bucket->GetConstEnum("k");
    P<IEnum> all = m_bucket->GetEnum(m_all);
    EXPECT_EQ(all->GetCount(), 1);
    m_bucket->Add("k", c);
    EXPECT_EQ(Names(partition), "c");
    std::string names = Names(all);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, "bc");

    // Clear drops the partition: a new one starts under the key.
    P<IConstEnum> beforeClear = m_bucket->GetConstEnum("k");
    m_bucket->Clear("k");
    EXPECT_FALSE(HasPartition(m_bucket, "k"));
    m_bucket->Add("k", a);
    EXPECT_EQ(NamesOf("k"), "a");
    EXPECT_EQ(Names(beforeClear), "c");
}

TEST_F(PartitionedBucketTest, NullKeyActsOnEveryPartition)
{
    FillTwoPartitions();
    EXPECT_EQ(m_bucket->GetCount(m_all), 3);
    EXPECT_TRUE(m_bucket->Remove(m_all, a));
    EXPECT_EQ(NamesOf("k1"), "b");
    EXPECT_EQ(NamesOf("k2"), "");
    EXPECT_TRUE(m_bucket->Contains(m_all, b));
    EXPECT_FALSE(m_bucket->Contains(m_all, a));
    EXPECT_FALSE(m_bucket->Remove(m_all, a));
    EXPECT_FALSE(m_bucket->IsEmpty(m_all));
    m_bucket->Clear(m_all);
    EXPECT_TRUE(m_bucket->IsEmpty(m_all));
    EXPECT_EQ(m_bucket->GetCount(m_all), 0);
    EXPECT_EQ(Names(m_bucket->GetEnum(m_all)), "");
}

TEST_F(PartitionedBucketTest, NullKeyRemoveAllTakesEachObjectOnceFromEachPartition)
{
    FillTwoPartitions();
    m_bucket->Add("k2", a);
    m_bucket->RemoveAll(m_all, m_items.MakeArray("a")->GetEnum());
    EXPECT_EQ(NamesOf("k1"), "b");
    EXPECT_EQ(NamesOf("k2"), "a");
}

TEST_F(PartitionedBucketTest, KeyedRemoveAllAndClearTouchOnlyTheirPartition)
{
    FillTwoPartitions();
    m_bucket->RemoveAll("K1", m_items.MakeArray("ab")->GetEnum());
    EXPECT_EQ(NamesOf("k1"), "");
    EXPECT_EQ(NamesOf("k2"), "a");
    m_bucket->RemoveAll("k2");
    EXPECT_EQ(m_bucket->GetCount(m_all), 0);
    EXPECT_EQ(m_bucket->GetEnum(m_all)->GetCount(), 0);
}

TEST_F(PartitionedBucketTest, SameObjectTwiceIsStoredTwice)
{
    m_bucket->Add("k", a);
    m_bucket->Add("k", a);
    EXPECT_EQ(m_bucket->GetCount("k"), 2);
    EXPECT_TRUE(m_bucket->Remove("k", a));
    EXPECT_EQ(m_bucket->GetCount("k"), 1);
    EXPECT_EQ(a->GetReferences(), 2);
}

TEST_F(PartitionedBucketTest, AddAllMakesThePartitionAndKeepsOrder)
{
    m_bucket->AddAll("k", m_items.MakeArray("cab")->GetEnum());
    m_bucket->AddAll("j", m_items.MakeArray("")->GetEnum());
    EXPECT_EQ(NamesOf("K"), "cab");
    EXPECT_TRUE(m_bucket->IsEmpty("j"));
    EXPECT_EQ(m_bucket->GetEnum(m_all)->GetCount(), 3);
}

TEST_F(PartitionedBucketTest, NullKeyIsRefusedWhereItWouldNameAPartition)
{
    EXPECT_THROW(m_bucket->Add(m_all, a), CInvalidArgError);
    EXPECT_THROW(m_bucket->AddAll(m_all, m_items.MakeArray("a")->GetEnum()), CInvalidArgError);
    EXPECT_EQ(m_bucket->GetCount(m_all), 0);
    EXPECT_TRUE(m_bucket->IsEmpty(m_all));
    // The empty string is an ordinary key.
    m_bucket->Add("", a);
    EXPECT_EQ(NamesOf(""), "a");
    EXPECT_EQ(m_bucket->GetCount(m_all), 1);
}

TEST_F(PartitionedBucketTest, ClearedObjectsLiveWhileAnEnumeratorHoldsThem)
{
    m_bucket->Add("k", a);
    P<IConstEnum> elements = m_bucket->GetConstEnum("k");
    m_bucket->Clear("k");
    EXPECT_EQ(Names(elements), "a");
    EXPECT_EQ(a->GetReferences(), 2);
}

TEST_F(PartitionedBucketTest, EmbeddedBucketWorksLikeACreatedOne)
{
    CPartitionedBucket embedded;
    embedded.Add("k", a);
    EXPECT_EQ(embedded.GetCount(m_all), 1);
    EXPECT_EQ(a->GetReferences(), 2);
}

} // namespace vemo_test
