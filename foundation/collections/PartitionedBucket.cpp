// Objects kept in partitions named by a text key that ignores case.
#include "foundation/collections/PartitionedBucket.h"

#include "foundation/collections/Array.h"
#include "foundation/collections/EmptyEnum.h"
#include "foundation/collections/MultiEnum.h"
#include "foundation/core/Cast.h"
#include "foundation/text/ObjectError.h"
#include "foundation/text/StringInterface.h"

namespace vemo {

namespace {

// Only the null string means every partition; any other key, whatever its text, names exactly one
// partition.
bool IsAllKeys(const String& key)
{
    return key->IsNull();
}

} // namespace

P<CPartitionedBucket> CPartitionedBucket::Create()
{
    return NewObject<CPartitionedBucket>();
}

// The partitions live in a value list built case-insensitive, so keys that differ only in case
// name the same partition; each partition is an IArray stored as that list's value.
CPartitionedBucket::CPartitionedBucket() : m_partitions(CValueList::Create(false))
{
}

void CPartitionedBucket::Add(const String& key, IBase* object)
{
    // GetPartition refuses the null key with CInvalidArgError naming this method, and makes the
    // partition on first use.
    GetPartition(key, "Add")->Add(object);
}

void CPartitionedBucket::AddAll(const String& key, IEnum* elements)
{
    GetPartition(key, "AddAll")->AddAll(elements);
}

bool CPartitionedBucket::Remove(const String& key, IBase* object)
{
    if (!IsAllKeys(key)) {
        P<IArray> partition = FindPartition(key);
        return partition != nullptr && partition->Remove(object);
    }
    // Every partition is asked, without stopping at the first success, so the object's first
    // occurrence goes from each partition that holds it.
    bool removed = false;
    for (const P<IArray>& partition : GetPartitions()) {
        if (partition->Remove(object))
            removed = true;
    }
    return removed;
}

void CPartitionedBucket::RemoveAll(const String& key, IEnum* elements)
{
    if (!IsAllKeys(key)) {
        if (P<IArray> partition = FindPartition(key))
            partition->RemoveAll(elements);
        return;
    }
    // The enumeration can be read only once, but every partition needs the whole set of objects,
    // so it is copied into an array first; each partition then loses at most one occurrence per
    // copied entry.
    P<CArray> removed = CArray::Create();
    removed->AddAll(elements);
    for (const P<IArray>& partition : GetPartitions()) {
        const int count = removed->GetCount();
        for (int i = 0; i < count; ++i)
            partition->Remove(removed->Get(i));
    }
}

void CPartitionedBucket::Clear(const String& key)
{
    // Clearing drops the partitions themselves, not only their elements, so a later Add under the
    // key starts a new partition.
    if (IsAllKeys(key))
        m_partitions->Clear();
    else
        m_partitions->Remove(key);
}

int CPartitionedBucket::GetCount(const String& key)
{
    if (!IsAllKeys(key)) {
        P<IArray> partition = FindPartition(key);
        return partition != nullptr ? partition->GetCount() : 0;
    }
    int count = 0;
    for (const P<IArray>& partition : GetPartitions())
        count += partition->GetCount();
    return count;
}

bool CPartitionedBucket::Contains(const String& key, IBase* object)
{
    if (!IsAllKeys(key)) {
        P<IArray> partition = FindPartition(key);
        return partition != nullptr && partition->Contains(object);
    }
    for (const P<IArray>& partition : GetPartitions()) {
        if (partition->Contains(object))
            return true;
    }
    return false;
}

P<IEnum> CPartitionedBucket::GetEnum(const String& key)
{
    // For the null key a CMultiEnum over all partitions is filled completely inside EnumerateKey
    // before the caller can read it, since adding a part to a concatenation that has been read
    // raises.
    return EnumerateKey<CMultiEnum>(key, &IArray::GetEnum);
}

P<IConstEnum> CPartitionedBucket::GetConstEnum(const String& key)
{
    return EnumerateKey<CConstMultiEnum>(key, &IArray::GetConstEnum);
}

bool CPartitionedBucket::IsEmpty(const String& key)
{
    if (!IsAllKeys(key)) {
        P<IArray> partition = FindPartition(key);
        return partition == nullptr || partition->IsEmpty();
    }
    for (const P<IArray>& partition : GetPartitions()) {
        if (!partition->IsEmpty())
            return false;
    }
    return true;
}

void CPartitionedBucket::RemoveAll(const String& key)
{
    Clear(key);
}

void CPartitionedBucket::TrimCapacity(const String& key)
{
    if (!IsAllKeys(key)) {
        if (P<IArray> partition = FindPartition(key))
            partition->TrimCapacity();
        return;
    }
    for (const P<IArray>& partition : GetPartitions())
        partition->TrimCapacity();
}

P<IArray> CPartitionedBucket::FindPartition(const String& key)
{
    // Get answers null for an absent name, so an absent key gives null here.
    return Cast<IArray>(m_partitions->Get(key));
}

P<IArray> CPartitionedBucket::GetPartition(const String& key, const char* method)
{
    // The null key names every partition, so no partition may be stored under it.
    if (IsAllKeys(key))
        throw CInvalidArgError("key", method, this, nullptr);
    P<IArray> partition = FindPartition(key);
    if (partition == nullptr) {
        partition = CArray::Create();
        // The list keeps the key with the spelling of this call; later lookups ignore case.
        m_partitions->Set(key, partition);
    }
    return partition;
}

template <class Concatenation, class Enumeration>
P<Enumeration> CPartitionedBucket::EnumerateKey(const String& key, P<Enumeration> (IBucket::*getEnum)())
{
    if (!IsAllKeys(key)) {
        P<IArray> partition = FindPartition(key);
        // An absent key answers with an empty enumeration instead of null, so callers can read the
        // result at once.
        if (partition == nullptr)
            return CEmptyEnum::Create();
        return (partition->*getEnum)();
    }
    P<Concatenation> all = Concatenation::Create();
    for (const P<IArray>& partition : GetPartitions())
        all->Add((partition->*getEnum)());
    return all;
}

std::vector<P<IArray>> CPartitionedBucket::GetPartitions()
{
    std::vector<P<IArray>> partitions;
    // The partitions are collected into a vector first, and the callers' loops work on this
    // snapshot rather than on the name enumeration, whose cursor walks the table's buckets.
    P<IConstEnum> names = m_partitions->GetNames();
    while (names->HasNext()) {
        PC<IBase> name = names->Next();
        // Names come back as constant objects while String takes a modifiable IString, hence the
        // casts; the stored spelling finds the same partition because the list ignores case.
        IString* text = const_cast<IString*>(dynamic_cast<const IString*>(name.Get()));
        if (P<IArray> partition = FindPartition(String(text)))
            partitions.push_back(partition);
    }
    return partitions;
}

} // namespace vemo
