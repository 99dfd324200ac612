/*
 * Reads the LANGPACK family of language packs from a framework file. ReadHeader checks the magic,
 * reads the versions and the four header strings, and skips the rest of the header; LoadEntries
 * then reads the remainder into memory, and ParseEntries decodes each entry into the text store.
 * ReadHeader sets m_bUnicode, and ReadHeaderString and ParseEntries decode by it. Lengths taken
 * from the file are checked against the bytes left before anything is allocated or skipped.
 */
#include "langres/LangPack.h"

#include "langres/LangPackFormat.h"
#include "langres/UninitializedBuffer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kMagicLength = 8;
constexpr char kMagicAnsi[] = "LANGPACK";
constexpr char kMagicVersioned[] = "LANGPCK2";
constexpr char kMagicUnicode[] = "LANGPU16";

bool ReadU32(CFile& file, uint32_t& value)
{
    unsigned char bytes[4];
    if (file.Read(bytes, sizeof bytes) != sizeof bytes)
        return false;
    // Little-endian: the bytes 10 00 00 00 give 16.
    value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
            static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return true;
}

// Bytes between the file's position and its end; 0 when either is unknown.
uint64_t RemainingBytes(const CFile& file)
{
    const LONGLONG length = file.GetLength();
    const LONGLONG position = file.GetPosition();
    // A position beyond the length gives 0 instead of an unsigned wrap-around.
    if (length < 0 || position < 0 || position > length)
        return 0;
    return static_cast<uint64_t>(length - position);
}

// Reads everything from the position to the end; a short read keeps what came.
// The buffer is filled by the read, so it is not cleared first.
TUninitializedBuffer<unsigned char> ReadToEnd(CFile& file)
{
    TUninitializedBuffer<unsigned char> buffer(static_cast<size_t>(RemainingBytes(file)));
    size_t filled = 0;
    while (filled < buffer.size()) {
        // Each request is capped at 0x40000000 bytes, so the count always fits the UINT that Read
        // takes.
        const UINT chunk = static_cast<UINT>(std::min<size_t>(buffer.size() - filled, 0x40000000u));
        const UINT read = file.Read(buffer.data() + filled, chunk);
        if (read == 0)
            break;
        filled += read;
    }
    buffer.resize(filled);
    return buffer;
}

} // namespace

CLangPack::CLangPack(const CString& filePath)
    : m_strFilePath(filePath)
{
}

CLangPack::~CLangPack()
{
    CLangPack::ClearTexts();
}

int CLangPack::GetFormatKind() const
{
    return 1;
}

bool CLangPack::IsLoaded() const
{
    return m_bLoaded;
}

void CLangPack::ClearTexts()
{
    m_texts.Clear();
    m_bLoaded = false;
}

const CString& CLangPack::GetAppIdFirst() const
{
    return m_strAppIdFirst;
}

const CString& CLangPack::GetAppIdSecond() const
{
    return m_strAppIdSecond;
}

const CString& CLangPack::GetNativeName() const
{
    return m_strNativeName;
}

const CLanguageTag& CLangPack::GetLanguageTag() const
{
    return m_languageTag;
}

const CString& CLangPack::GetComment() const
{
    return m_strComment;
}

const CString& CLangPack::GetFilePath() const
{
    return m_strFilePath;
}

CString CLangPack::GetLanguageId() const
{
    const wchar_t* tag = m_languageTag.GetText();
    // An empty language tag falls back to the native name.
    return *tag ? CString(tag) : m_strNativeName;
}

const wchar_t* CLangPack::GetText(const wchar_t* key) const
{
    if (!key)
        return nullptr;
    return m_texts.Find(key);
}

