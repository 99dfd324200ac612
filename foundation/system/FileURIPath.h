// The one way from a URI to the native path of a file that is to be opened,
// written, moved, created or deleted: the system object's PathFromURI, after
// the URI has been refused when its path would name another file. Behind the
// rules of the URI family stands the system's own reading of the native
// path: a path that the system would read with a segment trimmed, changed or
// dropped, or as a device, is refused too, and so is a path longer than the
// system takes. PathFromURI itself only tells a URI's path as text.
#pragma once

#include "foundation/system/SystemInterface.h"
#include "foundation/text/String.h"
#include "foundation/uri/URI.h"

namespace vemo {

// The longest native path the system takes, in UTF-16 units: it counts a
// path's bytes in 16 bits, so a longer one would reach it cut short.
constexpr int kLongestNativePath = 32767;

// The native path of a file URI or of a URI without scheme; the empty string
// for another scheme or an empty URI. Raises CFileError naming the URI for a
// URI that the system would read as another item (FileURIGuard.h), and the
// errors of PathFromURI.
String FilePathFromURI(ISystem& system, IURI& uri);

// The same for the calls that only ask whether an item is there: the null
// string where FilePathFromURI refuses the URI, since no item is named.
String FilePathFromURIOrNull(ISystem& system, IURI& uri);

} // namespace vemo
