/*
 * Turns hexadecimal text into bytes and runs whole byte sequences through an ICharEncoding. The
 * decode helpers call it in batches of five, feeding each returned index into the next call until
 * a batch comes back short. EncodeAll sizes its buffer from EncodedSize, then encodes each code
 * point at the index the previous call returned.
 */
#include "tests/foundation/text/EncodingTestSupport.h"

#include <sstream>

namespace vemo_test {

Bytes HexBytes(const std::string& hex)
{
    Bytes bytes;
    std::istringstream input(hex);
    unsigned int value = 0;
    // Reading stops at the first token that is not hexadecimal, and each value keeps only its low
    // byte, so "1FF" gives FF.
    while (input >> std::hex >> value)
        bytes.push_back(static_cast<unsigned char>(value));
    return bytes;
}

CodePoints DecodeAllForward(vemo::ICharEncoding& encoding, const Bytes& bytes)
{
    CodePoints result;
    const int size = static_cast<int>(bytes.size());
    int index = 0;
    for (;;) {
        unsigned int batch[5];
        int count = 0;
        index = encoding.DecodeForward(batch, 5, count, bytes.data(), size, index, nullptr);
        result.insert(result.end(), batch, batch + count);
        if (count < 5)
            return result;
    }
}

CodePoints DecodeAllBackward(vemo::ICharEncoding& encoding, const Bytes& bytes)
{
    CodePoints result;
    const int size = static_cast<int>(bytes.size());
    int index = size;
    for (;;) {
        unsigned int batch[5];
        int count = 0;
        index = encoding.DecodeBackward(batch, 5, count, bytes.data(), size, index, nullptr);
        result.insert(result.end(), batch, batch + count);
        if (count < 5)
            return result;
    }
}

Bytes EncodeAll(vemo::ICharEncoding& encoding, const CodePoints& codePoints)
{
    std::size_t total = 0;
    for (unsigned int codePoint : codePoints)
        total += static_cast<std::size_t>(encoding.EncodedSize(codePoint));
    Bytes bytes(total);
    int index = 0;
    for (unsigned int codePoint : codePoints)
        index = encoding.Encode(codePoint, bytes.data(), static_cast<int>(total), index);
    // Trims the buffer to the index the last Encode returned.
    bytes.resize(static_cast<std::size_t>(index));
    return bytes;
}

} // namespace vemo_test
