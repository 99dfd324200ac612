// CLangPack2: a language pack stored as a resource file ("URESFILE"), whose
// header also carries the language tag.
#pragma once

#include "langres/LangPack.h"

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

private:
    // Reads a header into a new reader and takes it; false when the read
    // raises.
    template <class Reader>
    bool ProbeWith(Reader readHeader, const CString& path, uint32_t& version, uint32_t& entryVersion);
    void TakeHeader(const CUResFile& file, const CString& path);
    void TakeTexts(const CUResFile& file);
};
