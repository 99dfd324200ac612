// The rule that keeps a file URI from naming another file than its segments
// say. Its native path is its decoded path and host: a NUL there ends the
// path early ("keep.txt%00.tmp" names keep.txt) and a backslash splits a
// segment in two ("sub%5C..%5Ckeep.txt" climbs out of sub). Everything that
// acts on a file refuses such a URI before it touches anything.
#pragma once

#include "foundation/uri/URI.h"

namespace vemo {

// A "file" URI, or one without scheme, whose decoded path or host holds a NUL
// or a backslash. URIs of other schemes are never misleading here.
bool IsMisleadingFileURI(const IURI& uri);

// Raises CFileError for a misleading file URI; its description names the URI
// by its text, which shows the escapes ("%00", "%5c"), not by a native path,
// which would name the other file. Nothing for a null URI or any other URI.
void RefuseMisleadingFileURI(IURI* uri);

} // namespace vemo
