// The guarded conversion from a file URI to the native path that a file
// operation acts on, fed decoded paths of every shape: code points that
// UTF-16 cannot hold, names of dots and spaces, names ending in them, colons,
// device names, the device namespace, long paths up to and past the longest
// the system takes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Byte 0 chooses the root (bit 0: a network share, else a drive), the
// string's encoding (bit 1: UTF-16 units, lone surrogates included, else
// UTF-32) and what comes before the root (bits 2 to 4: nothing, "//.", "//?",
// "/??", the host ".", segments that make the native path about 32,767
// units long or about 65,536, with byte 1 moving the length up to 128 units
// either way, or "///."); every further byte is one code point: ASCII below
// 0x80, else one of sixteen characters that the system treats in its own
// ways. The conversion must refuse exactly the paths that the model says the
// system would read as another item (a NUL or backslash, a code point
// outside UTF-16, a name of dots and spaces, a name ending in a dot or a
// space, a colon after the drive, a device's name, the device namespace, a
// native path longer than 32,767 units), raise for a long path without a
// long form, and give every other one the documented native path, which the
// system reads as it is written: the same segments and no device.
bool ReadGuardedPath(const unsigned char* data, size_t size);
std::vector<std::string> GuardedPathSeeds();
