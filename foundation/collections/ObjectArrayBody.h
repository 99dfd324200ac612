// The contents and operations that CArray and CConstArray share: an array of
// strong pointers in a storage object of its own, which the arrays'
// enumerators share.
#pragma once

#include "foundation/collections/ArraySort.h"
#include "foundation/collections/Enum.h"
#include "foundation/collections/SimpleArray.h"
#include "foundation/core/Object.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace vemo {

// T is IBase for the modifiable array and const IBase for the constant one.
// Objects are found by identity. Indexes are the caller's to keep in range.
template <class T>
class TObjectArrayBody
{
public:
    using Element = P<T>;
    using Storage = TCleaningSimpleArray<Element>;
    using Elements = std::vector<Element>;
    // The enumeration the array reads from: modifiable elements for the
    // modifiable array.
    using Enumeration = std::conditional_t<std::is_const<T>::value, IConstEnum, IEnum>;
    using Comparator = int (*)(const Element*, const Element*, void*);

    static constexpr int kGrowthStep = 10;

    TObjectArrayBody() : m_storage(NewObject<Storage>(kGrowthStep)) {}

    const P<Storage>& GetStorage() const { return m_storage; }
    int GetCount() const { return Items().GetCount(); }
    T* Get(int index) const { return Items()[index].Get(); }
    void Set(int index, T* object) { Items()[index] = object; }

    void Add(T* object) { Items().Add(Element(object)); }

    // Opens one slot at index (-1: the end) and stores the object there.
    void Insert(int index, T* object)
    {
        const int count = GetCount();
        if (index < 0)
            index = count;
        Items().Move(index + 1, index, count - index);
        Items().SetCount(count + 1);
        Items()[index] = object;
    }

    // Opens as many slots as there are elements at index (-1: the end) and
    // stores them there in order.
    void InsertElements(int index, Elements elements)
    {
        const int added = static_cast<int>(elements.size());
        if (added == 0)
            return;
        const int count = GetCount();
        if (index < 0)
            index = count;
        Reserve(count + added);
        Items().Move(index + added, index, count - index);
        Items().SetCount(count + added);
        for (int i = 0; i < added; ++i)
            Items()[index + i] = std::move(elements[static_cast<size_t>(i)]);
    }

    // Every element the enumeration delivers while it has one. The room it
    // announces is reserved in the array first; a count that turns out
    // wrong changes nothing else. Reading everything before storing anything
    // also makes an enumeration over this very array safe to add.
    Elements ReadAll(Enumeration* elements)
    {
        const int announced = elements->GetCount();
        if (announced > 0)
            Reserve(GetCount() + announced);
        Elements result;
        while (elements->HasNext())
            result.push_back(NextOf(elements));
        return result;
    }

    // The other array's elements in its order, read through its count and
    // element operations; copying them first makes inserting an array into
    // itself safe.
    template <class Array>
    static Elements ReadArray(Array* other)
    {
        const int count = other->GetCount();
        Elements result;
        result.reserve(static_cast<size_t>(std::max(0, count)));
        for (int i = 0; i < count; ++i)
            result.emplace_back(ElementOf(other, i));
        return result;
    }

    void RemoveAt(int index)
    {
        const int count = GetCount();
        Items().Move(index, index + 1, count - index - 1);
        Items().SetCount(count - 1);
        m_storage->ReleaseSpare(1);
    }

    bool Remove(const IBase* object)
    {
        const int index = IndexOf(object, 0);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }

    int IndexOf(const IBase* object, int from) const
    {
        const int count = GetCount();
        for (int index = from; index < count; ++index) {
            if (Items()[index].Get() == object)
                return index;
        }
        return -1;
    }

    // Empties the array, keeping its capacity.
    void Clear()
    {
        const int count = GetCount();
        Items().SetCount(0);
        m_storage->ReleaseSpare(count);
    }

    // A negative count empties the array rather than writing before its slots.
    void SetCount(int count)
    {
        count = std::max(0, count);
        const int old = GetCount();
        if (count > old) {
            // Slots beyond the count are null, so the gained elements are too.
            Reserve(count);
            Items().SetCount(count);
        } else if (count < old) {
            Items().SetCount(count);
            m_storage->ReleaseSpare(old - count);
        }
    }

    void TrimCapacity()
    {
        if (GetCount() < Items().GetCapacity())
            Items().SetCapacity(GetCount());
    }

    // Moves the element at from in front of the element that is at to; to
    // may be the count. The elements between shift by one place.
    void Move(int to, int from)
    {
        if (to == from)
            return;
        Element* slots = &Items()[0];
        if (from < to)
            std::rotate(slots + from, slots + from + 1, slots + to);
        else
            std::rotate(slots + to, slots + from, slots + from + 1);
    }

    // Moves the object to index when it is present, else inserts it there;
    // -1 stands for the end in both cases.
    void Put(int index, T* object)
    {
        const int present = IndexOf(object, 0);
        if (present < 0) {
            Insert(index, object);
            return;
        }
        Move(index < 0 ? GetCount() : index, present);
    }

    void Sort(Comparator comparator, void* userData)
    {
        if (GetCount() >= 2)
            SortByComparator(&Items()[0], GetCount(), comparator, userData);
    }

    void Sort(bool ascending)
    {
        if (GetCount() >= 2)
            SortByComparable(&Items()[0], GetCount(), ascending);
    }

private:
    TSimpleArray<Element>& Items() const { return m_storage->GetArray(); }

    // Capacity for count elements, growing by at least the step.
    void Reserve(int count)
    {
        const int capacity = Items().GetCapacity();
        if (capacity < count)
            Items().SetCapacity(std::max(capacity + kGrowthStep, count));
    }

    static Element NextOf(IEnum* elements) { return elements->NextModifiable(); }
    static Element NextOf(IConstEnum* elements) { return elements->Next(); }

    template <class Array>
    static Element ElementOf(Array* other, int index)
    {
        if constexpr (std::is_const<T>::value)
            return Element(other->GetConst(index));
        else
            return Element(other->Get(index));
    }

    P<Storage> m_storage;
};

} // namespace vemo
