// How a string's bytes turn into code points and back. Every string holds one
// encoding object; the string operations never look at bytes themselves.
//
// All operations work on a caller's buffer: data is the first byte of the
// text, size the number of valid bytes, index a byte offset into the text.
// An offset result of -1 means no such position, or an invalid or incomplete
// character; a code point output then has no meaning.
#pragma once

#include "foundation/core/Base.h"

namespace vemo {

// Encoding ids: four ASCII letters in little-endian memory order.
constexpr unsigned int kUTF16EncodingId = 0x36314655;   // "UF16"
constexpr unsigned int kUTF32EncodingId = 0x32334655;   // "UF32"
constexpr unsigned int kUTF8EncodingId = 0x38465455;    // "UTF8"
constexpr unsigned int kLatin1EncodingId = 0x3154414C;  // "LAT1"
constexpr unsigned int kCodePageEncodingId = 0x47504443; // "CDPG"

// Bytes of one code unit of the encoding with the id: every character is a
// whole number of units, so bytes after the last whole unit of a text belong
// to no character.
inline int CodeUnitSize(unsigned int encodingId)
{
    if (encodingId == kUTF32EncodingId)
        return 4;
    return encodingId == kUTF16EncodingId ? 2 : 1;
}

class ICharEncoding : public virtual IBase
{
public:
    virtual unsigned int GetId() = 0;
    virtual const char* GetName() = 0;
    // The most bytes one character can take.
    virtual int MaxBytesPerChar() = 0;
    // Writes the code point at index; the index after the written bytes, or
    // the unchanged index when it cannot be written or there is no room.
    virtual int Encode(unsigned int codePoint, unsigned char* buffer, int size, int index) = 0;
    // Bytes the code point needs; 0 when this encoding cannot hold it.
    virtual int EncodedSize(unsigned int codePoint) = 0;
    // Bytes of the character that starts at index; -1 when invalid or incomplete.
    virtual int CharSizeAt(const unsigned char* data, int size, int index) = 0;
    // Characters from index to size; invalid bytes are not counted.
    virtual int CountChars(const unsigned char* data, int size, int index) = 0;
    // Byte length of a terminated text, the terminator excluded.
    virtual int TerminatedByteLength(const unsigned char* data) = 0;
    // The offset just after the first n characters (0 for n = 0); -1 when the
    // text has fewer.
    virtual int OffsetOfChar(const unsigned char* data, int size, int n) = 0;
    // The first offset at or after index where a valid character starts.
    virtual int NextValidStart(const unsigned char* data, int size, int index) = 0;
    // The offset after the character at index.
    virtual int Decode(unsigned int& codePoint, const unsigned char* data, int size, int index) = 0;
    // Like Decode, but skips invalid bytes until a character decodes.
    virtual int DecodeSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size, int index) = 0;
    // Whether the four backward operations below are supported.
    virtual bool CanStepBackward() = 0;
    // The start of the nearest valid character before index.
    virtual int PreviousStart(const unsigned char* data, int size, int index) = 0;
    // The start of the character that ends exactly at index.
    virtual int DecodePrevious(unsigned int& codePoint, const unsigned char* data, int size, int index) = 0;
    // The start of the nearest character before index that decodes.
    virtual int DecodePreviousSkippingInvalid(unsigned int& codePoint, const unsigned char* data, int size,
                                              int index) = 0;
    // Decodes up to maxCount characters forward, skipping invalid bytes; the
    // offset after the last one decoded. Positions (when given) receive the
    // offset at which each decoding step began.
    virtual int DecodeForward(unsigned int* codePoints, int maxCount, int& count, const unsigned char* data,
                              int size, int index, int* positions) = 0;
    // Decodes up to maxCount characters backward from index; the start of the
    // last one decoded. Positions (when given) receive each character's start.
    virtual int DecodeBackward(unsigned int* codePoints, int maxCount, int& count, const unsigned char* data,
                               int size, int index, int* positions) = 0;
};

} // namespace vemo
