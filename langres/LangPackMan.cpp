/*
 * Keeps the installed language packs, picks one for a wanted language and loads the chosen one's
 * texts. ScanFolder empties the list and passes each matching file to AddPackFile, which tries the
 * LANGPACK-family header and then the resource-file probe on the same open file. FindBestPack
 * calls FindPack with a chain of fallbacks. FindPack tries exact native names, then tags or name
 * substrings. SelectPack makes a pack current only after its load succeeds.
 */
#include "langres/LangPackMan.h"

#include "framework/AfxException.h"
#include "framework/AfxFile.h"
#include "langres/LangPack2.h"

#include <cwctype>
#include <string>

CLangPackMan g_langPackMan;

namespace {

constexpr UINT kPackOpenFlags = CFile::modeRead | CFile::shareDenyWrite;

// Owner of a directory listing handle.
class CFindHandle
{
public:
    explicit CFindHandle(HANDLE handle) : m_handle(handle) {}
    ~CFindHandle()
    {
        if (IsValid())
            FindClose(m_handle);
    }
    CFindHandle(const CFindHandle&) = delete;
    CFindHandle& operator=(const CFindHandle&) = delete;

    bool IsValid() const { return m_handle != INVALID_HANDLE_VALUE; }
    operator HANDLE() const { return m_handle; }

private:
    HANDLE m_handle;
};

std::wstring Lowered(const wchar_t* text)
{
    std::wstring lowered(text);
    for (wchar_t& ch : lowered)
        ch = static_cast<wchar_t>(towlower(ch));
    return lowered;
}

// For example, "de-de" (hyphen at 2) and "en" (length 2) count as tags, while "deutsch" (no
// hyphen, length 7) counts as a name. An empty text counts as a tag because its length is 0.
bool IsTagRequest(const CString& wanted)
{
    const int hyphen = wanted.Find(L'-');
    return (hyphen >= 1 && hyphen <= 3) || wanted.GetLength() <= 3;
}

} // namespace

CLangPackMan::~CLangPackMan() = default;

int CLangPackMan::GetPackCount() const
{
    return static_cast<int>(m_packs.size());
}

CLangPack& CLangPackMan::GetPack(int index) const
{
    if (index < 0 || index >= GetPackCount())
        AfxThrowInvalidArgException();
    return *m_packs[static_cast<size_t>(index)];
}

CLangPack* CLangPackMan::GetCurrentPack() const
{
    if (m_nCurrent < 0 || m_nCurrent >= GetPackCount())
        return nullptr;
    return m_packs[static_cast<size_t>(m_nCurrent)].get();
}

void CLangPackMan::RemoveAll()
{
    m_packs.clear();
    m_paths.clear();
    m_nCurrent = -1;
}

void CLangPackMan::ScanFolder(const CString& folder, const CString& appId)
{
    RemoveAll();
    WIN32_FIND_DATAW entry = {};
    // FindFirstFileW already fills entry with the first match, so the do-while below handles that
    // match before it asks FindNextFileW for the next one. A missing folder or no match gives an
    // invalid handle.
    CFindHandle find(FindFirstFileW(folder + appId + L"*.kvlLang", &entry));
    if (!find.IsValid())
        return;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            AddPackFile(folder + entry.cFileName);
    } while (FindNextFileW(find, &entry));
}

void CLangPackMan::AddPackFile(const CString& path)
{
    CFile file;
    if (!file.Open(path, kPackOpenFlags))
        return;
    uint32_t version = 0, entryVersion = 0;
    auto pack = std::make_unique<CLangPack>(path);
    // Only the header is read here, and the file is left at the entry count. The texts wait until
    // SelectPack.
    if (pack->ReadHeader(file, version, entryVersion)) {
        AppendPack(std::move(pack), path);
        return;
    }
    pack.reset();
    // The resource-file probe reads the file already open from its start:
    // opening a file costs more than reading its header.
    auto resourcePack = std::make_unique<CLangPack2>(path);
    // The open file is moved into the probe, which reads it from its start. A LANGPACK header read
    // that fails partway therefore does no harm.
    if (resourcePack->ProbeHeader(std::move(file), path, version, entryVersion))
        AppendPack(std::move(resourcePack), path);
}

void CLangPackMan::AppendPack(std::unique_ptr<CLangPack> pack, const CString& path)
{
    m_packs.push_back(std::move(pack));
    m_paths.push_back(path);
}

CString CLangPackMan::GetSystemLanguageTag()
{
    return CLanguageTag::FromLocale(GetUserDefaultUILanguage()).GetText();
}

int CLangPackMan::FindPack(const CString& wanted) const
{
    // The language dialog stores a tagless pack's native name, however short
    // or however much a part of another pack's name: that pack comes first.
    const int named = FindPackNamed(wanted);
    if (named >= 0)
        return named;
    return IsTagRequest(wanted) ? FindPackByTag(wanted) : FindPackByName(wanted);
}

int CLangPackMan::FindPackNamed(const CString& name) const
{
    if (name.IsEmpty())
        return -1;
    // Each unit is lowered with towlower, so the comparison ignores case only unit by unit.
    const std::wstring wanted = Lowered(name);
    for (int i = 0; i < GetPackCount(); ++i) {
        if (Lowered(m_packs[static_cast<size_t>(i)]->GetNativeName()) == wanted)
            return i;
    }
    return -1;
}

int CLangPackMan::FindPackByName(const CString& name) const
{
    const std::wstring wanted = Lowered(name);
    for (int i = 0; i < GetPackCount(); ++i) {
        if (Lowered(m_packs[static_cast<size_t>(i)]->GetNativeName()).find(wanted) != std::wstring::npos)
            return i;
    }
    return -1;
}

int CLangPackMan::FindPackByTag(const CString& tagText) const
{
    const CLanguageTag wanted(tagText);
    // An exact match anywhere beats a more general pack, which beats a more
    // specific one.
    for (int level : { CLanguageTag::matchExact, CLanguageTag::matchOtherPrefix, CLanguageTag::matchThisPrefix }) {
        for (int i = 0; i < GetPackCount(); ++i) {
            if (wanted.Matches(m_packs[static_cast<size_t>(i)]->GetLanguageTag(), level))
                return i;
        }
    }
    return -1;
}

int CLangPackMan::FindBestPack(const CString& wanted) const
{
    int index = FindPack(wanted);
    if (index < 0)
        index = FindPack(GetSystemLanguageTag());
    if (index < 0)
        index = FindPack(L"en");
    if (index < 0)
        index = FindPack(L"english");
    return index;
}

void CLangPackMan::SelectPack(int index)
{
    // The current index is reset first, so a bad index or a failed load leaves no pack current.
    m_nCurrent = -1;
    if (index < 0 || index >= GetPackCount())
        return;
    if (LoadPack(*m_packs[static_cast<size_t>(index)]))
        m_nCurrent = index;
}

bool CLangPackMan::LoadPack(CLangPack& pack)
{
    // AddPackFile creates only CLangPack2 objects for resource files, and those answer 2.
    if (pack.GetFormatKind() == 2)
        return static_cast<CLangPack2&>(pack).LoadTexts(pack.GetFilePath(), true);
    CFile file;
    if (!file.Open(pack.GetFilePath(), kPackOpenFlags))
        return false;
    uint32_t version = 0, entryVersion = 0;
    // The file is opened anew, so the header is read again. ReadHeader places the file at the
    // entry count, which LoadEntries reads from.
    return pack.ReadHeader(file, version, entryVersion) && pack.LoadEntries(file, true, entryVersion);
}
