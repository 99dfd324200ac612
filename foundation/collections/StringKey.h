// Strings as keys of the simple hash table.
#pragma once

#include "foundation/text/String.h"

#include <cstdint>

namespace vemo {

struct StringKeyTraits
{
    // The string's hash code.
    static std::uint32_t Hash(const String& key);
    // The two strings hold the same code points, case counting.
    static bool Equal(const String& left, const String& right);
};

} // namespace vemo
