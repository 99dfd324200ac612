// One deferred operation, queued to run later on the system's own thread.
#pragma once

#include "foundation/core/Base.h"

namespace vemo {

class IAction : public virtual IBase
{
public:
    virtual void Run() = 0;
};

} // namespace vemo
