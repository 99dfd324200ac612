// The guarded conversion from a file URI to the native path that a file
// operation acts on, fed decoded paths of every shape: code points that
// UTF-16 cannot hold, names of dots and spaces, device names, long paths.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Byte 0 chooses the root (bit 0: a network share, else a drive) and the
// string's encoding (bit 1: UTF-16 units, lone surrogates included, else
// UTF-32); every further byte is one code point: ASCII below 0x80, else one
// of sixteen characters that the system treats in its own ways. The
// conversion must refuse exactly the paths the system would read as another
// item, and give every other one a native path that the system reads as it
// is written: every character there, no segment trimmed away, no device.
bool ReadGuardedPath(const unsigned char* data, size_t size);
std::vector<std::string> GuardedPathSeeds();
