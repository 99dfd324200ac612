#include "shell/UrlEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EncodingCase
{
    const char* input;
    const char* expected;
};

TEST(UrlEncodeBytesTest, CopiesUnreservedBytesAndPercentEncodesTheRest)
{
    const EncodingCase cases[] = {
        { "de-at", "de-at" },
        { "", "" },
        { "AZaz09-._", "AZaz09-._" },
        { "de at", "de%20at" },
        { "line\nfeed", "line%0afeed" },
        { "\x01", "%01" },
        { "\xc3\xa4", "%c3%a4" }, // the UTF-8 bytes of a-umlaut
        { "\xff", "%ff" },
        { "a=b&c/d?e+f~%", "a%3db%26c%2fd%3fe%2bf%7e%25" },
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.input);
        const int size = UrlEncodeBytes(c.input, nullptr);
        EXPECT_EQ(size, static_cast<int>(std::string(c.expected).size()) + 1);

        std::string output(static_cast<size_t>(size) + 4, '#');
        EXPECT_EQ(UrlEncodeBytes(c.input, &output[0]), size);
        EXPECT_STREQ(output.c_str(), c.expected);
        // Nothing is written past the terminator.
        EXPECT_EQ(output.substr(static_cast<size_t>(size)), "####");
    }
}

TEST(UrlEncodeBytesTest, NullInputEncodesAsTheEmptyString)
{
    char output[1] = { 'x' };
    EXPECT_EQ(UrlEncodeBytes(nullptr, nullptr), 1);
    EXPECT_EQ(UrlEncodeBytes(nullptr, output), 1);
    EXPECT_EQ(output[0], '\0');
}

} // namespace
