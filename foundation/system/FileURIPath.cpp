#include "foundation/system/FileURIPath.h"

#include "foundation/uri/FileURIGuard.h"

namespace vemo {

String FilePathFromURI(ISystem& system, IURI& uri)
{
    RefuseMisleadingFileURI(&uri);
    return system.PathFromURI(P<IURI>(&uri), false);
}

} // namespace vemo
