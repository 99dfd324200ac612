// Reading a 20,000-entry resource file from memory, and loading such a file
// as a language pack, against a plain parse of the same bytes into a
// std::unordered_map; the pack manager's scan of 50 such packs against plain
// reads of their headers.
#include "bench/support/Bench.h"
#include "foundation/win32/WinApi.h"
#include "langres/LangPack2.h"
#include "langres/LangPackMan.h"
#include "langres/UResFile.h"
#include "tests/support/chf/ChunkBytes.h"
#include "tests/support/chf/ChunkTestStreams.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kEntries = 20000;
constexpr int kPacks = 50;

uint32_t U32At(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

uint64_t U64At(const std::string& bytes, size_t at)
{
    return U32At(bytes, at) | static_cast<uint64_t>(U32At(bytes, at + 4)) << 32;
}

// The offset of the header of the first chunk with the id in [at, end).
size_t FindChunkHeader(const std::string& bytes, size_t at, size_t end, const char* id)
{
    while (at + 12 <= end) {
        if (memcmp(&bytes[at], id, 4) == 0)
            return at;
        at += 12 + static_cast<size_t>(U64At(bytes, at + 4));
    }
    return std::string::npos;
}

// The payload offset of the first chunk with the id in [at, end).
size_t FindChunk(const std::string& bytes, size_t at, size_t end, const char* id)
{
    const size_t header = FindChunkHeader(bytes, at, end, id);
    return header == std::string::npos ? header : header + 12;
}

// What a caller would write without the reader: find the table, read each
// entry's key and text into a map.
std::unordered_map<std::wstring, std::wstring> PlainParse(const std::string& bytes)
{
    std::unordered_map<std::wstring, std::wstring> map;
    const size_t table = FindChunk(bytes, 16, bytes.size(), "STMP");
    size_t at = FindChunk(bytes, table, table + static_cast<size_t>(U64At(bytes, table - 8)), "data");
    const uint32_t count = U32At(bytes, at);
    at += 4;
    auto text = [&]() {
        const uint32_t units = U32At(bytes, at);
        std::wstring value(units ? units - 1 : 0, L'\0');
        if (units > 1)
            memcpy(&value[0], &bytes[at + 4], 2 * (units - 1));
        at += 4 + 2 * static_cast<size_t>(units);
        return value;
    };
    for (uint32_t i = 0; i < count; ++i) {
        at += 4;
        std::wstring key = text();
        std::wstring value = text();
        text();
        text();
        map.emplace(std::move(key), std::move(value));
    }
    return map;
}

std::string MakeFile(const std::wstring& tag, const std::wstring& nativeName)
{
    std::vector<testing_support::ResourceEntry> entries;
    for (int i = 0; i < kEntries; ++i)
        entries.push_back({L"Dialog" + std::to_wstring(i % 97) + L".Control.Item" + std::to_wstring(i),
                           L"Ein \u00fcbersetzter Text f\u00fcr Eintrag Nummer " + std::to_wstring(i)});
    return testing_support::ResourceFileBytes(tag, nativeName, entries);
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// Reads up to size bytes from the start of the file.
std::string ReadStart(const std::wstring& path, size_t size)
{
    std::string bytes(size, '\0');
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD read = 0;
    ReadFile(file, &bytes[0], static_cast<DWORD>(size), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

std::string ReadAll(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return ReadStart(path, data.nFileSizeLow);
}

std::wstring TempFolderPath()
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"zephrane-resfile-bench\\";
}

// A language pack loaded from a file, and the pack manager's scan of a folder
// of packs, which reads their headers only.
void ComparePackFiles()
{
    const std::wstring folder = TempFolderPath();
    CreateDirectoryW(folder.c_str(), nullptr);
    std::vector<std::wstring> paths;
    for (int i = 0; i < kPacks; ++i) {
        paths.push_back(folder + L"Zephrane-" + std::to_wstring(i) + L".kvlLang");
        WriteBytes(paths.back(), MakeFile(L"de-x" + std::to_wstring(i), L"Deutsch " + std::to_wstring(i)));
    }
    // The header: every byte before the string table and the table's chunk
    // header, which the scan reads to see that the file is whole.
    const std::string first = ReadAll(paths[0]);
    const size_t headerSize = FindChunkHeader(first, 16, first.size(), "STMP") + 12;
    char note[160];
    snprintf(note, sizeof note, "%d packs of %zu bytes in files, %zu of them header", kPacks, first.size(), headerSize);
    bench::Note(note);

    bench::Compare("resource-file pack load vs reading the file and a plain parse into unordered_map", 31,
                   [&] {
                       CLangPack2 pack(paths[0].c_str());
                       if (!pack.LoadTexts(paths[0].c_str(), true))
                           fprintf(stderr, "the bench pack does not load\n");
                       bench::Consume(pack.GetText(L"Dialog1.Control.Item1"));
                   },
                   [&] { bench::Consume(PlainParse(ReadAll(paths[0])).size()); });

    CLangPackMan manager;
    bench::Compare("scan of 50 packs vs listing the folder and reading 50 headers", 31,
                   [&] {
                       manager.ScanFolder(folder.c_str(), L"Zephrane");
                       if (manager.GetPackCount() != kPacks)
                           fprintf(stderr, "the scan found %d packs\n", manager.GetPackCount());
                   },
                   [&] {
                       WIN32_FIND_DATAW entry = {};
                       HANDLE find = FindFirstFileW((folder + L"Zephrane*.kvlLang").c_str(), &entry);
                       size_t read = 0;
                       do
                           read += ReadStart(folder + entry.cFileName, headerSize).size();
                       while (FindNextFileW(find, &entry));
                       FindClose(find);
                       bench::Consume(read);
                   });
    // The reads the scan makes of each file, opened once: 8 bytes to see that
    // it is no pack of the LANGPACK family, then one block of the read-ahead
    // stream from its start for the resource-file header.
    bench::Compare("scan of 50 packs vs one open per file reading 8 bytes, then a 4 KB block", 31,
                   [&] { manager.ScanFolder(folder.c_str(), L"Zephrane"); },
                   [&] {
                       size_t read = 0;
                       char block[4096];
                       for (const std::wstring& path : paths) {
                           HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                           DWORD magic = 0, first = 0;
                           ReadFile(file, block, 8, &magic, nullptr);
                           SetFilePointer(file, 0, nullptr, FILE_BEGIN);
                           ReadFile(file, block, sizeof block, &first, nullptr);
                           CloseHandle(file);
                           read += magic + first;
                       }
                       bench::Consume(read);
                   });

    for (const std::wstring& path : paths)
        DeleteFileW(path.c_str());
    RemoveDirectoryW(folder.c_str());
}

} // namespace

int main()
{
    const std::string bytes = MakeFile(L"de-at", L"Deutsch");

    bench::Note("20,000-entry resource file in memory");
    bench::Compare("resource file load vs plain parse into unordered_map", 31,
                   [&] {
                       CUResFile file;
                       auto stream = testing_support::CByteViewChunkStream::Create(
                           reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
                       file.Load(*stream);
                       bench::Consume(file.GetStringTable().GetEntryCount());
                   },
                   [&] { bench::Consume(PlainParse(bytes).size()); });
    ComparePackFiles();
    return 0;
}