bool CLangPack::ReadHeader(CFile& file, uint32_t& version, uint32_t& entryVersion)
{
    // Clears first, so a header that fails leaves no texts from an earlier load and m_bLoaded
    // false.
    ClearTexts();
    char magic[kMagicLength];
    if (file.Read(magic, kMagicLength) != kMagicLength)
        return false;
    version = 0;
    entryVersion = 0;
    const bool versioned = memcmp(magic, kMagicVersioned, kMagicLength) == 0;
    const bool unicode = memcmp(magic, kMagicUnicode, kMagicLength) == 0;
    if (!versioned && !unicode && memcmp(magic, kMagicAnsi, kMagicLength) != 0)
        return false;
    // Only LANGPCK2 and LANGPU16 carry the two version fields; for LANGPACK both stay 0.
    if ((versioned || unicode) && (!ReadU32(file, version) || !ReadU32(file, entryVersion)))
        return false;
    m_bUnicode = unicode;
    // Only versions 0 and 1 are accepted.
    if (version > 1)
        return false;

    uint32_t headerLength = 0;
    if (!ReadU32(file, headerLength))
        return false;
    uint64_t consumed = 0;
    if (!ReadHeaderString(file, m_strAppIdFirst, consumed) || !ReadHeaderString(file, m_strAppIdSecond, consumed) ||
        !ReadHeaderString(file, m_strNativeName, consumed) || !ReadHeaderString(file, m_strComment, consumed))
        return false;
    m_languageTag = CLanguageTag();

    // consumed counts each string's 4-byte length plus its bytes. Four empty strings consume 16,
    // so a headerLength of 20 skips the 4 bytes that are left.
    if (consumed > headerLength)
        return false;
    const uint64_t rest = headerLength - consumed;
    if (rest > RemainingBytes(file))
        return false;
    return file.Seek(static_cast<LONGLONG>(rest), CFile::current) >= 0;
}

bool CLangPack::ReadHeaderString(CFile& file, CString& field, uint64_t& consumed)
{
    uint32_t length = 0;
    if (!ReadU32(file, length))
        return false;
    // The length field is counted even for an empty string, as the header total requires.
    consumed += 4 + static_cast<uint64_t>(length);
    if (length == 0)
        return true;
    // The length is checked against the file before anything is allocated.
    if (length > RemainingBytes(file))
        return false;
    std::vector<unsigned char> bytes(length);
    if (file.Read(bytes.data(), length) != length)
        return false;
    field = DecodePackText(bytes.data(), bytes.size(), m_bUnicode);
    return true;
}

bool CLangPack::LoadEntries(CFile& file, bool clearFirst, uint32_t entryVersion)
{
    if (clearFirst)
        ClearTexts();
    // The table is the rest of the file; after a short read, only what arrived is parsed.
    const TUninitializedBuffer<unsigned char> table = ReadToEnd(file);
    return ParseEntries(table.data(), table.size(), entryVersion);
}

bool CLangPack::ParseEntries(const unsigned char* table, size_t size, uint32_t entryVersion)
{
    // Room for the whole table at once: as many entries as the count says and
    // the data can hold (an entry takes at least 16 bytes), and every text.
    uint32_t count = 0;
    if (size >= 4)
        count = static_cast<uint32_t>(table[0]) | static_cast<uint32_t>(table[1]) << 8 |
                static_cast<uint32_t>(table[2]) << 16 | static_cast<uint32_t>(table[3]) << 24;
    // A table of 160 bytes claiming 1000 entries reserves room for 10.
    m_texts.Reserve(std::min<size_t>(count, size / 16), PackTableUnitsBound(size, m_bUnicode));

    const bool unicode = m_bUnicode;
    const bool complete = ForEachPackEntry(table, size, entryVersion, [this, unicode](PackFieldBytes key, PackFieldBytes text) {
        // Each string is reserved at its decoded upper bound and then committed at the units
        // actually written. The key's view leaves out the last committed unit.
        wchar_t* keyPlace = m_texts.ReserveUnits(DecodedUnitsBound(key.length, unicode));
        const size_t keyUnits = DecodePackTextInto(key.bytes, key.length, unicode, keyPlace);
        const wchar_t* storedKey = m_texts.Commit(keyUnits);
        wchar_t* textPlace = m_texts.ReserveUnits(DecodedUnitsBound(text.length, unicode));
        const wchar_t* storedText = m_texts.Commit(DecodePackTextInto(text.bytes, text.length, unicode, textPlace));
        m_texts.Set(std::wstring_view(storedKey, keyUnits - 1), storedText);
    });
    // An incomplete table keeps the entries that did parse, but m_bLoaded stays false.
    if (complete)
        m_bLoaded = true;
    return complete;
}

void CLangPack::SetText(const CString& key, const CString& text)
{
    // Both strings are copied into the store; the key's view takes its length from the key itself.
    const wchar_t* storedKey = m_texts.Copy(key.Str());
    m_texts.Set(std::wstring_view(storedKey, key.Str().size()), m_texts.Copy(text.Str()));
}
