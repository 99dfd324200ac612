// The UTF-16 codec that the UTF-16 encoding is built on. Units are in the
// machine's byte order.
#pragma once

namespace vemo {

// Writes one unit, or a surrogate pair for U+10000 to U+10FFFF; the index
// after them, or the unchanged index for surrogate values, values above
// U+10FFFF and when the room is too small.
int Utf16Encode(unsigned int codePoint, unsigned char* buffer, int size, int index);
// Bytes the code point takes in UTF-16; 0 when it cannot be written.
int Utf16EncodedSize(unsigned int codePoint);
// The offset after the unit or pair at index; -1 for a lone surrogate or an
// incomplete unit.
int Utf16Decode(unsigned int& codePoint, const unsigned char* data, int size, int index);

// Surrogate ranges and the unit at a byte offset.
inline bool IsHighSurrogate(unsigned int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(unsigned int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
unsigned int Utf16UnitAt(const unsigned char* data, int index);

} // namespace vemo
