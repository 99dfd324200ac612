/*
 * Holds text in a given character encoding as a byte buffer that the string borrows, adopts or
 * copies, alongside its byte length, character count and a cached per-character unit size. Every
 * constructor ends in Init or InitLatin1, which set these fields. The destructor frees the buffer
 * only when it is owned and releases the encoding only when it was reference-counted. A position
 * pairs a character index with a byte offset, and a none position resolves to the end of the
 * string. GetNext and GetPrevious step through code points, with inline fast paths before falling
 * back to the skipping decoders.
 */
#include "foundation/text/StringObject.h"

#include "foundation/text/ObjectError.h"
#include "foundation/text/KnownDecoders.h"
#include "foundation/text/CharCursor.h"
#include "foundation/text/Latin1CharEncoding.h"
#include "foundation/text/PinnedEncodings.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/Transcoding.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vemo {

// In Init, a byteLength of -1 is measured by the encoding up to its terminator, and a charCount of
// -1 is counted by the encoding.
CString::CString(const void* data, int byteLength, int charCount, bool terminated,
                 const P<ICharEncoding>& encoding, int mode)
    : m_data(nullptr), m_byteLength(0), m_terminated(false), m_ownsBuffer(false), m_charCount(0)
{
    Init(data, byteLength, charCount, terminated, *encoding, mode);
}

// A length of -1 both measures the text with strlen and marks it terminated; any other length is
// taken as given and marked unterminated.
CString::CString(const char* text, int length, int mode)
    : m_data(nullptr), m_byteLength(0), m_terminated(false), m_ownsBuffer(false), m_charCount(0)
{
    // A Latin-1 byte is one character: the length needs no encoding call.
    const int byteLength = length == -1 ? static_cast<int>(std::strlen(text)) : length;
    InitLatin1(text, byteLength, length == -1, mode);
}

CString::CString(const char* text, int length, bool terminated, int mode)
    : m_data(nullptr), m_byteLength(0), m_terminated(false), m_ownsBuffer(false), m_charCount(0)
{
    InitLatin1(text, length, terminated, mode);
}

// Init adopts the transcoded buffer first, and the Release afterwards keeps the TranscodedText
// from freeing it, so ownership passes to this string.
CString::CString(const IString& source, const P<ICharEncoding>& encoding)
    : m_data(nullptr), m_byteLength(0), m_terminated(false), m_ownsBuffer(false), m_charCount(0)
{
    TranscodedText text;
    Transcode(EncodedText::FromString(source), *encoding, text);
    Init(text.buffer.Get(), text.byteLength, text.charCount, true, *encoding, kStringAdopt);
    text.buffer.Release();
}

CString::CString(const CString& other)
    : CObject(other), m_data(nullptr), m_byteLength(0), m_terminated(false),
      m_ownsBuffer(false), m_charCount(0)
{
    // Copy mode appends an encoded terminator, so the copy is terminated even when the source was
    // not.
    Init(other.m_data, other.m_byteLength, other.m_charCount, true, *other.m_encoding, kStringCopy);
}

CString::~CString()
{
    // Borrowed buffers belong to the caller and are left alone.
    if (m_ownsBuffer)
        std::free(const_cast<unsigned char*>(m_data));
    // Pinned encodings never received an AddRef in Init, so they must not be released here.
    if (m_countsEncoding)
        m_encoding->Release();
}

void CString::Init(const void* data, int byteLength, int charCount, bool terminated,
                   ICharEncoding& encoding, int mode)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (byteLength == -1)
        byteLength = encoding.TerminatedByteLength(bytes);
    // Adopt and borrow keep the caller's pointer and its terminated flag; only adopt makes the
    // destructor free it.
    if (mode == kStringAdopt || mode == kStringBorrow) {
        m_data = bytes;
        m_ownsBuffer = mode == kStringAdopt;
        m_terminated = terminated;
    } else {
        // The extra room holds the encoded code point 0 written after the copied bytes, which is
        // why a copy is always terminated.
        const int size = byteLength + encoding.EncodedSize(0);
        CTextBuffer buffer(size);
        if (byteLength > 0)
            std::memcpy(buffer.Get(), bytes, static_cast<std::size_t>(byteLength));
        encoding.Encode(0, buffer.Get(), size, byteLength);
        m_data = buffer.Release();
        m_ownsBuffer = true;
        m_terminated = true;
    }
    m_byteLength = byteLength;
    m_encoding = &encoding;
    // This flag is recorded so the destructor pairs its Release with this AddRef.
    m_countsEncoding = !IsPinnedEncoding(&encoding);
    if (m_countsEncoding)
        encoding.AddRef();
    m_encodingId = encoding.GetId();
    m_charCount = charCount == -1 ? encoding.CountChars(m_data, byteLength, 0) : charCount;
    // GetNext relies on this value: when nonzero, character i starts at byte i times this size.
    m_plainUnitSize = PlainUnitSize(m_encodingId, m_byteLength, m_charCount);
}

