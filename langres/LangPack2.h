// CLangPack2: a language pack stored as a resource file ("URESFILE"), whose
// header also carries the language tag.
#pragma once

#include "langres/LangPack.h"
#include "langres/ResourceTableBytes.h"
#include "langres/chf/Stream.h"

class CUResFile;

class CLangPack2 : public CLangPack
{
public:
    explicit CLangPack2(const CString& filePath);

    int GetFormatKind() const override;

    // Reads only the resource file's header chunks and takes the identity,
    // comment, tag and native name from them; version and entry version
    // become 2. False when the file is no readable resource file; the pack is
    // then left as it was.
    bool ProbeHeader(const CString& path, uint32_t& version, uint32_t& entryVersion);
    // ProbeHeader of the file at the path, already open: it is read from its
    // start, whatever its position, and closed at the end.
    bool ProbeHeader(CFile&& file, const CString& path, uint32_t& version, uint32_t& entryVersion);
    // Reads the header texts and every present text of the string table; of
    // two entries with the same key, the file's later one is kept. False,
    // with the pack not loaded, when the file cannot be read.
    bool LoadTexts(const CString& path, bool clearFirst);
    // LoadTexts of a resource file's stream, read from its position; path
    // becomes the pack's file path.
    bool LoadTexts(chf::IStream& stream, const CString& path, bool clearFirst);

private:
    struct TableTexts;

    // Reads the file with the loader (a CUResFile load that hands each table
    // on) and takes its header and last table; false when the load raises.
    template <class Loader>
    bool LoadWith(Loader loadTables, const CString& path, bool clearFirst);
    // Reads a header into a new reader and takes it; false when the read
    // raises.
    template <class Reader>
    bool ProbeWith(Reader readHeader, const CString& path, uint32_t& version, uint32_t& entryVersion);
    void TakeHeader(const CUResFile& file, const CString& path);
    // Reads a "data" chunk's bytes and checks its entries.
    static TableTexts ReadTableTexts(chf::IStream& chunk);
    // Stores the present texts of a table read by ReadTableTexts.
    void TakeTexts(const TableTexts& table);
    // Copies a table's string into the store as a NUL-terminated text.
    const wchar_t* StoreString(const vemo::ResourceStringBytes& string);
};
