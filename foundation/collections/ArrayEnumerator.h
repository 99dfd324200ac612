// The enumerators of the arrays: one position over an array's live storage.
#pragma once

#include "foundation/collections/Enum.h"
#include "foundation/collections/ObjectArrayBody.h"
#include "foundation/core/Object.h"
#include "foundation/text/ObjectError.h"

namespace vemo {

// Walks the storage of an array of T (IBase or const IBase) forward or in
// reverse, implementing Interface (IEnum or IConstEnum). Elements added or
// removed after it was made are seen or missed according to its index; it
// never reads outside the current count, and it keeps the storage alive
// after the array is released.
template <class T, class Interface>
class TArrayEnumerator : public CObject, public virtual Interface
{
public:
    using Storage = typename TObjectArrayBody<T>::Storage;

    TArrayEnumerator(const P<Storage>& storage, bool reverse) : m_storage(storage), m_index(0), m_reverse(reverse)
    {
        Reset();
    }

    bool HasNext() override { return m_index >= 0 && m_index < GetCount(); }
    // The current count of the array, whatever the position.
    int GetCount() override { return m_storage->GetArray().GetCount(); }
    PC<IBase> Next() override { return NextElement(); }
    void Reset() override { m_index = m_reverse ? GetCount() - 1 : 0; }

protected:
    // The element at the index, then one step on; past the end raises
    // CEndOfEnumError for this enumerator and keeps the index.
    P<T> NextElement()
    {
        if (!HasNext())
            throw CEndOfEnumError(this, nullptr);
        P<T> element = m_storage->GetArray()[m_index];
        m_index += m_reverse ? -1 : 1;
        return element;
    }

private:
    P<Storage> m_storage;
    int m_index;
    bool m_reverse;
};

} // namespace vemo
