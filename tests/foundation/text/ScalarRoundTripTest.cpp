// Every Unicode scalar value through UTF-8, UTF-16 and UTF-32, checked against
// the system's own UTF-8 conversion.
#include "foundation/text/UTF16CharEncoding.h"
#include "foundation/text/UTF32CharEncoding.h"
#include "foundation/text/UTF8CharEncoding.h"
#include "foundation/win32/WinApi.h"
#include "tests/foundation/text/EncodingTestSupport.h"

#include <gtest/gtest.h>

namespace vemo_test {

using namespace vemo;

namespace {

// Every code point from U+0000 to U+10FFFF except the surrogate block D800 to DFFF: 1,114,112 -
// 2,048 = 1,112,064 values.
CodePoints AllScalarValues()
{
    CodePoints values;
    for (unsigned int codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        if (codePoint < 0xD800 || codePoint > 0xDFFF)
            values.push_back(codePoint);
    }
    return values;
}

Bytes SystemUtf16ToUtf8(const Bytes& utf16)
{
    // The bytes hold UTF-16 units two at a time, and wchar_t is a 16-bit unit on Windows, so half
    // the byte count is the unit count.
    const wchar_t* wide = reinterpret_cast<const wchar_t*>(utf16.data());
    const int units = static_cast<int>(utf16.size() / 2);
    // The first call with no buffer returns the size needed in bytes; the second call fills a
    // buffer of that size.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, units, nullptr, 0, nullptr, nullptr);
    Bytes utf8(static_cast<std::size_t>(size));
    WideCharToMultiByte(CP_UTF8, 0, wide, units, reinterpret_cast<char*>(utf8.data()), size, nullptr, nullptr);
    return utf8;
}

Bytes SystemUtf8ToUtf16(const Bytes& utf8)
{
    const char* narrow = reinterpret_cast<const char*>(utf8.data());
    const int length = static_cast<int>(utf8.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, narrow, length, nullptr, 0);
    // Two bytes for each UTF-16 unit that the sizing call reported.
    Bytes utf16(static_cast<std::size_t>(units) * 2);
    MultiByteToWideChar(CP_UTF8, 0, narrow, length, reinterpret_cast<wchar_t*>(utf16.data()), units);
    return utf16;
}

} // namespace

TEST(ScalarRoundTripTest, EveryScalarValueRoundTripsAndAgreesWithTheSystem)
{
    const CodePoints values = AllScalarValues();
    const Bytes utf8 = EncodeAll(*GetUTF8Encoding(), values);
    const Bytes utf16 = EncodeAll(*GetUTF16Encoding(), values);
    const Bytes utf32 = EncodeAll(*GetUTF32Encoding(), values);

    // Encoding and then decoding forward must give back every value in order. Decoding backward
    // must give them reversed. UTF-32 is decoded forward only.
    EXPECT_TRUE(DecodeAllForward(*GetUTF8Encoding(), utf8) == values);
    EXPECT_TRUE(DecodeAllForward(*GetUTF16Encoding(), utf16) == values);
    EXPECT_TRUE(DecodeAllForward(*GetUTF32Encoding(), utf32) == values);
    EXPECT_TRUE(DecodeAllBackward(*GetUTF8Encoding(), utf8) == CodePoints(values.rbegin(), values.rend()));
    EXPECT_TRUE(DecodeAllBackward(*GetUTF16Encoding(), utf16) == CodePoints(values.rbegin(), values.rend()));

    // The system's conversion must give byte for byte what the program's encoders wrote, in both
    // directions.
    EXPECT_TRUE(SystemUtf16ToUtf8(utf16) == utf8);
    EXPECT_TRUE(SystemUtf8ToUtf16(utf8) == utf16);
}

} // namespace vemo_test
