// UTF-8: the encoding of the shared empty and null strings.
#pragma once

#include "foundation/text/CharEncodingBase.h"

namespace vemo {

class CUTF8CharEncoding : public CCharEncodingBase
{
public:
    static P<CUTF8CharEncoding> Create();
    CUTF8CharEncoding() : CCharEncodingBase(1) {}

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
    int PreviousStart(const unsigned char* data, int size, int index) override;
    // Only a sequence that ends exactly at index counts: an ASCII byte
    // directly before it, or a lead byte followed by its continuation bytes.
    int DecodePrevious(unsigned int& codePoint, const unsigned char* data, int size, int index) override;
    int DecodePreviousSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size,
                                      int index) override;
    int DecodeForward(unsigned int* codePoints, int maxCount, int& count, const unsigned char* data, int size,
                      int index, int* positions) override;
    int DecodeBackward(unsigned int* codePoints, int maxCount, int& count, const unsigned char* data, int size,
                       int index, int* positions) override;
};

// The process-wide UTF-8 encoding, kept to the end of the process.
P<CUTF8CharEncoding>& GetUTF8Encoding();

} // namespace vemo
