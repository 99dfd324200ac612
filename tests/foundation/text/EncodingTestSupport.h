// Helpers shared by the encoding and string tests.
#pragma once

#include "foundation/text/CharEncoding.h"
#include "foundation/core/SmartPointer.h"

#include <string>
#include <vector>

namespace vemo_test {

using Bytes = std::vector<unsigned char>;
using CodePoints = std::vector<unsigned int>;

// Bytes from a text of hexadecimal pairs: "E2 82 AC".
Bytes HexBytes(const std::string& hex);
// The code points of the bytes decoded forward in batches, skipping invalid input.
CodePoints DecodeAllForward(vemo::ICharEncoding& encoding, const Bytes& bytes);
// The same decoded backward from the end, in the order read (last first).
CodePoints DecodeAllBackward(vemo::ICharEncoding& encoding, const Bytes& bytes);
// The code points encoded one after another.
Bytes EncodeAll(vemo::ICharEncoding& encoding, const CodePoints& codePoints);

} // namespace vemo_test
