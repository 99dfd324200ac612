// The run-time library's multibyte code page of the current locale. Only code
// points below U+10000 (one wide character) are handled, and strings in this
// encoding are walked forward only.
#pragma once

#include "foundation/text/CharEncodingBase.h"

namespace vemo {

class CCPCharEncoding : public CCharEncodingBase
{
public:
    static P<CCPCharEncoding> Create();
    // The process-wide code-page encoding, kept to the end of the process.
    static P<CCPCharEncoding>& GetInstance();
    CCPCharEncoding() : CCharEncodingBase(1) {}

    unsigned int GetId() override;
    const char* GetName() override;
    int MaxBytesPerChar() override;
    int Encode(unsigned int codePoint, unsigned char* buffer, int size, int index) override;
    int EncodedSize(unsigned int codePoint) override;
    int TerminatedByteLength(const unsigned char* data) override;
    int Decode(unsigned int& codePoint, const unsigned char* data, int size, int index) override;
    bool CanStepBackward() override;
    // The four backward operations raise CMethodNotImplementedError.
    int PreviousStart(const unsigned char* data, int size, int index) override;
    int DecodePrevious(unsigned int& codePoint, const unsigned char* data, int size, int index) override;
    int DecodePreviousSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size,
                                      int index) override;
    int DecodeBackward(unsigned int* codePoints, int maxCount, int& count, const unsigned char* data, int size,
                       int index, int* positions) override;

private:
    [[noreturn]] void RaiseCannotStepBackward();
};

// Bytes the code point takes in the code page; 0 above U+FFFF or when the
// code page has no such character.
int CodePageCharSize(unsigned int codePoint);

} // namespace vemo
