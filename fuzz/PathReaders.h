// Readers of paths and URIs: native paths turned into "file" URIs and back
// through the system object, and URIs built from outside parts, each held
// against a model of what must come back.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The input as a native path (UTF-8). A path the system accepts must give a
// URI that converts back to the path without its dot segments.
bool ReadNativePath(const unsigned char* data, size_t size);
std::vector<std::string> NativePathSeeds();

// The input as the decoded parts of a URI (scheme, path, host, port text,
// user info, query and fragment, UTF-8, split at byte 1; a part of the one
// byte 2 is absent). A URI it builds must give its parts back, and its
// authority text must read back as the same parts.
bool ReadURIParts(const unsigned char* data, size_t size);
std::vector<std::string> URIPartsSeeds();

// The input as a network folder (server and the path after it, UTF-8, split
// at byte 1) and a reference (the rest) resolved against the folder's URI,
// both as decoded text and as escaped text. The reference's native path
// stays on the folder's server, and is the one the same reference gives
// against the same folder on a server that is the URI's host (for a path
// that begins with "//", the same named segments); resolved from decoded
// text, it is the URI that its own decoded parts build.
bool ReadURIResolution(const unsigned char* data, size_t size);
std::vector<std::string> URIResolutionSeeds();

// The input as the decoded parts of a base and of a reference (fourteen
// fields: the base's scheme, path, host, port text, user info, query and
// fragment, then the reference's, as for uri-parts). The reference resolved
// against the base is the URI that its own decoded parts build: the same
// text and the same answer from every getter.
bool ReadURIResolutionOfParts(const unsigned char* data, size_t size);
std::vector<std::string> URIResolutionOfPartsSeeds();
