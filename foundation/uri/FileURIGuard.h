// The rule that keeps a file URI from naming another item than its segments
// say. Its native path is its decoded path and host, and on the way the
// system would change them:
// - a NUL ends the path early ("keep.txt%00.tmp" names keep.txt) and a
//   backslash splits a segment in two ("sub%5C..%5Ckeep.txt" climbs out of sub);
// - a code point that UTF-16 cannot hold (a lone surrogate, anything above
//   U+10FFFF) is lost in the conversion, so "sub/.<U+D800>./x" would become
//   "sub/../x";
// - a segment of dots and spaces only ("...", ". .") loses them all to the
//   system's trimming and names the folder that holds it;
// - a name ending in a dot or a space ("keep.txt.", "sub ") loses them in the
//   short form and keeps them in the long one: below 240 characters it names
//   "keep.txt", above it a file of the literal name, so it names one item or
//   the other depending on the folder's length;
// - a colon after the drive names a stream of another item: "keep.txt::$DATA"
//   is keep.txt's own data, "sub::$INDEX_ALLOCATION/x" is sub/x;
// - a segment named like a device ("nul", "COM1.txt", "aux .log") names that
//   device in any folder, where writing reports success and stores nothing;
// - the host "." or "?", or a path beginning "//./", "//?/" or "/??/", reaches
//   the system's device namespace: volumes, disks, pipes;
// - a decoded path whose segments are not the decodings of its escaped
//   segments: a URI handed over by another implementation may decode a "%2F"
//   inside a name to a separator or a "%2E%2E" to a ".." segment, which the
//   native path then climbs, while its text shows one name.
// Everything that acts on a file refuses such a URI before it touches anything.
#pragma once

#include "foundation/uri/URI.h"

namespace vemo {

// Why a file URI is refused. The first ones the URI alone shows; the last two
// only its native path does (FileURIPath.h in the system family).
enum class FileURIRefusal {
    kNone,
    kDecodedOtherwise,
    kCutOrSplit,
    kNotInUTF16,
    kTrimmedAway,
    kEndsInDotOrSpace,
    kStreamColon,
    kDevice,
    kDeviceNamespace,
    // The native path is longer than the system takes: it would count it
    // short and reach the item at the cut.
    kTooLong,
    // The system reads the native path otherwise than it is written.
    kReadAsAnother,
};

// A "file" URI, or one without scheme, whose decoded path or host would name
// another item, as above. URIs of other schemes are never misleading here.
bool IsMisleadingFileURI(const IURI& uri);

// Raises CFileError for a misleading file URI; its description names the URI
// by its text, which shows the escapes ("%00", "%5c"), not by a native path,
// which would name the other item, and says why it is refused. Nothing for a
// null URI or any other URI.
void RefuseMisleadingFileURI(IURI* uri);

// Raises the refusal's CFileError for the URI; "detail" is the name that
// shows the fault, or for kReadAsAnother the path as the system reads it.
[[noreturn]] void RaiseRefusedFileURI(IURI& uri, FileURIRefusal refusal, const String& detail);

} // namespace vemo
