// A temporary folder for the disk-stream tests, with the URIs of its files
// and plain Win32 access to them.
#pragma once

#include "foundation/uri/URI.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vemo_test {

class DiskStreamTest : public testing::Test
{
protected:
    // The file's "file" URI.
    vemo::P<vemo::IURI> URIOf(const wchar_t* name) const;
    std::wstring PathOf(const wchar_t* name) const { return m_folder / name; }

    testing_support::TempFolder m_folder;
};

// count bytes of a fixed pseudo-random sequence that starts from the seed.
std::string PatternBytes(std::size_t count, std::uint32_t seed);

} // namespace vemo_test