void CString::InitLatin1(const char* text, int length, bool terminated, int mode)
{
    ICharEncoding& latin1 = *GetLatin1Encoding();
    // Only the copy path goes through Init, which allocates the buffer and writes the terminator.
    if (mode == kStringCopy) {
        Init(text, length, length, terminated, latin1, mode);
        return;
    }
    // The string of a literal or of a formatted text: the encoding is the
    // pinned singleton, held without a reference, and a byte is a
    // character, so nothing needs asking.
    m_data = reinterpret_cast<const unsigned char*>(text);
    m_ownsBuffer = mode == kStringAdopt;
    m_terminated = terminated;
    m_byteLength = length;
    m_encoding = &latin1;
    m_encodingId = kLatin1EncodingId;
    m_charCount = length;
    m_plainUnitSize = 1;
}

// A none position stands for the end: index m_charCount at byte m_byteLength.
StringPos CString::ResolveEnd(StringPos position) const
{
    return position.IsNone() ? StringPos{ m_charCount, m_byteLength } : position;
}

EncodedText CString::OwnText() const
{
    return EncodedText{ m_data, m_byteLength, m_encoding, m_charCount };
}

P<IString> CString::Self() const
{
    return P<IString>(const_cast<CString*>(this));
}

StringPos CString::GetPosition(int index) const
{
    // Index m_charCount is accepted and yields the end position.
    if (index < 0 || index > m_charCount)
        return kNonePosition;
    const int offset = m_encoding->OffsetOfChar(m_data, m_byteLength, index);
    return offset == -1 ? kNonePosition : StringPos{ index, offset };
}

StringPos CString::Advance(StringPos position, int count) const
{
    // A zero count returns the position as given, even a none position, without resolving it.
    if (count == 0)
        return position;
    position = ResolveEnd(position);
    // Stepping back rescans from the string's start by index; for example, {5,10} with count -2
    // becomes GetPosition(3).
    if (count < 0)
        return GetPosition(position.charIndex + count);
    // Example: with 4 characters and the position at index 3, a count of 2 exceeds the 1
    // remaining, so the result is none.
    if (count > m_charCount - position.charIndex)
        return kNonePosition;
    // The scan covers only the bytes after the position, so the returned offset is relative and is
    // added to byteOffset.
    const int offset = m_encoding->OffsetOfChar(m_data + position.byteOffset,
                                                m_byteLength - position.byteOffset, count);
    return offset == -1 ? kNonePosition : StringPos{ position.charIndex + count, position.byteOffset + offset };
}

bool CString::CanStepBackward() const
{
    return m_encoding->CanStepBackward();
}

int CString::DecodeSkippingInvalidAt(unsigned int& codePoint, int offset) const
{
    // The four known encodings use inlined walkers; any other encoding goes through a virtual
    // call.
    switch (m_encodingId) {
    case kUTF16EncodingId:
        return DecodeSkippingInvalidWith<Utf16Walker>(codePoint, m_data, m_byteLength, offset);
    case kUTF8EncodingId:
        return DecodeSkippingInvalidWith<Utf8Walker>(codePoint, m_data, m_byteLength, offset);
    case kLatin1EncodingId:
        return DecodeSkippingInvalidWith<Latin1Walker>(codePoint, m_data, m_byteLength, offset);
    case kUTF32EncodingId:
        return DecodeSkippingInvalidWith<Utf32Walker>(codePoint, m_data, m_byteLength, offset);
    default:
        return m_encoding->DecodeSkippingInvalid(codePoint, m_data, m_byteLength, offset);
    }
}

namespace {

// A caller stepping with GetNext or GetPrevious hands the same position back
// at once. The position moves as one 8-byte store and is read as one 8-byte
// load, so the read is forwarded from the pending store; two 4-byte stores
// read back as one 8-byte value would stall until both stores had retired.
static_assert(sizeof(StringPos) == 8, "a position is two 32-bit fields");

inline StringPos ReadPosition(const StringPos& position)
{
    std::uint64_t packed;
    std::memcpy(&packed, &position, sizeof(packed));
    StringPos value;
    std::memcpy(&value, &packed, sizeof(value));
    return value;
}

inline void WritePosition(StringPos& position, int charIndex, int byteOffset)
{
    const StringPos value{ charIndex, byteOffset };
    std::uint64_t packed;
    std::memcpy(&packed, &value, sizeof(packed));
    std::memcpy(&position, &packed, sizeof(packed));
}

} // namespace

