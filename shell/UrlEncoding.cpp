/*
 * Percent-encodes in a single pass that writes only when given an output, so the same call with a
 * null output yields the size; "a b" gives "a%20b" and answers 6, terminator included.
 */
#include "shell/UrlEncoding.h"

namespace {

bool IsCopiedUnchanged(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_';
}

} // namespace

int UrlEncodeBytes(const char* bytes, char* output)
{
    static const char kHexDigits[] = "0123456789abcdef";
    int size = 0;
    for (const char* next = bytes ? bytes : ""; *next; ++next) {
        // Unsigned so that bytes from 0x80 up split into two nibbles, such as 0xE9 into %e9.
        const auto byte = static_cast<unsigned char>(*next);
        if (IsCopiedUnchanged(byte)) {
            if (output)
                output[size] = static_cast<char>(byte);
            size += 1;
        } else {
            if (output) {
                output[size] = '%';
                output[size + 1] = kHexDigits[byte >> 4];
                output[size + 2] = kHexDigits[byte & 0x0F];
            }
            size += 3;
        }
    }
    if (output)
        output[size] = '\0';
    return size + 1;
}
