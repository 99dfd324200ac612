// The modifiable array of counted objects.
#include "foundation/collections/Array.h"

namespace vemo {

P<CArray> CArray::Create()
{
    return NewObject<CArray>();
}

void CArray::Add(IBase* object)
{
    m_body.Add(object);
}

void CArray::AddAll(IEnum* elements)
{
    // All remaining elements are read from the enumerator first and then inserted in one step.
    // Index -1 is what both AddAll overloads pass to place elements at the end.
    m_body.InsertElements(-1, m_body.ReadAll(elements));
}

bool CArray::Remove(IBase* object)
{
    return m_body.Remove(object);
}

void CArray::RemoveAll(IEnum* elements)
{
    // Each enumerated element goes through IBucket's Remove. Elements not in the array just
    // produce false and are skipped.
    while (elements->HasNext()) {
        P<IBase> element = elements->NextModifiable();
        static_cast<IBucket*>(this)->Remove(element);
    }
}

void CArray::Clear()
{
    m_body.Clear();
}

int CArray::GetCount()
{
    return m_body.GetCount();
}

bool CArray::Contains(IBase* object)
{
    // The search starts at index 0, and a negative index means the object is absent.
    return m_body.IndexOf(object, 0) >= 0;
}

P<IEnum> CArray::GetEnum()
{
    // The enumerator receives the shared storage rather than the array, which keeps it usable
    // after the array is released. false selects forward order.
    return NewObject<CEnum>(m_body.GetStorage(), false);
}

P<IConstEnum> CArray::GetConstEnum()
{
    return NewObject<CConstEnum>(m_body.GetStorage(), false);
}

bool CArray::IsEmpty()
{
    return m_body.GetCount() == 0;
}

void CArray::RemoveAll()
{
    m_body.Clear();
}

void CArray::TrimCapacity()
{
    m_body.TrimCapacity();
}

void CArray::AddAll(IArray* other)
{
    m_body.InsertElements(-1, m_body.ReadArray(other));
}

void CArray::Insert(int index, IBase* object)
{
    m_body.Insert(index, object);
}

void CArray::Insert(int index, IEnum* elements)
{
    m_body.InsertElements(index, m_body.ReadAll(elements));
}

void CArray::Insert(int index, IArray* other)
{
    m_body.InsertElements(index, m_body.ReadArray(other));
}

void CArray::InsertBefore(IBase* before, IBase* object)
{
    // The search for `before` starts at index 0, so the object goes in front of its first
    // occurrence.
    Insert(m_body.IndexOf(before, 0), object);
}

void CArray::InsertBefore(IBase* before, IEnum* elements)
{
    Insert(m_body.IndexOf(before, 0), elements);
}

void CArray::InsertBefore(IBase* before, IArray* other)
{
    Insert(m_body.IndexOf(before, 0), other);
}

void CArray::RemoveAt(int index)
{
    m_body.RemoveAt(index);
}

void CArray::RemoveAll(IArray* other)
{
    // Walks `other` from its last element down to index 0. The const_cast is needed because
    // GetConst returns a const pointer, while Remove takes a non-const one.
    for (int i = other->GetCount() - 1; i >= 0; --i)
        static_cast<IBucket*>(this)->Remove(const_cast<IBase*>(other->GetConst(i)));
}

void CArray::Put(int index, IBase* object)
{
    m_body.Put(index, object);
}

void CArray::Move(int to, int from)
{
    m_body.Move(to, from);
}

int CArray::IndexOf(IBase* object)
{
    return m_body.IndexOf(object, 0);
}

int CArray::IndexOf(IBase* object, int from)
{
    return m_body.IndexOf(object, from);
}

void CArray::SetCount(int count)
{
    m_body.SetCount(count);
}

IBase* CArray::Get(int index)
{
    return m_body.Get(index);
}

void CArray::Set(int index, IBase* object)
{
    m_body.Set(index, object);
}

P<IEnum> CArray::GetReverseEnum()
{
    return NewObject<CEnum>(m_body.GetStorage(), true);
}

P<IConstEnum> CArray::GetReverseConstEnum()
{
    return NewObject<CConstEnum>(m_body.GetStorage(), true);
}

const IBase* CArray::GetConst(int index)
{
    // Returns the same element as Get, typed as a const pointer.
    return m_body.Get(index);
}

void CArray::Sort(ArrayComparator comparator, void* userData)
{
    m_body.Sort(comparator, userData);
}

void CArray::Sort(bool ascending)
{
    m_body.Sort(ascending);
}

} // namespace vemo
