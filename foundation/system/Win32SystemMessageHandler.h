// An object that the system's message loop and tick offer every message they
// take from the queue, after the message has been dispatched.
#pragma once

#include "foundation/core/Base.h"
#include "foundation/win32/WinApi.h"

namespace vemo {
namespace win32 {

class IWin32SystemMessageHandler : public virtual IBase
{
public:
    // True when the message is handled: no handler added earlier is offered it.
    virtual bool HandleMessage(MSG* message) = 0;
};

} // namespace win32
} // namespace vemo
