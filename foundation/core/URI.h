// The read-only interface of a URI held in parts. Its text is the object's
// ToString.
#pragma once

#include "foundation/core/Base.h"

namespace vemo {

class IURI : public virtual IBase
{
};

} // namespace vemo
