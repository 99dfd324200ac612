// An object's default text. It is made of the strings, so it lives with them.
#include "foundation/core/Object.h"

#include "foundation/core/TypeName.h"
#include "foundation/text/String.h"

namespace vemo {

String CObject::ToString()
{
    const std::string text = GetUndecoratedTypeName(typeid(*this)) + " object";
    return MakeLatin1String(text.c_str(), static_cast<int>(text.size()));
}

} // namespace vemo
