// Collections with positions. Indexes are not tested against the count:
// Get, GetConst, Set, RemoveAt and the source of Move take 0 .. count-1; Insert
// and the target of Move take 0 .. count (-1 stands for the end where said).
#pragma once

#include "foundation/collections/Bucket.h"

namespace vemo {

// Compares the elements in two slots of an array: positive when the first
// sorts after the second, zero when they are equivalent, negative when it
// sorts before. It reads the slots themselves and must not change them.
using ArrayComparator = int (*)(const P<IBase>* first, const P<IBase>* second, void* userData);
using ConstArrayComparator = int (*)(const PC<IBase>* first, const PC<IBase>* second, void* userData);

class IArray : public virtual IBucket
{
public:
    using IBucket::AddAll;
    using IBucket::RemoveAll;

    // Appends the other array's elements in its order.
    virtual void AddAll(IArray* other) = 0;
    // Inserts at index (-1: at the end).
    virtual void Insert(int index, IBase* object) = 0;
    // Inserts every element the enumeration delivers at index (-1: at the end), in order.
    virtual void Insert(int index, IEnum* elements) = 0;
    // Inserts the other array's elements at index (-1: at the end), in order.
    virtual void Insert(int index, IArray* other) = 0;
    // Inserts in front of the first occurrence of before; at the end when it is absent.
    virtual void InsertBefore(IBase* before, IBase* object) = 0;
    virtual void InsertBefore(IBase* before, IEnum* elements) = 0;
    virtual void InsertBefore(IBase* before, IArray* other) = 0;
    virtual void RemoveAt(int index) = 0;
    // Removes the first occurrence of each of the other array's elements,
    // taking them from its last to its first.
    virtual void RemoveAll(IArray* other) = 0;
    // Moves the object to index when it is present, else inserts it there.
    virtual void Put(int index, IBase* object) = 0;
    // Moves the element at from in front of the element that is at to before
    // the move; to may be the count (to the end).
    virtual void Move(int to, int from) = 0;
    // The first index of the object, or -1.
    virtual int IndexOf(IBase* object) = 0;
    // The first index at or after from, or -1 (at once when from is not below the count).
    virtual int IndexOf(IBase* object, int from) = 0;
    // Grows with null elements or drops the elements from count on.
    virtual void SetCount(int count) = 0;
    int GetCount() override = 0;
    // The element, borrowed: the array keeps it alive.
    virtual IBase* Get(int index) = 0;
    // Replaces the element.
    virtual void Set(int index, IBase* object) = 0;
    // An enumerator from the last element to the first.
    virtual P<IEnum> GetReverseEnum() = 0;
    virtual P<IConstEnum> GetReverseConstEnum() = 0;
    // The element, borrowed, for reading.
    virtual const IBase* GetConst(int index) = 0;
    // Sorts in place, ascending by the comparator; the order of equivalent
    // elements is not kept.
    virtual void Sort(ArrayComparator comparator, void* userData) = 0;
    // Sorts by the elements' own comparison (IComparable): null elements
    // first when ascending, last when descending. An element that cannot
    // compare itself raises CCastError; the array then holds every element
    // in some order.
    virtual void Sort(bool ascending) = 0;
};

class IConstArray : public virtual IConstBucket
{
public:
    virtual void Insert(int index, const IBase* object) = 0;
    virtual void Insert(int index, IConstEnum* elements) = 0;
    virtual void Insert(int index, IConstArray* other) = 0;
    // Reads the other array exactly as the IConstArray form does.
    virtual void Insert(int index, IArray* other) = 0;
    virtual void InsertBefore(const IBase* before, const IBase* object) = 0;
    virtual void InsertBefore(const IBase* before, IConstEnum* elements) = 0;
    virtual void InsertBefore(const IBase* before, IConstArray* other) = 0;
    virtual void InsertBefore(const IBase* before, IArray* other) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual void Put(int index, const IBase* object) = 0;
    virtual void Move(int to, int from) = 0;
    virtual int IndexOf(const IBase* object) = 0;
    virtual int IndexOf(const IBase* object, int from) = 0;
    virtual void SetCount(int count) = 0;
    int GetCount() override = 0;
    virtual const IBase* Get(int index) = 0;
    virtual void Set(int index, const IBase* object) = 0;
    virtual const IBase* GetConst(int index) = 0;
    virtual void Sort(ConstArrayComparator comparator, void* userData) = 0;
    virtual void Sort(bool ascending) = 0;
};

} // namespace vemo
