// Readable names of run-time types, as error texts and default object texts show them.
#pragma once

#include <string>
#include <typeinfo>

namespace vemo {

// The undecorated name of a type, "class vemo::CArray" for a class; other
// types give their plain name ("int").
std::string GetUndecoratedTypeName(const std::type_info& type);

} // namespace vemo
