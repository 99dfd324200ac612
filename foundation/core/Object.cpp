#include "foundation/core/Object.h"

#include "foundation/core/TypeName.h"
#include "foundation/text/String.h"

namespace vemo {

void CObject::DeleteThis()
{
    CReferencable::DeleteThis();
}

String CObject::ToString()
{
    const std::string text = GetUndecoratedTypeName(typeid(*this)) + " object";
    return MakeLatin1String(text.c_str(), static_cast<int>(text.size()));
}

bool CObject::QueryCast(const std::type_info&, IBase*&, CastAlternative*&)
{
    return true;
}

} // namespace vemo
