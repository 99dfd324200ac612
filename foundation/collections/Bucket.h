// Unordered collections of counted objects. Every search, removal and
// containment test compares objects by identity (their IBase pointers); a null
// object is a valid element.
#pragma once

#include "foundation/collections/Enum.h"

namespace vemo {

class IBucket : public virtual IBase
{
public:
    // Appends the object, taking a reference.
    virtual void Add(IBase* object) = 0;
    // Appends every element the enumeration delivers, in its order.
    virtual void AddAll(IEnum* elements) = 0;
    // Removes the first occurrence; false when the object is absent.
    virtual bool Remove(IBase* object) = 0;
    // Removes (the first occurrence of) every element the enumeration delivers.
    virtual void RemoveAll(IEnum* elements) = 0;
    // Removes every element.
    virtual void Clear() = 0;
    virtual int GetCount() = 0;
    virtual bool Contains(IBase* object) = 0;
    // A forward enumerator over the live contents.
    virtual P<IEnum> GetEnum() = 0;
    // The same, read-only.
    virtual P<IConstEnum> GetConstEnum() = 0;
    virtual bool IsEmpty() = 0;
    // The same as Clear.
    virtual void RemoveAll() = 0;
    // Gives back the capacity beyond the count.
    virtual void TrimCapacity() = 0;
};

// The same collection over objects that may only be read.
class IConstBucket : public virtual IBase
{
public:
    virtual void Add(const IBase* object) = 0;
    virtual void AddAll(IConstEnum* elements) = 0;
    virtual bool Remove(const IBase* object) = 0;
    virtual void RemoveAll(IConstEnum* elements) = 0;
    virtual void Clear() = 0;
    virtual int GetCount() = 0;
    virtual bool Contains(const IBase* object) = 0;
    virtual P<IConstEnum> GetConstEnum() = 0;
    virtual bool IsEmpty() = 0;
    virtual void RemoveAll() = 0;
    virtual void TrimCapacity() = 0;
};

} // namespace vemo
