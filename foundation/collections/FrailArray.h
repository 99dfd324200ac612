// A list of objects that holds some of them alive (strong entries) and only
// refers to the others (frail entries): the lists of listeners and workers.
#pragma once

#include "foundation/collections/SimpleArray.h"
#include "foundation/core/FrailPointer.h"

namespace vemo {

class CFrailArrayTemplateBase : public CObject
{
public:
    using Storage = TCleaningSimpleArray<PFrail<IBase>>;

protected:
    // The entries' array, growing by 10.
    static P<Storage> CreateStorage();
};

// Users walk it from the last index down to 0, skip an index that is no
// longer below the count (a call may remove entries) and hold the element
// they call for the duration of the call.
template <class T>
class TFrailArray : public CFrailArrayTemplateBase
{
public:
    TFrailArray() : m_storage(CreateStorage()) {}

    // Appends the object and keeps it alive.
    void Add(T* object) { m_storage->GetArray().Add(PFrail<IBase>(AsBase(object), true)); }
    // Appends the object without a reference.
    void AddFrail(T* object) { m_storage->GetArray().Add(PFrail<IBase>(AsBase(object), false)); }
    // Removes the first entry of the object; false when there is none.
    bool Remove(T* object)
    {
        if (!m_storage->GetArray().Remove(AsBase(object)))
            return false;
        m_storage->ReleaseSpare(1);
        return true;
    }

    int GetCount() const { return m_storage->GetArray().GetCount(); }
    // The entry's object with a new reference.
    P<T> Get(int index) const { return P<T>(dynamic_cast<T*>(m_storage->GetArray()[index].Get())); }

private:
    static IBase* AsBase(T* object) { return object; }

    P<Storage> m_storage;
};

} // namespace vemo
