/*
 * Builds pack-file bytes for tests. The layout is a magic, then a version and an entry version for
 * formats other than LANGPACK, a length-prefixed header of four text fields plus optional extra
 * bytes, an entry count and finally the entries. Setters return the builder so calls can chain.
 * Bytes() assembles everything afresh on each call, so header and count setters may come in any
 * order. Count and HeaderLengthDelta let the stored count and header length differ from the real
 * ones.
 */
#include "tests/support/PackFileBuilder.h"

#include "foundation/win32/WinApi.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// Little-endian: 0x01020304 gives the bytes 04 03 02 01.
std::string PackU32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A field is its byte length followed by the bytes; "ab" gives 02 00 00 00 61 62.
std::string PackField(const std::string& bytes)
{
    return PackU32(static_cast<uint32_t>(bytes.size())) + bytes;
}

PackFileBuilder::PackFileBuilder(const std::string& magic, uint32_t version, uint32_t entryVersion)
    : m_magic(magic), m_version(version), m_entryVersion(entryVersion), m_headerFields(4)
{
}

// Under LANGPU16, text is written as UTF-16LE with a two-byte terminator (L"A" gives 41 00 00 00);
// any other magic gets the ANSI code page with one null byte.
std::string PackFileBuilder::Encode(const std::wstring& text) const
{
    std::string bytes;
    if (m_magic == "LANGPU16") {
        for (wchar_t unit : text) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>((unit >> 8) & 0xFF);
        }
        return bytes + std::string(2, '\0');
    }
    if (!text.empty()) {
        const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                             nullptr, nullptr);
        bytes.resize(static_cast<size_t>(size));
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], size, nullptr,
                            nullptr);
    }
    return bytes + '\0';
}

PackFileBuilder& PackFileBuilder::Header(const std::wstring& appIdFirst, const std::wstring& appIdSecond,
                                         const std::wstring& nativeName, const std::wstring& comment)
{
    const std::wstring texts[] = { appIdFirst, appIdSecond, nativeName, comment };
    for (size_t i = 0; i < 4; ++i)
        m_headerFields[i] = texts[i].empty() ? std::string() : Encode(texts[i]);
    return *this;
}

PackFileBuilder& PackFileBuilder::HeaderExtra(const std::string& bytes)
{
    m_headerExtra = bytes;
    return *this;
}

PackFileBuilder& PackFileBuilder::HeaderLengthDelta(int delta)
{
    m_headerLengthDelta = delta;
    return *this;
}

PackFileBuilder& PackFileBuilder::Entry(const std::wstring& key, const std::wstring& text, uint32_t flags,
                                        const std::string& extra)
{
    return RawEntry(Encode(key), Encode(text), flags, extra);
}

PackFileBuilder& PackFileBuilder::RawEntry(const std::string& keyBytes, const std::string& textBytes,
                                           uint32_t flags, const std::string& extra)
{
    // The key and text fields are followed by two empty fields. The cast makes an entry version of
    // 0x80000000 or above count as negative, which gives the older layout with no length, flags or
    // extra.
    std::string strings = PackField(keyBytes) + PackField(textBytes) + PackField("") + PackField("");
    if (m_magic != "LANGPACK" && static_cast<int32_t>(m_entryVersion) >= 1) {
        const std::string rest = strings + PackU32(flags) + extra;
        m_entries.push_back(PackU32(static_cast<uint32_t>(rest.size())) + rest);
    } else {
        m_entries.push_back(strings);
    }
    return *this;
}

PackFileBuilder& PackFileBuilder::Count(uint32_t count)
{
    m_countSet = true;
    m_count = count;
    return *this;
}

std::string PackFileBuilder::HeaderBytes() const
{
    std::string header;
    for (const std::string& field : m_headerFields)
        header += PackField(field);
    return header + m_headerExtra;
}

std::string PackFileBuilder::Prefix() const
{
    std::string bytes = m_magic;
    if (m_magic != "LANGPACK")
        bytes += PackU32(m_version) + PackU32(m_entryVersion);
    const std::string header = HeaderBytes();
    // The delta is added in 64 bits and then cut to 32; a delta of -1 on an empty header stores
    // 0xFFFFFFFF.
    bytes += PackU32(static_cast<uint32_t>(static_cast<int64_t>(header.size()) + m_headerLengthDelta));
    bytes += header;
    // The count from Count() is used as set, even when it does not match the number of entries
    // added.
    bytes += PackU32(m_countSet ? m_count : static_cast<uint32_t>(m_entries.size()));
    return bytes;
}

std::string PackFileBuilder::Bytes() const
{
    std::string bytes = Prefix();
    for (const std::string& entry : m_entries)
        bytes += entry;
    return bytes;
}

size_t PackFileBuilder::EntryOffset(size_t index) const
{
    // Rebuilds the prefix on every call; index may be at most the number of entries, and that
    // value gives the end of the file.
    size_t offset = Prefix().size();
    for (size_t i = 0; i < index; ++i)
        offset += m_entries[i].size();
    return offset;
}

bool PackFileBuilder::WriteTo(const std::wstring& path) const
{
    return WriteFileBytes(path, Bytes());
}

} // namespace testing_support
