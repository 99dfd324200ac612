// Builds language-pack files of the LANGPACK family byte by byte, for tests
// that need good, odd and broken packs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// A little-endian 32-bit number as 4 bytes.
std::string PackU32(uint32_t value);
// A length-prefixed string field holding exactly these bytes.
std::string PackField(const std::string& bytes);

class PackFileBuilder
{
public:
    // "LANGPACK" files get no version fields (and so entry version 0); the
    // others always do. Entries are written as records when the entry
    // version, taken as signed, is 1 or more.
    explicit PackFileBuilder(const std::string& magic, uint32_t version = 0, uint32_t entryVersion = 0);

    // The text as a pack stores it: UTF-16LE for "LANGPU16", else the ANSI
    // code page; NUL-terminated.
    std::string Encode(const std::wstring& text) const;

    // The four header strings; an empty text is written with length 0.
    PackFileBuilder& Header(const std::wstring& appIdFirst, const std::wstring& appIdSecond,
                            const std::wstring& nativeName, const std::wstring& comment);
    // Bytes inside the header after the four strings.
    PackFileBuilder& HeaderExtra(const std::string& bytes);
    // Changes the stored header length by delta against the true one.
    PackFileBuilder& HeaderLengthDelta(int delta);

    PackFileBuilder& Entry(const std::wstring& key, const std::wstring& text, uint32_t flags = 1,
                           const std::string& extra = "");
    // An entry whose key and text bytes are written as given.
    PackFileBuilder& RawEntry(const std::string& keyBytes, const std::string& textBytes, uint32_t flags = 1,
                              const std::string& extra = "");
    // Overrides the stored entry count.
    PackFileBuilder& Count(uint32_t count);

    std::string Bytes() const;
    // Offset of an entry's first byte within Bytes().
    size_t EntryOffset(size_t index) const;
    // Writes Bytes() to the file; false on failure.
    bool WriteTo(const std::wstring& path) const;

private:
    std::string HeaderBytes() const;
    std::string Prefix() const;

    std::string m_magic;
    uint32_t m_version;
    uint32_t m_entryVersion;
    std::vector<std::string> m_headerFields;
    std::string m_headerExtra;
    int m_headerLengthDelta = 0;
    std::vector<std::string> m_entries;
    bool m_countSet = false;
    uint32_t m_count = 0;
};

} // namespace testing_support
