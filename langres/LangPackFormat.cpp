#include "langres/LangPackFormat.h"

#include "foundation/win32/WinApi.h"

#include <climits>
#include <cstring>
#include <string>

namespace {

// A read position in a byte range that refuses every read reaching past the
// range's end.
class CByteCursor
{
public:
    CByteCursor(const unsigned char* begin, const unsigned char* end) : m_pos(begin), m_end(end) {}

    size_t Remaining() const { return static_cast<size_t>(m_end - m_pos); }
    const unsigned char* Position() const { return m_pos; }

    bool ReadU32(uint32_t& value)
    {
        if (Remaining() < 4)
            return false;
        value = static_cast<uint32_t>(m_pos[0]) | static_cast<uint32_t>(m_pos[1]) << 8 |
                static_cast<uint32_t>(m_pos[2]) << 16 | static_cast<uint32_t>(m_pos[3]) << 24;
        m_pos += 4;
        return true;
    }

    // A length-prefixed string: its bytes stay where they are.
    bool ReadString(const unsigned char*& bytes, size_t& length)
    {
        uint32_t stored = 0;
        if (!ReadU32(stored) || stored > Remaining())
            return false;
        bytes = m_pos;
        length = stored;
        m_pos += stored;
        return true;
    }

    bool SkipString()
    {
        const unsigned char* bytes = nullptr;
        size_t length = 0;
        return ReadString(bytes, length);
    }

    // Splits off the next count bytes as a cursor of their own.
    bool TakeRange(uint32_t count, CByteCursor& range)
    {
        if (count > Remaining())
            return false;
        range = CByteCursor(m_pos, m_pos + count);
        m_pos += count;
        return true;
    }

private:
    const unsigned char* m_pos;
    const unsigned char* m_end;
};

CString DecodeUtf16(const unsigned char* bytes, size_t length)
{
    const size_t units = length / 2;
    if (units == 0 || bytes[2 * units - 2] != 0 || bytes[2 * units - 1] != 0)
        return CString();
    std::wstring text;
    for (size_t i = 0; i + 1 < units; ++i) {
        const wchar_t unit = static_cast<wchar_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        if (unit == L'\0')
            break;
        text += unit;
    }
    return CString(text);
}

CString DecodeAnsi(const unsigned char* bytes, size_t length)
{
    if (length == 0 || bytes[length - 1] != 0)
        return CString();
    const char* narrow = reinterpret_cast<const char*>(bytes);
    const size_t terminated = strnlen(narrow, length);
    // The conversion counts in int; no real text comes near that size.
    if (terminated == 0 || terminated > static_cast<size_t>(INT_MAX))
        return CString();
    const int narrowLength = static_cast<int>(terminated);
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, narrow, narrowLength, nullptr, 0);
    if (wideLength <= 0)
        return CString();
    std::wstring text(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_ACP, 0, narrow, narrowLength, &text[0], wideLength);
    return CString(text);
}

// Reads key, text and the two unused strings of one entry.
bool ReadEntryStrings(CByteCursor& cursor, bool unicode, CString& key, CString& text)
{
    const unsigned char* keyBytes = nullptr;
    const unsigned char* textBytes = nullptr;
    size_t keyLength = 0, textLength = 0;
    if (!cursor.ReadString(keyBytes, keyLength) || !cursor.ReadString(textBytes, textLength) ||
        !cursor.SkipString() || !cursor.SkipString())
        return false;
    key = DecodePackText(keyBytes, keyLength, unicode);
    text = DecodePackText(textBytes, textLength, unicode);
    return true;
}

// An entry of entry version 1 or more: a record whose length lets later
// versions add fields after the flags.
bool ReadRecordEntry(CByteCursor& cursor, bool unicode, const PackEntrySink& store)
{
    uint32_t recordLength = 0;
    CByteCursor record(nullptr, nullptr);
    if (!cursor.ReadU32(recordLength) || !cursor.TakeRange(recordLength, record))
        return false;
    CString key, text;
    uint32_t flags = 0;
    if (!ReadEntryStrings(record, unicode, key, text) || !record.ReadU32(flags))
        return false;
    if (flags & 1)
        store(key, text);
    return true;
}

bool ReadPlainEntry(CByteCursor& cursor, bool unicode, const PackEntrySink& store)
{
    CString key, text;
    if (!ReadEntryStrings(cursor, unicode, key, text))
        return false;
    store(key, text);
    return true;
}

} // namespace

CString DecodePackText(const unsigned char* bytes, size_t length, bool unicode)
{
    return unicode ? DecodeUtf16(bytes, length) : DecodeAnsi(bytes, length);
}

bool ParsePackEntries(const unsigned char* data, size_t size, uint32_t entryVersion, bool unicode,
                      const PackEntrySink& store)
{
    CByteCursor cursor(data, data + size);
    uint32_t count = 0;
    if (!cursor.ReadU32(count))
        return false;
    const bool withRecords = static_cast<int32_t>(entryVersion) >= 1;
    // Every entry takes at least four bytes, so a false count runs out of data
    // long before it runs out of numbers.
    for (uint32_t i = 0; i < count; ++i) {
        const bool read = withRecords ? ReadRecordEntry(cursor, unicode, store) : ReadPlainEntry(cursor, unicode, store);
        if (!read)
            return false;
    }
    return true;
}
