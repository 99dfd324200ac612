// The one way of walking any sequence of objects.
#pragma once

#include "foundation/core/Base.h"
#include "foundation/core/SmartPointer.h"

namespace vemo {

// Walks a sequence whose elements may only be read.
class IConstEnum : public virtual IBase
{
public:
    // True while Next will deliver an element.
    virtual bool HasNext() = 0;
    // The number of elements delivered in all, or -1 when that is not known in advance.
    virtual int GetCount() = 0;
    // The next element with a reference for the caller; raises CEndOfEnumError
    // when there is none, leaving the position as it was.
    virtual PC<IBase> Next() = 0;
    // Back to the first element.
    virtual void Reset() = 0;
};

// Walks a sequence whose elements may be changed. C++ cannot give one
// operation two result types, so the modifiable form of Next has a name of
// its own; it follows the same rules.
class IEnum : public virtual IConstEnum
{
public:
    // The next element, modifiable, with a reference for the caller; raises
    // CEndOfEnumError when there is none.
    virtual P<IBase> NextModifiable() = 0;
};

} // namespace vemo