unsigned int CString::GetNext(StringPos& position) const
{
    // The common cases return without a call or a stack frame: a UTF-16
    // code point that decodes at the position's offset, and the unit at
    // index i * unit size of any other plain string. Everything else (ends,
    // invalid units to skip, positions that disagree with their index) is
    // decoded by GetNextSkipping.
    const StringPos at = ReadPosition(position);
    // Casting to unsigned makes a negative index fail the same bound check as one at or past the
    // end.
    const unsigned int index = static_cast<unsigned int>(at.charIndex);
    const int offset = at.byteOffset;
    if (index < static_cast<unsigned int>(m_charCount)) {
        if (m_encodingId == kUTF16EncodingId) {
            unsigned int codePoint = 0;
            // A negative offset is sent straight to GetNextSkipping.
            const int next = offset < 0 ? -1 : Utf16Decode(codePoint, m_data, m_byteLength, offset);
            if (next != -1) {
                WritePosition(position, at.charIndex + 1, next);
                return codePoint;
            }
        } else if (m_plainUnitSize != 0 && offset == static_cast<int>(index) * m_plainUnitSize) {
            WritePosition(position, at.charIndex + 1, offset + m_plainUnitSize);
            // A unit size of 1 reads the byte directly; any other size reads a 32-bit unit.
            return m_plainUnitSize == 1 ? m_data[offset] : UnitAt<std::uint32_t>(m_data + offset, 0);
        }
    }
    return GetNextSkipping(position);
}

unsigned int CString::GetNextSkipping(StringPos& position) const
{
    const StringPos at = ResolveEnd(position);
    // At or past the end, 0 is returned and the position is left unchanged.
    if (at.charIndex < 0 || at.charIndex >= m_charCount)
        return 0;
    unsigned int codePoint = 0;
    const int next = DecodeSkippingInvalidAt(codePoint, at.byteOffset);
    if (next == -1)
        return 0;
    WritePosition(position, at.charIndex + 1, next);
    return codePoint;
}

unsigned int CString::GetPrevious(StringPos& position) const
{
    const StringPos at = ResolveEnd(ReadPosition(position));
    // At the start there is nothing to step back over, so 0 is returned before the encoding is
    // even checked.
    if (at.charIndex <= 0)
        return 0;
    // Throws for encodings that cannot decode backward, rather than rescanning from the start.
    if (!m_encoding->CanStepBackward())
        throw CMethodNotImplementedError(String(""), const_cast<CString*>(this), nullptr);
    unsigned int codePoint = 0;
    // Decodes the code point that ends at byteOffset and returns the byte where it starts.
    const int start = m_encoding->DecodePreviousSkippingInvalid(codePoint, m_data, m_byteLength, at.byteOffset);
    if (start == -1)
        return 0;
    WritePosition(position, at.charIndex - 1, start);
    return codePoint;
}

unsigned int CString::GetCharAt(int index) const
{
    // Unlike GetChar, this has no range check. An out-of-range index yields a none position, which
    // GetCharAt resolves to the end before decoding.
    return GetCharAt(GetPosition(index));
}

unsigned int CString::GetCharAt(StringPos position) const
{
    position = ResolveEnd(position);
    // A none position has already been resolved to the end, so only other negative offsets stop
    // here.
    if (position.byteOffset < 0)
        return 0;
    // Skipping, like GetNext: a position may lie on invalid bytes before its code point.
    unsigned int codePoint = 0;
    const int next = DecodeSkippingInvalidAt(codePoint, position.byteOffset);
    return next == -1 ? 0 : codePoint;
}

unsigned int CString::GetChar(int index) const
{
    // Index m_charCount is rejected here, although GetPosition accepts it.
    if (index < 0 || index >= m_charCount)
        return 0;
    return GetCharAt(GetPosition(index));
}

unsigned int CString::GetChar(StringPos position) const
{
    position = ResolveEnd(position);
    // A none position resolves to index m_charCount and therefore returns 0.
    if (position.charIndex < 0 || position.charIndex >= m_charCount)
        return 0;
    return GetCharAt(position);
}

// A CString always holds text, even when it is empty.
bool CString::IsNull() const
{
    return false;
}

unsigned int CString::GetEncodingId() const
{
    return m_encodingId;
}

bool CString::HasEncoding(unsigned int id) const
{
    return m_encodingId == id;
}

P<ICharEncoding> CString::GetEncoding() const
{
    return P<ICharEncoding>(m_encoding);
}

int CString::GetLength() const
{
    return m_charCount;
}

bool CString::IsEmpty() const
{
    return m_charCount == 0;
}

bool CString::IsNullTerminated() const
{
    return m_terminated;
}

// Borrowed data belongs to the caller, and it is terminated only when IsNullTerminated says so.
const unsigned char* CString::GetData() const
{
    return m_data;
}

int CString::GetByteLength() const
{
    return m_byteLength;
}

} // namespace vemo
