/*
 * CObject's defaults: deletion goes to CReferencable and every cast is accepted.
 */
#include "foundation/core/Object.h"

namespace vemo {

void CObject::DeleteThis()
{
    CReferencable::DeleteThis();
}

bool CObject::QueryCast(const std::type_info&, IBase*&, CastAlternative*&)
{
    return true;
}

} // namespace vemo
