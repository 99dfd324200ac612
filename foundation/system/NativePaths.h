// Conversions between URIs and native Windows paths. A path of 240
// characters or more reaches the system only in its long form: "\\?\" in
// front of a drive path, "\\?\UNC\" in place of the "\\" of a network path.
#pragma once

#include "foundation/core/SmartPointer.h"
#include "foundation/text/String.h"
#include "foundation/uri/URI.h"

namespace vemo {
namespace win32 {

// Native paths shorter than this are handed to the system as they are.
constexpr int kLongPathLimit = 240;

// The native path of a "file" URI or of a URI without scheme. A host gives a
// network path, a path "/C:/..." (or "/C|/...") a drive path, a path "//host/share"
// without host a network path, and any other path keeps its form: "/dir/x"
// stays root-relative, "dir/x" relative, "/C:../x" drive-relative. "." and
// ".." segments are removed and never climb above a drive root, the share or
// the root; leading ".." of a relative or drive-relative path stay. Another
// scheme gives its full text when otherSchemesAsText is set, else the empty
// string; an empty URI gives the empty string. Raises CError for a long path
// that has no long form (only full drive paths and network paths have one),
// or for any long path when longPathsAllowed is false.
String NativePathFromURI(IURI& uri, bool otherSchemesAsText, bool longPathsAllowed);

// A file URI of a drive path or network path (long forms included, and
// "\\.\C:\..."), else a URI without scheme whose path is the text with "/"
// separators. "." and ".." segments are removed as above. A server name that
// cannot stand as the host ("server@SSL@443", "a#b") goes into the path
// behind an empty host ("file:////server@SSL@443/share"). A path of the
// device namespace, "\\?\" or "\\.\" followed by anything but a full drive
// path (or "UNC\" after "\\?\"), gives a file URI that keeps the prefix,
// "file:////?/Volume{...}/x" or "file://./pipe/x", which every file
// operation refuses. Never raises; NativePathFromURI gives the path back,
// without its dot segments.
P<IURI> URIFromNativePath(const String& path);

} // namespace win32
} // namespace vemo
