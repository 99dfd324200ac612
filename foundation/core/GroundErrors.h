// The errors that the ground raises. Their classes carry texts, so they live
// with the strings (foundation/text/ObjectError.h), above the ground: the
// ground raises them through these functions, which the strings' family
// defines.
#pragma once

#include "foundation/core/Base.h"

#include <typeinfo>

namespace vemo {

// Raises CCastError for the object, which must not be null, and the target.
[[noreturn]] void RaiseCastError(IBase* object, const std::type_info& target);
// Raises CError with the description, a text in Latin-1.
[[noreturn]] void RaiseError(const char* description);

} // namespace vemo
