// CLangPack: one translation of the user interface, read from a file of the
// LANGPACK family ("LANGPACK", "LANGPCK2", "LANGPU16"). The header names the
// language; the texts are read only when the pack is selected.
#pragma once

#include "framework/AfxFile.h"
#include "framework/AfxString.h"
#include "langres/LanguageTag.h"
#include "langres/PackTextStore.h"

#include <cstddef>
#include <cstdint>

class CLangPack
{
public:
    explicit CLangPack(const CString& filePath);
    virtual ~CLangPack();
    CLangPack(const CLangPack&) = delete;
    CLangPack& operator=(const CLangPack&) = delete;

    // 1 for the LANGPACK family, 2 for resource-file packs.
    virtual int GetFormatKind() const;
    // True once the whole text table has been read.
    virtual bool IsLoaded() const;
    // Frees every text; the pack is no longer loaded.
    virtual void ClearTexts();
    virtual const CString& GetAppIdFirst() const;
    virtual const CString& GetAppIdSecond() const;
    // The language's name in that language.
    virtual const CString& GetNativeName() const;
    // Empty for the LANGPACK family.
    virtual const CLanguageTag& GetLanguageTag() const;
    virtual const CString& GetComment() const;
    virtual const CString& GetFilePath() const;
    // The text that names the pack's language in the settings: the tag, or
    // the native name when the pack has no tag.
    virtual CString GetLanguageId() const;
    // The text stored under the key (compared case-sensitively), or null. The
    // pointer stays valid until the texts are cleared.
    virtual const wchar_t* GetText(const wchar_t* key) const;

    // Reads the header of a file opened at its start and leaves the file at
    // the entry count. Empties the texts first. False for another magic, a
    // version above 1, strings that run past the header length or the file,
    // and a file that ends inside the header.
    bool ReadHeader(CFile& file, uint32_t& version, uint32_t& entryVersion);
    // Reads the entry table from the file's position to its end in one read.
    // True, and the pack loaded, when the whole table was read; after a cut
    // or corrupt table false, with the entries before the fault kept and the
    // loaded flag as it was (not loaded after clearing).
    bool LoadEntries(CFile& file, bool clearFirst, uint32_t entryVersion);
    // Reads an entry table held in memory, as LoadEntries does after its one
    // read of the file (without clearing first).
    bool ParseEntries(const unsigned char* table, size_t size, uint32_t entryVersion);
    // Stores a copy of the text under the key, replacing an earlier one.
    void SetText(const CString& key, const CString& text);

protected:
    // One header string: a length of 0 leaves the field as it was. Adds the
    // bytes the string took to consumed.
    bool ReadHeaderString(CFile& file, CString& field, uint64_t& consumed);

    bool m_bLoaded = false;
    bool m_bUnicode = false;
    CString m_strAppIdFirst;
    CString m_strAppIdSecond;
    CString m_strComment;
    CString m_strNativeName;
    CString m_strFilePath;
    CLanguageTag m_languageTag;
    CPackTextStore m_texts;
};
