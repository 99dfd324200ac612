// The one way to walk any sequence of objects.
#pragma once

#include "foundation/core/Base.h"
#include "foundation/core/SmartPointer.h"

namespace vemo {

class IConstEnum : public virtual IBase
{
public:
    // True while Next will deliver an element.
    virtual bool HasNext() = 0;
    // The number of elements delivered in all, or -1 when it is not known in advance.
    virtual int GetCount() = 0;
    // The next element with a new reference; raises CEndOfEnumError when there is none.
    virtual PC<IBase> Next() = 0;
    // Back to the first element.
    virtual void Reset() = 0;
};

} // namespace vemo
