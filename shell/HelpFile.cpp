// Start-up: the choice of the compiled-help file.
#include "shell/HelpFile.h"

#include "langres/LangPackMan.h"
#include "shell/ProductSettings.h"
#include "shell/TolvexApp.h"

namespace {

constexpr const wchar_t kHelpExtension[] = L".chm";
constexpr const wchar_t kLastResortHelpFile[] = L"english.chm";

// Every candidate passes through MakeHelpFileNameSafe, so no name from a pack or a setting can
// lead out of langFolder.
CString InHelpFolder(const HelpFileLanguage& language, const CString& name)
{
    return language.langFolder + MakeHelpFileNameSafe(name);
}

// The file name of a path without its folder and extension.
CString FileTitle(const CString& path)
{
    // When _wsplitpath_s fails, for example on a title longer than _MAX_FNAME, the title is empty
    // and the first candidate becomes ".chm" alone.
    wchar_t title[_MAX_FNAME] = {};
    if (_wsplitpath_s(path, nullptr, 0, nullptr, 0, title, _MAX_FNAME, nullptr, 0) != 0)
        return CString();
    return title;
}

bool HasSelectedPack(const HelpFileLanguage& language)
{
    return !language.packFilePath.IsEmpty();
}

// The native name of the selected language pack, empty when none is current.
CString SelectedPackNativeName()
{
    const CLangPack* pack = g_langPackMan.GetCurrentPack();
    return pack ? pack->GetNativeName() : CString();
}

HelpFileLanguage HelpLanguageOf(const CTolvexApp& app, const CString& wantedLanguage)
{
    // Built anew on each call, so the pack's native name is the one current at that moment.
    return { CTolvexApp::GetProgramFolder() + L"lang\\", app.m_strHelpFileBase, wantedLanguage,
             app.m_strLanguagePackFile, SelectedPackNativeName() };
}

} // namespace

CString MakeHelpFileNameSafe(const CString& name)
{
    CString safe = name;
    safe.Remove(L'\\');
    safe.Remove(L'/');
    // Repeated until a pass removes nothing, so the result holds no "..": "..\..\x.chm" first
    // loses its backslashes to "....x.chm", then its dots to "x.chm".
    while (safe.Replace(L"..", L"") > 0) {
    }
    return safe;
}

CString FirstHelpFileCandidate(const HelpFileLanguage& language)
{
    // A selected pack's file title wins over wantedLanguage: a pack file "C:\P\lang\xx.lng" gives
    // "xx.chm" in the help folder.
    const CString title = HasSelectedPack(language) ? FileTitle(language.packFilePath) : language.wantedLanguage;
    return InHelpFolder(language, title + kHelpExtension);
}

std::vector<CString> RemainingHelpFileCandidates(const HelpFileLanguage& language, const CString& defaultLanguage,
                                                 const CString& defaultHelpFile)
{
    const CString prefix = language.baseName + L"-";
    std::vector<CString> candidates;
    // With base "prog" and wanted language "de" this candidate is "prog-de.chm"; the native-name
    // candidate comes next only when a pack is selected.
    candidates.push_back(InHelpFolder(language, prefix + language.wantedLanguage + kHelpExtension));
    if (HasSelectedPack(language))
        candidates.push_back(InHelpFolder(language, prefix + language.packNativeName + kHelpExtension));
    candidates.push_back(InHelpFolder(language, prefix + defaultLanguage + kHelpExtension));
    candidates.push_back(InHelpFolder(language, defaultHelpFile));
    candidates.push_back(InHelpFolder(language, kLastResortHelpFile));
    return candidates;
}

bool HelpFileExists(const CString& path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

CString ChooseHelpFile(const HelpFileLanguage& language, const CString& defaultLanguage,
                       const CString& defaultHelpFile)
{
    // The first candidate is tried again here, so the whole choice runs in one order and yields
    // the empty text when no file exists.
    const CString first = FirstHelpFileCandidate(language);
    if (HelpFileExists(first))
        return first;
    for (const CString& candidate : RemainingHelpFileCandidates(language, defaultLanguage, defaultHelpFile)) {
        if (HelpFileExists(candidate))
            return candidate;
    }
    return CString();
}

void CTolvexApp::ChooseFirstHelpFile(const CString& wantedLanguage)
{
    // Sets the path without checking that it exists; ChooseRemainingHelpFiles keeps it only when
    // it names a file.
    m_strHelpFile = FirstHelpFileCandidate(HelpLanguageOf(*this, wantedLanguage));
}

void CTolvexApp::ChooseRemainingHelpFiles(const CString& wantedLanguage)
{
    if (HelpFileExists(m_strHelpFile))
        return;
    // Without a "DefaultHelpFile" setting the default is the base name followed by the setting's
    // default suffix.
    const CString defaultHelpFile =
        ReadSettingString(L"", settings::kDefaultHelpFile, m_strHelpFileBase + settings::kDefaultHelpFileSuffix);
    // May leave m_strHelpFile empty when no candidate exists, and the help table then carries that
    // empty path.
    m_strHelpFile = ChooseHelpFile(HelpLanguageOf(*this, wantedLanguage), m_strDefaultLanguage, defaultHelpFile);
}
