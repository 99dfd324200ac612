// What the encodings share: the walks that are built on Decode, CharSizeAt
// and the backward decoding of each encoding.
#pragma once

#include "foundation/core/Object.h"
#include "foundation/text/CharEncoding.h"

namespace vemo {

class CCharEncodingBase : public CObject, public virtual ICharEncoding
{
public:
    int CharSizeAt(const unsigned char* data, int size, int index) override;
    int CountChars(const unsigned char* data, int size, int index) override;
    int OffsetOfChar(const unsigned char* data, int size, int n) override;
    int NextValidStart(const unsigned char* data, int size, int index) override;
    int DecodeSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size, int index) override;
    int DecodeForward(unsigned int* codePoints, int maxCount, int& count, const unsigned char* data, int size,
                      int index, int* positions) override;
    int DecodeBackward(unsigned int* codePoints, int maxCount, int& count, const unsigned char* data, int size,
                       int index, int* positions) override;

protected:
    // unitSize: the step by which invalid input is skipped.
    explicit CCharEncodingBase(int unitSize) : m_unitSize(unitSize) {}

    // Bytes before the first zero unit of unitSize bytes.
    int ZeroTerminatedLength(const unsigned char* data) const;

private:
    const int m_unitSize;
};

} // namespace vemo
