/*
 * Adapts strings to the simple hash table's key traits: the string's own hash code and its Equals.
 */
#include "foundation/collections/StringKey.h"

namespace vemo {

std::uint32_t StringKeyTraits::Hash(const String& key)
{
    return static_cast<std::uint32_t>(key->GetHashCode());
}

bool StringKeyTraits::Equal(const String& left, const String& right)
{
    return left->Equals(right.Get(), 0, -1);
}

} // namespace vemo
