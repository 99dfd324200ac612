// Percent-encoding of URL parameters.
#pragma once

// Encodes a NUL-terminated byte string: ASCII letters, digits, "-", "." and "_"
// are copied, every other byte becomes "%" and two lowercase hexadecimal
// digits. The output is NUL-terminated. Answers the bytes written, terminator
// included; with a null output nothing is written and the answer is the size
// the output needs. A null input encodes as the empty string.
int UrlEncodeBytes(const char* bytes, char* output);
