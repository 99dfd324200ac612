// The buffer of a text being assembled keeps every byte in order when the
// text outgrows the room inside the object, one byte or one run at a time.
#include "foundation/text/InlineTextBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo_test {

using namespace vemo;

namespace {

std::string TextOf(const CInlineTextBuffer& buffer)
{
    return std::string(buffer.Data(), buffer.Length());
}

} // namespace

TEST(InlineTextBufferTest, KeepsEveryByteAcrossTheInlineCapacity)
{
    constexpr std::size_t kCapacity = CInlineTextBuffer::kInlineCapacity;
    for (std::size_t length : { std::size_t{ 0 }, std::size_t{ 1 }, kCapacity - 1, kCapacity, kCapacity + 1,
                                3 * kCapacity + 5 }) {
        SCOPED_TRACE(length);
        CInlineTextBuffer byBytes;
        std::string expected;
        for (std::size_t i = 0; i < length; ++i) {
            const char byte = static_cast<char>('a' + i % 26);
            byBytes.Append(byte);
            expected.push_back(byte);
        }
        EXPECT_EQ(TextOf(byBytes), expected);

        // Runs and repeated bytes that straddle the capacity.
        CInlineTextBuffer byRuns;
        byRuns.Append(expected.data(), expected.size());
        byRuns.AppendRepeated('-', kCapacity / 2);
        byRuns.Append("xyz", 3);
        byRuns.Append(nullptr, 0);
        byRuns.AppendRepeated('+', 0);
        EXPECT_EQ(TextOf(byRuns), expected + std::string(kCapacity / 2, '-') + "xyz");
    }
}

} // namespace vemo_test
