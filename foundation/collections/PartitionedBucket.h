// Objects kept in partitions named by a text key that ignores case.
#pragma once

#include "foundation/collections/ArrayInterfaces.h"
#include "foundation/collections/ValueList.h"
#include "foundation/core/Object.h"
#include "foundation/text/String.h"

#include <vector>

namespace vemo {

// Each operation is the bucket operation of its name applied to the key's
// partition. The null string as key stands for every partition, except in
// Add and AddAll, which refuse it. An absent key answers as an empty
// partition and is never an error. Objects are compared by identity.
class IPartitionedBucket : public virtual IBase
{
public:
    // Adds the object to the key's partition, making the partition when
    // absent. A null key raises CInvalidArgError.
    virtual void Add(const String& key, IBase* object) = 0;
    // Adds every element the enumeration delivers, as Add does.
    virtual void AddAll(const String& key, IEnum* elements) = 0;
    // Removes the first occurrence; the null key removes it from every
    // partition. True when any was removed.
    virtual bool Remove(const String& key, IBase* object) = 0;
    // Removes each enumerated object once from the partition (every
    // partition for the null key); the enumeration is read once.
    virtual void RemoveAll(const String& key, IEnum* elements) = 0;
    // Drops the partition (every partition for the null key).
    virtual void Clear(const String& key) = 0;
    // The partition's count; the sum over all partitions for the null key.
    virtual int GetCount(const String& key) = 0;
    virtual bool Contains(const String& key, IBase* object) = 0;
    // The partition's enumerator; for the null key one enumeration over
    // every partition in turn; an empty enumeration for an absent key.
    virtual P<IEnum> GetEnum(const String& key) = 0;
    virtual P<IConstEnum> GetConstEnum(const String& key) = 0;
    // True for an empty or absent partition; for the null key when every partition is empty.
    virtual bool IsEmpty(const String& key) = 0;
    // The same as Clear.
    virtual void RemoveAll(const String& key) = 0;
    virtual void TrimCapacity(const String& key) = 0;
};

// A partition lives from the first Add or AddAll under its key until it is
// cleared; removing its last object keeps it. No locking: the owner lets one
// caller in at a time. May be embedded as a member.
class CPartitionedBucket : public CObject, public virtual IPartitionedBucket
{
public:
    static P<CPartitionedBucket> Create();

    CPartitionedBucket();
    CPartitionedBucket(const CPartitionedBucket&) = delete;
    CPartitionedBucket& operator=(const CPartitionedBucket&) = delete;

    void Add(const String& key, IBase* object) override;
    void AddAll(const String& key, IEnum* elements) override;
    bool Remove(const String& key, IBase* object) override;
    void RemoveAll(const String& key, IEnum* elements) override;
    void Clear(const String& key) override;
    int GetCount(const String& key) override;
    bool Contains(const String& key, IBase* object) override;
    P<IEnum> GetEnum(const String& key) override;
    P<IConstEnum> GetConstEnum(const String& key) override;
    bool IsEmpty(const String& key) override;
    void RemoveAll(const String& key) override;
    void TrimCapacity(const String& key) override;

protected:
    // The key's partition, or null.
    P<IArray> FindPartition(const String& key);
    // The key's partition, made empty when absent.
    P<IArray> GetPartition(const String& key, const char* method);

private:
    // The key's partition enumerated by getEnum, an empty enumeration for an
    // absent key, or every partition's enumeration in one Concatenation for
    // the null key.
    template <class Concatenation, class Enumeration>
    P<Enumeration> EnumerateKey(const String& key, P<Enumeration> (IBucket::*getEnum)());
    // Every partition, in the list's order of names.
    std::vector<P<IArray>> GetPartitions();

    P<CValueList> m_partitions;
};

} // namespace vemo
