// The enumeration that never delivers anything.
#pragma once

#include "foundation/collections/Enum.h"
#include "foundation/core/Object.h"

namespace vemo {

// Handed out where a collection has nothing to enumerate.
class CEmptyEnum : public CObject, public virtual IEnum
{
public:
    static P<CEmptyEnum> Create();

    // False.
    bool HasNext() override;
    // 0.
    int GetCount() override;
    // Raises CEndOfEnumError with this enumeration as its object.
    PC<IBase> Next() override;
    // Nothing to do.
    void Reset() override;
    // Raises CEndOfEnumError with this enumeration as its object.
    P<IBase> NextModifiable() override;

protected:
    CEmptyEnum() {}

    template <class T, class... Args>
    friend P<T> NewObject(Args&&... args);
};

} // namespace vemo
