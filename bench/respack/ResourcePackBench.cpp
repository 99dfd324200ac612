// Resource-file language packs read from files: loading one 20,000-entry pack
// against a plain parse of the same file into a std::unordered_map, and the
// pack manager's scan of 50 such packs against plain reads of their headers.
#include "bench/support/Bench.h"
#include "foundation/win32/WinApi.h"
#include "langres/LangPack2.h"
#include "langres/LangPackMan.h"
#include "tests/support/chf/ChunkBytes.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kEntries = 20000;
constexpr int kPacks = 50;

uint32_t U32At(const std::vector<unsigned char>& bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint64_t U64At(const std::vector<unsigned char>& bytes, size_t at)
{
    return U32At(bytes, at) | static_cast<uint64_t>(U32At(bytes, at + 4)) << 32;
}

// The offset of the header of the first chunk with the id in [at, end).
size_t FindChunk(const std::vector<unsigned char>& bytes, size_t at, size_t end, const char* id)
{
    while (at + 12 <= end) {
        if (memcmp(&bytes[at], id, 4) == 0)
            return at;
        at += 12 + static_cast<size_t>(U64At(bytes, at + 4));
    }
    return std::string::npos;
}

std::string MakePack(int number)
{
    std::vector<testing_support::ResourceEntry> entries;
    for (int i = 0; i < kEntries; ++i)
        entries.push_back({L"Dialog" + std::to_wstring(i % 97) + L".Control.Item" + std::to_wstring(i),
                           L"Ein \u00fcbersetzter Text f\u00fcr Eintrag Nummer " + std::to_wstring(i)});
    return testing_support::ResourceFileBytes(L"de-x" + std::to_wstring(number), L"Deutsch " + std::to_wstring(number),
                                              entries);
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// Reads up to size bytes from the start of the file.
std::vector<unsigned char> ReadStart(const std::wstring& path, size_t size)
{
    std::vector<unsigned char> bytes(size);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(size), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

std::vector<unsigned char> ReadAll(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return ReadStart(path, data.nFileSizeLow);
}

// What a caller would write without the pack class: read the file, find the
// table, put each key and text into a map.
std::unordered_map<std::wstring, std::wstring> PlainParse(const std::wstring& path)
{
    const std::vector<unsigned char> bytes = ReadAll(path);
    std::unordered_map<std::wstring, std::wstring> map;
    const size_t table = FindChunk(bytes, 16, bytes.size(), "STMP");
    size_t at = FindChunk(bytes, table + 12, table + 12 + static_cast<size_t>(U64At(bytes, table + 4)), "data") + 12;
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

std::wstring TempFolderPath()
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"zephrane-respack-bench\\";
}

} // namespace

int main()
{
    const std::wstring folder = TempFolderPath();
    CreateDirectoryW(folder.c_str(), nullptr);
    std::vector<std::wstring> paths;
    for (int i = 0; i < kPacks; ++i) {
        paths.push_back(folder + L"Zephrane-" + std::to_wstring(i) + L".kvlLang");
        WriteBytes(paths.back(), MakePack(i));
    }
    // The header: every byte before the string table and the table's chunk
    // header, which the scan reads to see that the file is whole.
    const std::vector<unsigned char> first = ReadAll(paths[0]);
    const size_t headerSize = FindChunk(first, 16, first.size(), "STMP") + 12;
    char note[160];
    snprintf(note, sizeof note, "%d-entry resource-file packs of %zu bytes, %zu of them header", kEntries, first.size(),
             headerSize);
    bench::Note(note);

    bench::Compare("resource-file pack load vs plain parse into unordered_map", 31,
                   [&] {
                       CLangPack2 pack(paths[0].c_str());
                       if (!pack.LoadTexts(paths[0].c_str(), true))
                           fprintf(stderr, "the bench pack does not load\n");
                       bench::Consume(pack.GetText(L"Dialog1.Control.Item1"));
                   },
                   [&] { bench::Consume(PlainParse(paths[0]).size()); });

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
    bench::Compare("scan of 50 packs vs reading 50 headers of known paths", 31,
                   [&] { manager.ScanFolder(folder.c_str(), L"Zephrane"); },
                   [&] {
                       size_t read = 0;
                       for (const std::wstring& path : paths)
                           read += ReadStart(path, headerSize).size();
                       bench::Consume(read);
                   });
    // The scan opens each file twice: once to see that it is no pack of the
    // LANGPACK family (its first 8 bytes), once to read it as a resource file.
    bench::Compare("scan of 50 packs vs two opens per file reading 8 bytes, then the header", 31,
                   [&] { manager.ScanFolder(folder.c_str(), L"Zephrane"); },
                   [&] {
                       size_t read = 0;
                       for (const std::wstring& path : paths)
                           read += ReadStart(path, 8).size() + ReadStart(path, headerSize).size();
                       bench::Consume(read);
                   });

    for (const std::wstring& path : paths)
        DeleteFileW(path.c_str());
    RemoveDirectoryW(folder.c_str());
    return 0;
}
