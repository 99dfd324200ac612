// UTF-32 in the machine's byte order: every 32-bit unit is one code point, as it is.
#pragma once

#include "foundation/text/CharEncodingBase.h"

namespace vemo {

// Overrides the same members as CUTF8CharEncoding and also CharSizeAt, OffsetOfChar and
// NextValidStart. It passes 4 to the CCharEncodingBase constructor where the UTF-8 class passes 1.
class CUTF32CharEncoding : public CCharEncodingBase
{
public:
    static P<CUTF32CharEncoding> Create();
    CUTF32CharEncoding() : CCharEncodingBase(4) {}

    unsigned int GetId() override;
    const char* GetName() override;
    int MaxBytesPerChar() override;
    int Encode(unsigned int codePoint, unsigned char* buffer, int size, int index) override;
    int EncodedSize(unsigned int codePoint) override;
    int CharSizeAt(const unsigned char* data, int size, int index) override;
    int CountChars(const unsigned char* data, int size, int index) override;
    int TerminatedByteLength(const unsigned char* data) override;
    int OffsetOfChar(const unsigned char* data, int size, int n) override;
    int NextValidStart(const unsigned char* data, int size, int index) override;
    int Decode(unsigned int& codePoint, const unsigned char* data, int size, int index) override;
    int DecodeSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size, int index) override;
    bool CanStepBackward() override;
    int PreviousStart(const unsigned char* data, int size, int index) override;
    int DecodePrevious(unsigned int& codePoint, const unsigned char* data, int size, int index) override;
    int DecodePreviousSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size,
                                      int index) override;
    int DecodeForward(unsigned int* codePoints, int maxCount, int& count, const unsigned char* data, int size,
                      int index, int* positions) override;
    int DecodeBackward(unsigned int* codePoints, int maxCount, int& count, const unsigned char* data, int size,
                       int index, int* positions) override;
};

// The process-wide UTF-32 encoding, kept to the end of the process.
P<CUTF32CharEncoding>& GetUTF32Encoding();

} // namespace vemo
