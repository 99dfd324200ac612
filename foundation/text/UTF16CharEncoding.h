// UTF-16 in the machine's byte order: the encoding of wchar_t texts.
#pragma once

#include "foundation/text/CharEncodingBase.h"

namespace vemo {

class CUTF16CharEncoding : public CCharEncodingBase
{
public:
    static P<CUTF16CharEncoding> Create();
    CUTF16CharEncoding() : CCharEncodingBase(2) {}

    unsigned int GetId() override;
    const char* GetName() override;
    int MaxBytesPerChar() override;
    int Encode(unsigned int codePoint, unsigned char* buffer, int size, int index) override;
    int EncodedSize(unsigned int codePoint) override;
    int CountChars(const unsigned char* data, int size, int index) override;
    int TerminatedByteLength(const unsigned char* data) override;
    int Decode(unsigned int& codePoint, const unsigned char* data, int size, int index) override;
    int DecodeSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size, int index) override;
    bool CanStepBackward() override;
    // Lone surrogates, high or low, are stepped over as forward decoding does.
    int PreviousStart(const unsigned char* data, int size, int index) override;
    int DecodePrevious(unsigned int& codePoint, const unsigned char* data, int size, int index) override;
    int DecodePreviousSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size,
                                      int index) override;
    int DecodeForward(unsigned int* codePoints, int maxCount, int& count, const unsigned char* data, int size,
                      int index, int* positions) override;
    int DecodeBackward(unsigned int* codePoints, int maxCount, int& count, const unsigned char* data, int size,
                       int index, int* positions) override;
};

// The process-wide UTF-16 encoding, kept to the end of the process.
P<CUTF16CharEncoding>& GetUTF16Encoding();

} // namespace vemo
