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

size_t DecodeUtf16Into(const unsigned char* bytes, size_t length, wchar_t* out)
{
    const size_t units = length / 2;
    size_t written = 0;
    if (units > 0 && bytes[2 * units - 2] == 0 && bytes[2 * units - 1] == 0) {
        for (; written + 1 < units; ++written) {
            const wchar_t unit = static_cast<wchar_t>(bytes[2 * written] | bytes[2 * written + 1] << 8);
            if (unit == L'\0')
                break;
            out[written] = unit;
        }
    }
    out[written] = L'\0';
    return written + 1;
}

size_t DecodeAnsiInto(const unsigned char* bytes, size_t length, wchar_t* out)
{
    out[0] = L'\0';
    if (length == 0 || bytes[length - 1] != 0)
        return 1;
    const char* narrow = reinterpret_cast<const char*>(bytes);
    const size_t terminated = strnlen(narrow, length);
    // The conversion counts in int; no real text comes near that size.
    if (terminated == 0 || terminated > static_cast<size_t>(INT_MAX))
        return 1;
    // A code page never makes more units than bytes, and out has room for
    // length units, so the terminator fits behind them.
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, narrow, static_cast<int>(terminated), out,
                                               static_cast<int>(terminated));
    if (wideLength <= 0) {
        out[0] = L'\0';
        return 1;
    }
    out[wideLength] = L'\0';
    return static_cast<size_t>(wideLength) + 1;
}

// Reads the key and text of one entry and skips its two unused strings.
bool ReadEntryStrings(CByteCursor& cursor, PackFieldBytes& key, PackFieldBytes& text)
{
    return cursor.ReadString(key.bytes, key.length) && cursor.ReadString(text.bytes, text.length) &&
           cursor.SkipString() && cursor.SkipString();
}

// An entry of entry version 1 or more: a record whose length lets later
// versions add fields after the flags.
bool ReadRecordEntry(CByteCursor& cursor, const PackRawEntrySink& store)
{
    uint32_t recordLength = 0;
    CByteCursor record(nullptr, nullptr);
    if (!cursor.ReadU32(recordLength) || !cursor.TakeRange(recordLength, record))
        return false;
    PackFieldBytes key{}, text{};
    uint32_t flags = 0;
    if (!ReadEntryStrings(record, key, text) || !record.ReadU32(flags))
        return false;
    if (flags & 1)
        store(key, text);
    return true;
}

bool ReadPlainEntry(CByteCursor& cursor, const PackRawEntrySink& store)
{
    PackFieldBytes key{}, text{};
    if (!ReadEntryStrings(cursor, key, text))
        return false;
    store(key, text);
    return true;
}

} // namespace

size_t DecodedUnitsBound(size_t length, bool unicode)
{
    const size_t units = unicode ? length / 2 : length;
    return units > 0 ? units : 1;
}

size_t PackTableUnitsBound(size_t size, bool unicode)
{
    // Every stored string has a four-byte length before its bytes, which
    // pays for the one unit an empty text takes.
    return (unicode ? size / 2 : size) + 1;
}

size_t DecodePackTextInto(const unsigned char* bytes, size_t length, bool unicode, wchar_t* out)
{
    return unicode ? DecodeUtf16Into(bytes, length, out) : DecodeAnsiInto(bytes, length, out);
}

CString DecodePackText(const unsigned char* bytes, size_t length, bool unicode)
{
    std::wstring text(DecodedUnitsBound(length, unicode), L'\0');
    const size_t written = DecodePackTextInto(bytes, length, unicode, &text[0]);
    text.resize(written - 1);
    return CString(text);
}

bool ParsePackEntries(const unsigned char* data, size_t size, uint32_t entryVersion, bool unicode,
                      const PackEntrySink& store)
{
    return ForEachPackEntry(data, size, entryVersion, [&](PackFieldBytes key, PackFieldBytes text) {
        store(DecodePackText(key.bytes, key.length, unicode), DecodePackText(text.bytes, text.length, unicode));
    });
}

bool ForEachPackEntry(const unsigned char* data, size_t size, uint32_t entryVersion, const PackRawEntrySink& store)
{
    CByteCursor cursor(data, data + size);
    uint32_t count = 0;
    if (!cursor.ReadU32(count))
        return false;
    const bool withRecords = static_cast<int32_t>(entryVersion) >= 1;
    // Every entry takes at least four bytes, so a false count runs out of data
    // long before it runs out of numbers.
    for (uint32_t i = 0; i < count; ++i) {
        const bool read = withRecords ? ReadRecordEntry(cursor, store) : ReadPlainEntry(cursor, store);
        if (!read)
            return false;
    }
    return true;
}
