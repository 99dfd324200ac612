// Loading a 20,000-entry "LANGPU16" pack and looking texts up in it, against
// a plain parse of the same bytes into a std::unordered_map and a find on it.
#include "bench/support/Bench.h"
#include "foundation/win32/WinApi.h"
#include "framework/AfxFile.h"
#include "langres/LangPack.h"
#include "langres/LangPackMan.h"
#include "langres/TranslateText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kEntries = 20000;

// Writes the value little-endian: 0x01020304 becomes the bytes 04 03 02 01.
void PutU32(std::string& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>(value >> (8 * i) & 0xFF);
}

// The field is a 4-byte byte count that includes a 2-byte terminator, then the UTF-16LE units,
// then that terminator. For example, L"8" gives the count 4 followed by 38 00 00 00.
std::string Utf16Field(const std::wstring& text)
{
    std::string field;
    PutU32(field, static_cast<uint32_t>(2 * (text.size() + 1)));
    for (wchar_t unit : text) {
        field += static_cast<char>(unit & 0xFF);
        field += static_cast<char>(unit >> 8);
    }
    return field + std::string(2, '\0');
}

std::wstring KeyOf(int i)
{
    // The i % 97 part repeats, but the appended i makes every key unique.
    return L"Dialog" + std::to_wstring(i % 97) + L".Control.Item" + std::to_wstring(i);
}

std::wstring TextOf(int i)
{
    return L"Ein \u00fcbersetzter Text f\u00fcr Eintrag Nummer " + std::to_wstring(i);
}

// A "LANGPU16" file, version 1, entry version 1.
std::string MakePack()
{
    std::string header = Utf16Field(L"Zephrane") + Utf16Field(L"8") + Utf16Field(L"Deutsch") + Utf16Field(L"Bench");
    // Layout: an 8-byte magic, the version at 8, the entry version at 12 and the header size at
    // 16, with the header itself starting at 20. PlainParse relies on these offsets.
    std::string bytes = "LANGPU16";
    PutU32(bytes, 1);
    PutU32(bytes, 1);
    PutU32(bytes, static_cast<uint32_t>(header.size()));
    bytes += header;
    PutU32(bytes, kEntries);
    // Each record is prefixed with its own size: the key and text fields, then three 32-bit values
    // the plain parse never reads.
    for (int i = 0; i < kEntries; ++i) {
        std::string record = Utf16Field(KeyOf(i)) + Utf16Field(TextOf(i));
        PutU32(record, 0);
        PutU32(record, 0);
        PutU32(record, 1);
        PutU32(bytes, static_cast<uint32_t>(record.size()));
        bytes += record;
    }
    return bytes;
}

std::wstring TempPath(const wchar_t* name)
{
    wchar_t folder[MAX_PATH];
    // GetTempPathW returns a path ending in a backslash, so the name is appended directly.
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name;
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

uint32_t U32At(const std::vector<unsigned char>& bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// What a caller would write without the pack class: read the file, walk the
// records and put each key and text into a map.
std::unordered_map<std::wstring, std::wstring> PlainParse(const std::wstring& path)
{
    CFile file;
    file.Open(path.c_str(), CFile::modeRead);
    std::vector<unsigned char> bytes(static_cast<size_t>(file.GetLength()));
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    std::unordered_map<std::wstring, std::wstring> map;
    // Skips the magic, both versions and the header-size field (8 + 4 + 4 + 4 = 20 bytes), then
    // the header.
    size_t at = 20 + U32At(bytes, 16);
    const uint32_t count = U32At(bytes, at);
    at += 4;
    auto text = [&](size_t& pos) {
        const uint32_t length = U32At(bytes, pos);
        // The byte count includes the terminator, so a count of 4 yields one unit. Reading the
        // bytes as wchar_t relies on little-endian 16-bit units.
        std::wstring value(reinterpret_cast<const wchar_t*>(&bytes[pos + 4]), length / 2 - 1);
        pos += 4 + length;
        return value;
    };
    for (uint32_t i = 0; i < count; ++i) {
        // Jumping to recordEnd skips the trailing values after the two texts.
        const size_t recordEnd = at + 4 + U32At(bytes, at);
        size_t pos = at + 4;
        std::wstring key = text(pos);
        // The key is read into a local first, because the order in which the two arguments of
        // emplace are evaluated is unspecified.
        map.emplace(std::move(key), text(pos));
        at = recordEnd;
    }
    return map;
}

void LoadPack(const std::wstring& path)
{
    // Constructing the pack, opening the file, reading the header and loading the entries all fall
    // inside each timed round.
    CLangPack pack(path.c_str());
    CFile file;
    file.Open(path.c_str(), CFile::modeRead);
    uint32_t version = 0, entryVersion = 0;
    if (!pack.ReadHeader(file, version, entryVersion) || !pack.LoadEntries(file, true, entryVersion))
        fprintf(stderr, "the bench pack does not load\n");
    bench::Consume(pack.GetText(L"Dialog1.Control.Item1"));
}

} // namespace

int main()
{
    const std::wstring path = TempPath(L"Zephrane-bench.kvlLang");
    WriteBytes(path, MakePack());

    bench::Note("20,000-entry LANGPU16 pack");
    bench::Compare("load pack vs plain parse into unordered_map", 31, [&] { LoadPack(path); },
                   [&] { bench::Consume(PlainParse(path).size()); });

    g_langPackMan.AddPackFile(path.c_str());
    // Selects index 0, the pack just added.
    g_langPackMan.SelectPack(0);
    if (!g_langPackMan.GetCurrentPack())
        fprintf(stderr, "the bench pack cannot be selected\n");
    const std::unordered_map<std::wstring, std::wstring> map = PlainParse(path);

    // Every key once, in a shuffled order, plus as many keys that are missing.
    std::vector<std::wstring> keys;
    // Gives 40,000 lookups, half of them for keys that are not in the pack.
    for (int i = 0; i < kEntries; ++i) {
        keys.push_back(KeyOf(i));
        keys.push_back(KeyOf(i) + L".Missing");
    }
    // A fixed seed makes the shuffled order the same on every run.
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    // These pointers point into keys, which must not change afterwards or they would dangle.
    std::vector<const wchar_t*> keyTexts;
    for (const std::wstring& key : keys)
        keyTexts.push_back(key.c_str());

    bench::Compare("TranslateText vs unordered_map find", 31,
                   [&] {
                       size_t found = 0;
                       for (const wchar_t* key : keyTexts)
                           found += TranslateText(key, L"default")[0];
                       bench::Consume(found);
                   },
                   [&] {
                       size_t found = 0;
                       for (const std::wstring& key : keys) {
                           const auto it = map.find(key);
                           found += (it == map.end() ? L"default" : it->second.c_str())[0];
                       }
                       bench::Consume(found);
                   });
    DeleteFileW(path.c_str());
    return 0;
}
