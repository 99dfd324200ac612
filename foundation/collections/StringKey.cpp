#include "foundation/collections/StringKey.h"

#include "foundation/text/CharacterTables.h"

#include <vector>

namespace vemo {

std::uint32_t StringKeyTraits::Hash(const String& key)
{
    std::uint32_t hash = 0;
    StringPos position = key->GetPosition(0);
    for (int remaining = key->GetLength(); remaining > 0; --remaining) {
        const std::uint32_t c = key->GetNext(position);
        hash = (c ^ (hash >> 2) ^ (hash << 3)) & 0x7fffffffu;
    }
    return hash;
}

bool StringKeyTraits::Equal(const String& left, const String& right)
{
    const int length = left->GetLength();
    if (length != right->GetLength())
        return false;
    StringPos leftPosition = left->GetPosition(0);
    StringPos rightPosition = right->GetPosition(0);
    for (int i = 0; i < length; ++i) {
        if (left->GetNext(leftPosition) != right->GetNext(rightPosition))
            return false;
    }
    return true;
}

String ToLowerKey(const String& name)
{
    std::vector<unsigned int> lower;
    lower.reserve(static_cast<size_t>(name->GetLength()));
    StringPos position = name->GetPosition(0);
    for (int remaining = name->GetLength(); remaining > 0; --remaining) {
        const std::int32_t c = static_cast<std::int32_t>(name->GetNext(position));
        lower.push_back(static_cast<unsigned int>(g_characterTables.ToLowerCase(c)));
    }
    return MakeUTF32String(lower.data(), static_cast<int>(lower.size()));
}

} // namespace vemo
