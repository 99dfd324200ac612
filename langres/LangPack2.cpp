#include "langres/LangPack2.h"

#include "langres/FrameworkFileStream.h"
#include "langres/ResourceTableBytes.h"
#include "langres/UResFile.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

// A string table's bytes, checked whole before any text is stored, with what
// its present texts take in the pack's store.
struct CLangPack2::TableTexts {
    bool read = false;
    TUninitializedBuffer<unsigned char> bytes;
    // Entries with a present text, and the units of their keys and texts with
    // the terminators.
    size_t entries = 0;
    size_t units = 0;
};

CLangPack2::CLangPack2(const CString& filePath)
    : CLangPack(filePath)
{
}

int CLangPack2::GetFormatKind() const
{
    return 2;
}

template <class Reader>
bool CLangPack2::ProbeWith(Reader readHeader, const CString& path, uint32_t& version, uint32_t& entryVersion)
{
    try {
        CUResFile reader;
        readHeader(reader);
        TakeHeader(reader, path);
    } catch (const std::exception&) {
        return false;
    }
    version = 2;
    entryVersion = 2;
    return true;
}

bool CLangPack2::ProbeHeader(const CString& path, uint32_t& version, uint32_t& entryVersion)
{
    return ProbeWith([&path](CUResFile& reader) { reader.LoadHeader(path); }, path, version, entryVersion);
}

bool CLangPack2::ProbeHeader(CFile&& file, const CString& path, uint32_t& version, uint32_t& entryVersion)
{
    chf::TRef<chf::CFrameworkFileStream> stream = chf::CFrameworkFileStream::Create(std::move(file));
    return ProbeWith([&stream](CUResFile& reader) { reader.LoadFileHeader(*stream); }, path, version, entryVersion);
}

template <class Loader>
bool CLangPack2::LoadWith(Loader loadTables, const CString& path, bool clearFirst)
{
    if (clearFirst)
        ClearTexts();
    m_bLoaded = false;
    try {
        CUResFile file;
        // Each table replaces the one before, as in the general reader; only
        // the last one is stored, after the whole file has been read.
        TableTexts last;
        loadTables(file, [&last](chf::IStream& chunk) { last = ReadTableTexts(chunk); });
        TakeHeader(file, path);
        TakeTexts(last);
    } catch (const std::exception&) {
        return false;
    }
    m_bLoaded = true;
    return true;
}

bool CLangPack2::LoadTexts(const CString& path, bool clearFirst)
{
    return LoadWith([&path](CUResFile& file, const CUResFile::TableReader& readTable) { file.LoadTables(path, readTable); },
                    path, clearFirst);
}

bool CLangPack2::LoadTexts(chf::IStream& stream, const CString& path, bool clearFirst)
{
    return LoadWith([&stream](CUResFile& file, const CUResFile::TableReader& readTable) {
        file.LoadTables(stream, readTable);
    }, path, clearFirst);
}

void CLangPack2::TakeHeader(const CUResFile& file, const CString& path)
{
    m_strAppIdFirst = file.GetAppIdFirst();
    m_strAppIdSecond = file.GetAppIdSecond();
    m_strComment = file.GetComment();
    m_strFilePath = path;
    m_languageTag = file.GetLanguageTag();
    m_strNativeName = file.GetNativeName();
}

CLangPack2::TableTexts CLangPack2::ReadTableTexts(chf::IStream& chunk)
{
    // The entries are walked as the general reader walks them, so a table it
    // would refuse raises the same error here, before anything is stored.
    TableTexts table;
    table.bytes = vemo::ReadRestOfStream(chunk);
    const unsigned char* at = table.bytes.data();
    vemo::ForEachResourceEntry(at, at + table.bytes.size(), [&table](const vemo::ResourceEntryBytes& entry) {
        if (!entry.text.IsPresent())
            return;
        ++table.entries;
        table.units += std::max<size_t>(entry.key.count, 1) + entry.text.count;
    });
    table.read = true;
    return table;
}

void CLangPack2::TakeTexts(const TableTexts& table)
{
    if (!table.read)
        return;
    // Room for every present text at once. Each key and text is decoded once,
    // straight from the table into the store; of entries with equal keys the
    // file's later one replaces the earlier. Keys and texts are
    // NUL-terminated texts, up to their first NUL, as every lookup sees them.
    m_texts.Reserve(table.entries, table.units);
    const unsigned char* at = table.bytes.data();
    vemo::ForEachResourceEntry(at, at + table.bytes.size(), [this](const vemo::ResourceEntryBytes& entry) {
        if (!entry.text.IsPresent())
            return;
        const wchar_t* key = StoreString(entry.key);
        m_texts.Set(std::wstring_view(key, std::char_traits<wchar_t>::length(key)), StoreString(entry.text));
    });
}

const wchar_t* CLangPack2::StoreString(const vemo::ResourceStringBytes& string)
{
    // The absent string is the empty text, as the general reader reads it.
    const size_t units = std::max<size_t>(string.count, 1);
    wchar_t* place = m_texts.ReserveUnits(units);
    static_assert(sizeof(wchar_t) == 2, "resource strings are read as UTF-16 units");
    if (string.count > 1)
        memcpy(place, string.units, 2 * (units - 1));
    place[units - 1] = L'\0';
    return m_texts.Commit(units);
}
