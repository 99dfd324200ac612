// CLangPackMan: the installed language packs, the choice of the best one for
// a wanted language, and the current pack whose texts the program shows.
#pragma once

#include "framework/AfxString.h"
#include "langres/LangPack.h"

#include <memory>
#include <vector>

class CLangPackMan
{
public:
    CLangPackMan() = default;
    virtual ~CLangPackMan();
    CLangPackMan(const CLangPackMan&) = delete;
    CLangPackMan& operator=(const CLangPackMan&) = delete;

    int GetPackCount() const;
    // The pack at the index; an index outside the list raises
    // CInvalidArgException.
    CLangPack& GetPack(int index) const;
    // The pack whose texts are loaded and looked up, or null.
    CLangPack* GetCurrentPack() const;
    // Deletes every pack; no pack is current afterwards.
    void RemoveAll();
    // Replaces the list by the packs of the folder (which ends in a
    // backslash) whose files are named appId + anything + ".kvlLang", in the
    // order the file system lists them. Files of no known format are skipped.
    void ScanFolder(const CString& folder, const CString& appId);
    // Appends the pack of the file when its header can be read, as a
    // LANGPACK-family pack or else as a resource-file pack; its texts are not
    // read yet. Unreadable and unknown files add nothing.
    void AddPackFile(const CString& path);
    // The tag of the user's interface language, such as de-de.
    static CString GetSystemLanguageTag();
    // The first pack whose native name is the wanted text, ignoring case;
    // else the first pack for a language tag (exact, then a pack whose tag is
    // a prefix of the wanted one, then one that extends it), or for a
    // language name (a native name that contains it, ignoring case); -1 for
    // none. Texts of up to three characters, or with a "-" at index 1 to 3,
    // are tags.
    int FindPack(const CString& wanted) const;
    // FindPack of the wanted language, else of the system language, else of
    // "en", else of "english"; -1 when none of them finds a pack.
    int FindBestPack(const CString& wanted) const;
    // Loads the texts of the pack at the index and makes it current; no pack
    // is current when the index is outside the list or the load fails.
    void SelectPack(int index);

protected:
    // Appends a pack and its file to the list.
    void AppendPack(std::unique_ptr<CLangPack> pack, const CString& path);

private:
    int FindPackNamed(const CString& name) const;
    int FindPackByName(const CString& name) const;
    int FindPackByTag(const CString& tagText) const;
    bool LoadPack(CLangPack& pack);

    std::vector<std::unique_ptr<CLangPack>> m_packs;
    std::vector<CString> m_paths;
    int m_nCurrent = -1;
};

// The program's one pack manager.
extern CLangPackMan g_langPackMan;
