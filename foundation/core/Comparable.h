// Objects that put themselves in order against another object.
#pragma once

#include "foundation/core/Base.h"

namespace vemo {

class IComparable : public virtual IBase
{
public:
    // Negative when this object sorts before the other, zero when the two are
    // equivalent, positive when it sorts after. The other object is never null
    // when a sort calls.
    virtual int CompareTo(IBase* other) = 0;
};

} // namespace vemo
