// The modifiable array of counted objects.
#pragma once

#include "foundation/collections/ArrayEnumerator.h"
#include "foundation/collections/ArrayInterfaces.h"
#include "foundation/collections/ObjectArrayBody.h"
#include "foundation/core/Object.h"

namespace vemo {

// Keeps one reference to each element. Its enumerators share the storage and
// keep it alive after the array is released. No locking.
class CArray : public CObject, public virtual IArray
{
public:
    class CEnum;
    class CConstEnum;

    // An empty array (capacity 0, growing by 10).
    static P<CArray> Create();

    // IBucket
    void Add(IBase* object) override;
    void AddAll(IEnum* elements) override;
    bool Remove(IBase* object) override;
    void RemoveAll(IEnum* elements) override;
    void Clear() override;
    int GetCount() override;
    bool Contains(IBase* object) override;
    P<IEnum> GetEnum() override;
    P<IConstEnum> GetConstEnum() override;
    bool IsEmpty() override;
    void RemoveAll() override;
    void TrimCapacity() override;

    // IArray
    void AddAll(IArray* other) override;
    void Insert(int index, IBase* object) override;
    void Insert(int index, IEnum* elements) override;
    void Insert(int index, IArray* other) override;
    void InsertBefore(IBase* before, IBase* object) override;
    void InsertBefore(IBase* before, IEnum* elements) override;
    void InsertBefore(IBase* before, IArray* other) override;
    void RemoveAt(int index) override;
    void RemoveAll(IArray* other) override;
    void Put(int index, IBase* object) override;
    void Move(int to, int from) override;
    int IndexOf(IBase* object) override;
    int IndexOf(IBase* object, int from) override;
    void SetCount(int count) override;
    IBase* Get(int index) override;
    void Set(int index, IBase* object) override;
    P<IEnum> GetReverseEnum() override;
    P<IConstEnum> GetReverseConstEnum() override;
    const IBase* GetConst(int index) override;
    void Sort(ArrayComparator comparator, void* userData) override;
    void Sort(bool ascending) override;

protected:
    CArray() {}

    template <class T, class... Args>
    friend P<T> NewObject(Args&&... args);

private:
    TObjectArrayBody<IBase> m_body;
};

// A modifiable enumerator over a CArray's storage, forward or reverse.
class CArray::CEnum : public TArrayEnumerator<IBase, IEnum>
{
public:
    using TArrayEnumerator::TArrayEnumerator;

    P<IBase> NextModifiable() override { return NextElement(); }
};

// A read-only enumerator over a CArray's storage, forward or reverse.
class CArray::CConstEnum : public TArrayEnumerator<IBase, IConstEnum>
{
public:
    using TArrayEnumerator::TArrayEnumerator;
};

} // namespace vemo
