/*
 * Gives file URIs for names in the fixture's temporary folder, and repeatable pseudo-random bytes
 * for test files.
 */
#include "tests/foundation/streams/win32/DiskStreamTestSupport.h"

#include "foundation/system/SystemInterface.h"
#include "foundation/win32/WideText.h"

namespace vemo_test {

vemo::P<vemo::IURI> DiskStreamTest::URIOf(const wchar_t* name) const
{
    return vemo::GetPathURI(vemo::win32::FromWideText(PathOf(name)));
}

std::string PatternBytes(std::size_t count, std::uint32_t seed)
{
    std::string bytes(count, '\0');
    std::uint32_t state = seed;
    for (char& byte : bytes) {
        // Each byte is the top eight bits of the state after one multiply-add step modulo 2^32, so
        // the same seed always gives the same bytes.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

} // namespace vemo_test
