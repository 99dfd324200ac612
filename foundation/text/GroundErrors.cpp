/*
 * Turns the core's cast and general error hooks into thrown CCastError and CError objects.
 */
#include "foundation/core/GroundErrors.h"

#include "foundation/text/ObjectError.h"

namespace vemo {

void RaiseCastError(IBase* object, const std::type_info& target)
{
    throw CCastError(object, target);
}

void RaiseError(const char* description)
{
    throw CError(String(description));
}

} // namespace vemo
