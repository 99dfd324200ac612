/*
 * Helpers that turn IString objects into plain code-point vectors, bytes and std::wstring, and
 * build strings from code points in each test encoding. StringIn encodes code points with
 * EncodeAll and copies the bytes into a new string. HoldsAll decides whether an encoding can
 * represent a text, and InEveryEncoding uses it to make one labelled string for each encoding in
 * AllEncodings that can.
 */
#include "tests/foundation/text/StringTestSupport.h"

#include "foundation/text/CPCharEncoding.h"
#include "foundation/text/Latin1CharEncoding.h"
#include "foundation/text/StringObject.h"
#include "foundation/text/UTF16CharEncoding.h"
#include "foundation/text/UTF32CharEncoding.h"
#include "foundation/text/UTF8CharEncoding.h"

namespace vemo_test {

using namespace vemo;

CodePoints CharsOf(const IString& string)
{
    CodePoints result;
    StringPos position = kStartPosition;
    while (position.charIndex < string.GetLength()) {
        const StringPos before = position;
        result.push_back(string.GetNext(position));
        // Stopping when GetNext leaves the position unchanged keeps a string that cannot advance
        // from looping forever.
        if (position == before)
            break;
    }
    return result;
}

CodePoints CharsBackwardOf(const IString& string)
{
    CodePoints result;
    // Reading starts from the none position, and ends when GetPrevious no longer moves it.
    StringPos position = kNonePosition;
    for (;;) {
        const StringPos before = position;
        const unsigned int codePoint = string.GetPrevious(position);
        if (position == before)
            return result;
        result.push_back(codePoint);
    }
}

Bytes BytesOf(const IString& string)
{
    return Bytes(string.GetData(), string.GetData() + string.GetByteLength());
}

std::wstring WideOf(const String& string)
{
    String wide = ToWCharString(string);
    // The byte length is halved because each wide unit is 2 bytes.
    return std::wstring(reinterpret_cast<const wchar_t*>(wide->GetData()),
                        static_cast<std::size_t>(wide->GetByteLength() / 2));
}

std::wstring WideText(const CodePoints& codePoints)
{
    std::wstring text;
    for (unsigned int c : codePoints) {
        if (c >= 0x10000) {
            // Code points above the Basic Multilingual Plane become surrogate pairs; 0x1F600 gives
            // 0xD83D and then 0xDE00.
            text.push_back(static_cast<wchar_t>(0xD800 | ((c - 0x10000) >> 10)));
            text.push_back(static_cast<wchar_t>(0xDC00 | (c & 0x3FF)));
        } else {
            text.push_back(static_cast<wchar_t>(c));
        }
    }
    return text;
}

std::string Latin1Text(const CodePoints& codePoints)
{
    std::string text;
    // Only the low byte is kept, so code points above 0xFF do not survive.
    for (unsigned int c : codePoints)
        text.push_back(static_cast<char>(c));
    return text;
}

String StringIn(const P<ICharEncoding>& encoding, const CodePoints& codePoints)
{
    const Bytes bytes = EncodeAll(*encoding, codePoints);
    // kStringCopy makes the string own a copy, since `bytes` is destroyed on return.
    return String(NewObject<CString>(bytes.data(), static_cast<int>(bytes.size()), -1, false, encoding,
                                     kStringCopy));
}

std::vector<P<ICharEncoding>> AllEncodings()
{
    return { GetUTF16Encoding(), GetUTF8Encoding(), GetUTF32Encoding(), GetLatin1Encoding(),
             CCPCharEncoding::GetInstance() };
}

bool HoldsAll(ICharEncoding& encoding, const CodePoints& codePoints)
{
    const bool latin1 = encoding.GetId() == kLatin1EncodingId;
    for (unsigned int c : codePoints) {
        // An encoded size of 0 means the encoding cannot hold that code point; Latin-1 is also
        // rejected above 0xFF by its id.
        if (encoding.EncodedSize(c) == 0 || (latin1 && c > 0xFF))
            return false;
    }
    return true;
}

std::vector<EncodedString> InEveryEncoding(const CodePoints& codePoints)
{
    std::vector<EncodedString> strings;
    for (const P<ICharEncoding>& encoding : AllEncodings()) {
        if (HoldsAll(*encoding, codePoints))
            strings.push_back(EncodedString{ encoding->GetName(), StringIn(encoding, codePoints) });
    }
    return strings;
}

} // namespace vemo_test
