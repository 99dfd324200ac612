// The array of counted objects that are only read through it.
#include "foundation/collections/ConstArray.h"

namespace vemo {

P<CConstArray> CConstArray::Create()
{
    return NewObject<CConstArray>();
}

void CConstArray::Add(const IBase* object)
{
    m_body.Add(object);
}

void CConstArray::AddAll(IConstEnum* elements)
{
    // The enumeration is read out in full first and its elements then inserted in one step at the
    // end (-1).
    m_body.InsertElements(-1, m_body.ReadAll(elements));
}

bool CConstArray::Remove(const IBase* object)
{
    return m_body.Remove(object);
}

void CConstArray::RemoveAll(IConstEnum* elements)
{
    // Each delivered element loses its first occurrence; an element that is absent is passed over,
    // since Remove's false answer is dropped.
    while (elements->HasNext()) {
        PC<IBase> element = elements->Next();
        static_cast<IConstBucket*>(this)->Remove(element);
    }
}

void CConstArray::Clear()
{
    m_body.Clear();
}

int CConstArray::GetCount()
{
    return m_body.GetCount();
}

bool CConstArray::Contains(const IBase* object)
{
    // A null object is found like any other element, by identity.
    return m_body.IndexOf(object, 0) >= 0;
}

P<IConstEnum> CConstArray::GetConstEnum()
{
    // The enumerator shares the live storage, so it sees later changes and keeps the storage alive
    // after the array is gone.
    return NewObject<CConstEnum>(m_body.GetStorage());
}

bool CConstArray::IsEmpty()
{
    return m_body.GetCount() == 0;
}

void CConstArray::RemoveAll()
{
    // The same as Clear.
    m_body.Clear();
}

void CConstArray::TrimCapacity()
{
    m_body.TrimCapacity();
}

void CConstArray::Insert(int index, const IBase* object)
{
    m_body.Insert(index, object);
}

void CConstArray::Insert(int index, IConstEnum* elements)
{
    m_body.InsertElements(index, m_body.ReadAll(elements));
}

void CConstArray::Insert(int index, IConstArray* other)
{
    m_body.InsertElements(index, m_body.ReadArray(other));
}

void CConstArray::Insert(int index, IArray* other)
{
    // ReadArray reads an IArray the same way as an IConstArray, so both overloads insert alike.
    m_body.InsertElements(index, m_body.ReadArray(other));
}

void CConstArray::InsertBefore(const IBase* before, const IBase* object)
{
    // IndexOf gives -1 when before is absent, and Insert takes -1 as the end: with before missing
    // from an array of 3, the object lands at index 3.
    Insert(m_body.IndexOf(before, 0), object);
}

void CConstArray::InsertBefore(const IBase* before, IConstEnum* elements)
{
    Insert(m_body.IndexOf(before, 0), elements);
}

void CConstArray::InsertBefore(const IBase* before, IConstArray* other)
{
    Insert(m_body.IndexOf(before, 0), other);
}

void CConstArray::InsertBefore(const IBase* before, IArray* other)
{
    Insert(m_body.IndexOf(before, 0), other);
}

void CConstArray::RemoveAt(int index)
{
    m_body.RemoveAt(index);
}

void CConstArray::Put(int index, const IBase* object)
{
    m_body.Put(index, object);
}

void CConstArray::Move(int to, int from)
{
    m_body.Move(to, from);
}

int CConstArray::IndexOf(const IBase* object)
{
    return m_body.IndexOf(object, 0);
}

int CConstArray::IndexOf(const IBase* object, int from)
{
    return m_body.IndexOf(object, from);
}

void CConstArray::SetCount(int count)
{
    m_body.SetCount(count);
}

const IBase* CConstArray::Get(int index)
{
    return m_body.Get(index);
}

void CConstArray::Set(int index, const IBase* object)
{
    m_body.Set(index, object);
}

const IBase* CConstArray::GetConst(int index)
{
    // The same borrowed pointer as Get; the array keeps the element alive.
    return m_body.Get(index);
}

void CConstArray::Sort(ConstArrayComparator comparator, void* userData)
{
    m_body.Sort(comparator, userData);
}

void CConstArray::Sort(bool ascending)
{
    m_body.Sort(ascending);
}

} // namespace vemo
