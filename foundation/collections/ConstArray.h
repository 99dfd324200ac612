// The array of counted objects that are only read through it.
#pragma once

#include "foundation/collections/ArrayEnumerator.h"
#include "foundation/collections/ArrayInterfaces.h"
#include "foundation/collections/ObjectArrayBody.h"
#include "foundation/core/Object.h"

namespace vemo {

// Keeps one reference to each element. Its enumerators share the storage and
// keep it alive after the array is released. No locking.
class CConstArray : public CObject, public virtual IConstArray
{
public:
    class CConstEnum;

    // An empty array (capacity 0, growing by 10).
    static P<CConstArray> Create();

    // IConstBucket
    void Add(const IBase* object) override;
    void AddAll(IConstEnum* elements) override;
    bool Remove(const IBase* object) override;
    void RemoveAll(IConstEnum* elements) override;
    void Clear() override;
    int GetCount() override;
    bool Contains(const IBase* object) override;
    P<IConstEnum> GetConstEnum() override;
    bool IsEmpty() override;
    void RemoveAll() override;
    void TrimCapacity() override;

    // IConstArray
    void Insert(int index, const IBase* object) override;
    void Insert(int index, IConstEnum* elements) override;
    void Insert(int index, IConstArray* other) override;
    void Insert(int index, IArray* other) override;
    void InsertBefore(const IBase* before, const IBase* object) override;
    void InsertBefore(const IBase* before, IConstEnum* elements) override;
    void InsertBefore(const IBase* before, IConstArray* other) override;
    void InsertBefore(const IBase* before, IArray* other) override;
    void RemoveAt(int index) override;
    void Put(int index, const IBase* object) override;
    void Move(int to, int from) override;
    int IndexOf(const IBase* object) override;
    int IndexOf(const IBase* object, int from) override;
    void SetCount(int count) override;
    const IBase* Get(int index) override;
    void Set(int index, const IBase* object) override;
    const IBase* GetConst(int index) override;
    void Sort(ConstArrayComparator comparator, void* userData) override;
    void Sort(bool ascending) override;

protected:
    CConstArray() {}

    template <class T, class... Args>
    friend P<T> NewObject(Args&&... args);

private:
    TObjectArrayBody<const IBase> m_body;
};

// A forward enumerator over a CConstArray's storage.
class CConstArray::CConstEnum : public TArrayEnumerator<const IBase, IConstEnum>
{
public:
    explicit CConstEnum(const P<Storage>& storage) : TArrayEnumerator(storage, false) {}
};

} // namespace vemo
