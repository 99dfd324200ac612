// CUResFile: reads a resource file ("URESFILE" chunk file): its language
// record, application identity, comment and string table.
#pragma once

#include "langres/ResourceStringTable.h"
#include "langres/UResRecords.h"
#include "langres/chf/BaseStream.h"
#include "langres/chf/ChunkFile.h"

#include <functional>

class CUResFile
{
public:
    CUResFile();
    CUResFile(const CUResFile&) = delete;
    CUResFile& operator=(const CUResFile&) = delete;

    // Reads the header records, then the string table of every top-level
    // "STMP" chunk that holds a "data" chunk, each replacing the one before.
    // Throws std::exception-derived errors: chf::CFormatError for another
    // signature and for a file whose chunks do not fit their sequences, the
    // stream's own errors otherwise. The stream is read from its position.
    void Load(chf::IStream& stream);
    // The same without the string tables.
    void LoadHeader(chf::IStream& stream);
    // Load and LoadHeader of the file at a native path, which others may read
    // while it is open here. A file that cannot be opened or read throws the
    // stream's error (all derive from std::exception).
    void Load(const wchar_t* path);
    void LoadHeader(const wchar_t* path);
    // LoadHeader of a file's byte stream, read from its position through a
    // read-ahead block.
    void LoadFileHeader(chf::CBaseStream& file);

    // Reads a string table: a stream over one "data" chunk, at its start.
    using TableReader = std::function<void(chf::IStream& table)>;
    // Load, except that each string table goes to readTable in file order
    // instead of into GetStringTable(), which is left as it was. An error
    // readTable raises passes on as a table's own would.
    void LoadTables(chf::IStream& stream, const TableReader& readTable);
    void LoadTables(const wchar_t* path, const TableReader& readTable);

    // Opens the file at a native path as a chunk file, for reading.
    static chf::TRef<chf::CChunkFile> OpenChunkFile(const wchar_t* path);
    // Opens a file's byte stream as a chunk file at its position, for reading
    // through a read-ahead block.
    static chf::TRef<chf::CChunkFile> OpenChunkFile(chf::CBaseStream& file);
    // Opens the chunk file and requires the "URESFILE" signature.
    static chf::TRef<chf::CChunkFile> OpenResourceChunkFile(chf::IStream& stream);
    // Reads the language record (only when it comes first, "RSID" chunks
    // aside), the application identity and the comment from the start of the
    // root sequence; a record that is not there stays empty.
    void ReadHeader(chf::CChunkIterator& root);

    const wchar_t* GetAppIdFirst() const { return m_appId.GetFirst().GetText(); }
    const wchar_t* GetAppIdSecond() const { return m_appId.GetSecond().GetText(); }
    const wchar_t* GetComment() const { return m_comment.GetText(); }
    const wchar_t* GetNativeName() const { return m_language.GetNativeName().GetText(); }
    const CLanguageTag& GetLanguageTag() const { return m_language.GetTag(); }
    const CUResLanguage& GetLanguage() const { return m_language; }
    const vemo::CResourceStringTable& GetStringTable() const { return m_table; }

private:
    static void RequireSignature(const chf::CChunkFile& root);
    void LoadHeaderFrom(chf::CChunkFile& root);
    void LoadFrom(chf::CChunkFile& root, const TableReader& readTable);
    static void LoadStringTables(chf::CChunkIterator& root, const TableReader& readTable);
    // Reads a table into GetStringTable().
    TableReader OwnTableReader();

    CUResLanguage m_language;
    CUResAppId m_appId;
    vemo::CResourceString m_comment;
    vemo::CResourceStringTable m_table;
};
