#include "langres/LangPack2.h"

#include "langres/FrameworkFileStream.h"
#include "langres/UResFile.h"

#include <exception>
#include <utility>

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

bool CLangPack2::LoadTexts(const CString& path, bool clearFirst)
{
    if (clearFirst)
        ClearTexts();
    m_bLoaded = false;
    try {
        CUResFile file;
        file.Load(path);
        TakeHeader(file, path);
        TakeTexts(file);
    } catch (const std::exception&) {
        return false;
    }
    m_bLoaded = true;
    return true;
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

void CLangPack2::TakeTexts(const CUResFile& file)
{
    // Room for every entry at once; the texts go into blocks that grow.
    m_texts.Reserve(file.GetStringTable().GetEntryCount(), 0);
    // The table delivers entries with equal keys in the order of the file,
    // so the later one replaces the earlier. Keys and texts are taken as
    // NUL-terminated texts, up to their first NUL, as every lookup sees them.
    for (vemo::CResourceStringTable::Iterator it(file.GetStringTable()); it.Next();) {
        const vemo::CResourceStringTable::Entry& entry = it.Current();
        if (!entry.text.IsPresent())
            continue;
        const std::wstring_view key(entry.key.GetText());
        const wchar_t* storedKey = m_texts.Copy(key);
        m_texts.Set(std::wstring_view(storedKey, key.size()), m_texts.Copy(std::wstring_view(entry.text.GetText())));
    }
}
