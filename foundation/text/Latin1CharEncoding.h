// Latin-1: one byte per code point, the encoding of char texts. It never
// refuses a code point: those above 255 are written as "?".
#pragma once

#include "foundation/text/CharEncodingBase.h"

namespace vemo {

// Overrides each CCharEncodingBase query with fixed one-byte answers.
class CLatin1CharEncoding : public CCharEncodingBase
{
public:
    static P<CLatin1CharEncoding> Create();
    // Create wraps this constructor in NewObject; the shared pinned instance is the one from
    // GetLatin1Encoding.
    CLatin1CharEncoding() : CCharEncodingBase(1) {}

    unsigned int GetId() override;
    const char* GetName() override;
    // MaxBytesPerChar and EncodedSize are 1 for every code point, including those written as '?'.
    int MaxBytesPerChar() override;
    // Writes at index only when index is in [0, size) and returns index + 1; otherwise it returns
    // index unchanged.
    int Encode(unsigned int codePoint, unsigned char* buffer, int size, int index) override;
    int EncodedSize(unsigned int codePoint) override;
    int CharSizeAt(const unsigned char* data, int size, int index) override;
    int CountChars(const unsigned char* data, int size, int index) override;
    int TerminatedByteLength(const unsigned char* data) override;
    int OffsetOfChar(const unsigned char* data, int size, int n) override;
    int NextValidStart(const unsigned char* data, int size, int index) override;
    int Decode(unsigned int& codePoint, const unsigned char* data, int size, int index) override;
    int DecodeSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size, int index) override;
    // Always true, because each byte starts a character and PreviousStart is just index - 1.
    bool CanStepBackward() override;
    int PreviousStart(const unsigned char* data, int size, int index) override;
    int DecodePrevious(unsigned int& codePoint, const unsigned char* data, int size, int index) override;
    int DecodePreviousSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size,
                                      int index) override;
    // Both bulk decoders delegate to the shared templates with Latin1Walker as the stepper.
    int DecodeForward(unsigned int* codePoints, int maxCount, int& count, const unsigned char* data, int size,
                      int index, int* positions) override;
    int DecodeBackward(unsigned int* codePoints, int maxCount, int& count, const unsigned char* data, int size,
                       int index, int* positions) override;
};

// The process-wide Latin-1 encoding, kept to the end of the process.
P<CLatin1CharEncoding>& GetLatin1Encoding();

} // namespace vemo
