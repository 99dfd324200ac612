// The names of a registry key's values or subkeys, handed out as an
// enumeration of strings.
#pragma once

#include "foundation/collections/Enum.h"
#include "foundation/text/String.h"

#include <vector>

namespace vemo {
namespace win32 {

// An enumeration of the names in their order; it keeps its own copy.
P<IConstEnum> CreateNameList(std::vector<String> names);

} // namespace win32
} // namespace vemo
