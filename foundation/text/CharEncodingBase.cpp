/*
 * Builds the walks of ICharEncoding on each encoding's Decode and DecodePreviousSkippingInvalid,
 * so a concrete encoding only has to decode single characters. Invalid input is skipped in steps
 * of the unit size given at construction, which keeps every search on unit boundaries. The batch
 * walks loop over the single-character skipping decoders and record where each step began.
 */
#include "foundation/text/CharEncodingBase.h"

namespace vemo {

int CCharEncodingBase::CharSizeAt(const unsigned char* data, int size, int index)
{
    unsigned int codePoint = 0;
    const int next = Decode(codePoint, data, size, index);
    // A failed decode passes -1 through; otherwise the size is the distance to the next character.
    return next == -1 ? -1 : next - index;
}

int CCharEncodingBase::CountChars(const unsigned char* data, int size, int index)
{
    int count = 0;
    int position = index;
    while (position < size) {
        int charSize = CharSizeAt(data, size, position);
        if (charSize == -1) {
            // Counting resumes at the next valid start; -1 there means no character follows.
            position = NextValidStart(data, size, position);
            if (position == -1)
                break;
            charSize = CharSizeAt(data, size, position);
        }
        ++count;
        position += charSize;
    }
    return count;
}

int CCharEncodingBase::OffsetOfChar(const unsigned char* data, int size, int n)
{
    int position = 0;
    unsigned int codePoint = 0;
    // Each step skips invalid bytes and decodes one character; a -1 ends the loop and is returned.
    // In a two-byte "ab", n = 2 gives 2 and n = 3 gives -1.
    for (int i = 0; i < n && position != -1; ++i)
        position = DecodeSkippingInvalid(codePoint, data, size, position);
    return position;
}

int CCharEncodingBase::NextValidStart(const unsigned char* data, int size, int index)
{
    // A negative index is treated as 0.
    for (int position = index < 0 ? 0 : index; position < size; position += m_unitSize) {
        if (CharSizeAt(data, size, position) != -1)
            return position;
    }
    return -1;
}

int CCharEncodingBase::DecodeSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size,
                                             int index)
{
    for (int position = index < 0 ? 0 : index; position < size; position += m_unitSize) {
        const int next = Decode(codePoint, data, size, position);
        if (next != -1)
            return next;
    }
    return -1;
}

int CCharEncodingBase::DecodeForward(unsigned int* codePoints, int maxCount, int& count,
                                     const unsigned char* data, int size, int index, int* positions)
{
    count = 0;
    if (maxCount < 1)
        return index;
    for (;;) {
        if (positions != nullptr)
            positions[count] = index;
        const int next = DecodeSkippingInvalid(codePoints[count], data, size, index);
        if (next == -1)
            return index;
        ++count;
        index = next;
        if (count == maxCount)
            return next;
    }
}

int CCharEncodingBase::DecodeBackward(unsigned int* codePoints, int maxCount, int& count,
                                      const unsigned char* data, int size, int index, int* positions)
{
    count = 0;
    if (maxCount < 1)
        return index;
    for (;;) {
        // Unlike the forward walk, the recorded position is the character's own start, found after
        // skipping.
        const int start = DecodePreviousSkippingInvalid(codePoints[count], data, size, index);
        if (start == -1)
            return index;
        if (positions != nullptr)
            positions[count] = start;
        ++count;
        index = start;
        if (count == maxCount)
            return start;
    }
}

int CCharEncodingBase::ZeroTerminatedLength(const unsigned char* data) const
{
    int length = 0;
    for (;;) {
        bool zero = true;
        for (int i = 0; i < m_unitSize; ++i)
            zero = zero && data[length + i] == 0;
        if (zero)
            return length;
        length += m_unitSize;
    }
}

} // namespace vemo
