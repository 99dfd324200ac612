/*
 * Returns the Windows id of the calling thread, widened to 64 bits.
 */
#include "foundation/core/ServiceCreators.h"

#include "foundation/win32/WinApi.h"

namespace vemo {
namespace win32 {

std::uint64_t GetCallingThreadId()
{
    return ::GetCurrentThreadId();
}

} // namespace win32
} // namespace vemo
