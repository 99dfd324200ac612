// The UTF-8 codec that the UTF-8 encoding is built on; the URI code calls it directly.
#pragma once

namespace vemo {

// Writes 1 to 4 bytes at index (surrogate values included); the index after
// them, or the unchanged index above U+10FFFF or when the room is too small.
int Utf8Encode(unsigned int codePoint, unsigned char* buffer, int size, int index);
// Bytes the code point takes in UTF-8; 0 above U+10FFFF.
int Utf8EncodedSize(unsigned int codePoint);
// The offset after the sequence at index; -1 for a stray continuation byte, a
// lead of 0xF8 or above, a truncated or broken sequence, an overlong form or
// a value above U+10FFFF.
int Utf8Decode(unsigned int& codePoint, const unsigned char* data, int size, int index);
// The length of the sequence that a lead byte starts, -1 when it starts none.
int Utf8SequenceLength(unsigned char leadByte);

} // namespace vemo
