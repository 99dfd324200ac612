// The enumeration that never delivers anything.
#include "foundation/collections/EmptyEnum.h"

#include "foundation/text/ObjectError.h"

namespace vemo {

P<CEmptyEnum> CEmptyEnum::Create()
{
    return NewObject<CEmptyEnum>();
}

bool CEmptyEnum::HasNext()
{
    return false;
}

int CEmptyEnum::GetCount()
{
    return 0;
}

PC<IBase> CEmptyEnum::Next()
{
    // HasNext is always false, so there is never an element; the error names this enumeration.
    throw CEndOfEnumError(this, nullptr);
}

// There is no position to rewind.
void CEmptyEnum::Reset()
{
}

P<IBase> CEmptyEnum::NextModifiable()
{
    throw CEndOfEnumError(this, nullptr);
}

} // namespace vemo
