/*
 * Creates the entries' storage that frail arrays use, growing by 10.
 */
#include "foundation/collections/FrailArray.h"

namespace vemo {

P<CFrailArrayTemplateBase::Storage> CFrailArrayTemplateBase::CreateStorage()
{
    return NewObject<Storage>(10);
}

} // namespace vemo
