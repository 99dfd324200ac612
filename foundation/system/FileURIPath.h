// The one way from a URI to the native path of a file that is to be opened,
// written, moved, created or deleted: the system object's PathFromURI, after
// the URI has been refused when its path would name another file.
// PathFromURI itself only tells a URI's path as text.
#pragma once

#include "foundation/system/SystemInterface.h"
#include "foundation/text/String.h"
#include "foundation/uri/URI.h"

namespace vemo {

// The native path of a file URI or of a URI without scheme; the empty string
// for another scheme or an empty URI. Raises CFileError naming the URI for a
// URI that the system would read as another item (FileURIGuard.h), and the
// errors of PathFromURI.
String FilePathFromURI(ISystem& system, IURI& uri);

} // namespace vemo
