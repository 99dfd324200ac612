/*
 * Builds the table of readers that the fuzz program drives, each pairing a name with a function
 * that makes seed inputs and a function that reads arbitrary bytes. The readers parse chunk files,
 * resource files, pack entry tables and whole pack files through the language-resource classes,
 * and fold a little of what they read into a volatile sink. Most return true when the bytes were
 * accepted and false when the parser refused them, while ReadResourcePack throws ReadersDisagree,
 * which nothing here catches, so a mismatch between two loaders escapes as a finding. The seeds
 * come from the test-support builders, and the table itself is built once, on the first call, and
 * returned by reference.
 */
#include "fuzz/Readers.h"

#include "foundation/win32/WinApi.h"
#include "fuzz/ChunkEditReader.h"
#include "fuzz/GuardedPathReader.h"
#include "fuzz/PathReaders.h"
#include "langres/LangPack.h"
#include "langres/LangPack2.h"
#include "langres/LangPackMan.h"
#include "langres/UResFile.h"
#include "langres/chf/ChunkFile.h"
#include "tests/support/PackFileBuilder.h"
#include "tests/support/ResourcePackReference.h"
#include "tests/support/TempFolder.h"
#include "tests/support/chf/ChunkBytes.h"
#include "tests/support/chf/ChunkTestStreams.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace testing_support;

namespace {

// Keeps the readers' results alive, so the reading is not optimised away.
volatile size_t g_sink = 0;

// Visits every chunk the iterator yields and reads up to the first 64 bytes of each. It descends
// into sub-iterators only while depth is below 8, which bounds the recursion on deeply nested
// inputs: chunks at depth 8 are read but never opened further.
void WalkSequence(chf::CChunkIterator& iterator, int depth)
{
    while (iterator.Next()) {
        {
            // The chunk's stream reference lives only in this block, so it is released before the
            // sub-iterator is opened.
            chf::TRef<chf::CChunkStream> chunk = iterator.OpenChunkStream();
            unsigned char bytes[64];
            const uint64_t remaining = chunk->GetRemaining();
            // Clamps the read to the buffer. A chunk with 1000 bytes left reads 64, one with 10
            // reads 10, and an empty one reads 0 and adds nothing to the sink.
            const int32_t count = static_cast<int32_t>(remaining < sizeof bytes ? remaining : sizeof bytes);
            chunk->Read(bytes, count);
            g_sink = g_sink + (count > 0 ? bytes[0] : 0);
        }
        if (depth < 8) {
            chf::TRef<chf::CChunkIterator> nested = iterator.OpenSubIterator();
            WalkSequence(*nested, depth + 1);
        }
    }
}

bool ReadChunkFile(const unsigned char* data, size_t size)
{
    try {
        auto stream = CByteViewChunkStream::Create(data, size);
        chf::TRef<chf::CChunkFile> root = chf::CChunkFile::Open(stream.Get());
        WalkSequence(*root, 0);
        // A walk that ended without throwing still counts as refused when the root reports IsCut.
        return !root->IsCut();
    } catch (const std::exception&) {
        return false;
    }
}

// Reads the input twice, each time over a fresh stream. The first pass loads only the header, so
// that path runs even when the full load throws; the second pass loads everything and walks the
// string table, and only it decides the result.
bool ReadResourceFile(const unsigned char* data, size_t size)
{
    try {
        // A header that fails to load is ignored here; the full load below still runs on the same
        // bytes.
        CUResFile header;
        header.LoadHeader(*CByteViewChunkStream::Create(data, size));
        g_sink = g_sink + wcslen(header.GetNativeName());
    } catch (const std::exception&) {
    }
    try {
        CUResFile file;
        file.Load(*CByteViewChunkStream::Create(data, size));
        vemo::CResourceStringTable::Iterator it(file.GetStringTable());
        while (it.Next())
            g_sink = g_sink + static_cast<size_t>(it.Current().key.GetLength() + it.Current().text.GetLength());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Raised when two readers disagree; no reader's own error, so the input is
// kept as a finding.
struct ReadersDisagree {
};

// The resource-file pack's full load over the input where it lies, held
// against the general reader's load copied into a pack: any difference is a
// finding.
bool ReadResourcePack(const unsigned char* data, size_t size)
{
    // Each loader gets its own stream over the same bytes, so neither starts from the position the
    // other left.
    const ReferencePack reference = LoadReferencePack(*CByteViewChunkStream::Create(data, size));
    CLangPack2 pack(L"fuzz");
    pack.LoadTexts(*CByteViewChunkStream::Create(data, size), L"fuzz", true);
    const std::string difference = DifferenceFromReference(pack, reference);
    // An empty difference means the two loads agree. Anything else is printed before the throw,
    // because ReadersDisagree carries no text.
    if (!difference.empty()) {
        fprintf(stderr, "the pack's load and the resource-file reader disagree: %s\n", difference.c_str());
        throw ReadersDisagree();
    }
    return pack.IsLoaded();
}

// A pack whose text encoding is chosen by the caller instead of a header.
class CFuzzPack : public CLangPack
{
public:
    // Sets the encoding flag directly, because ParseEntries decodes by m_bUnicode and no header is
    // read on this path.
    explicit CFuzzPack(bool unicode) : CLangPack(L"fuzz") { m_bUnicode = unicode; }
};

// The first byte picks the encoding and the entry version; the rest is an
// entry table, parsed where it lies.
bool ReadPackTable(const unsigned char* data, size_t size)
{
    // An empty input has no selector byte and is refused.
    if (size == 0)
        return false;
    const uint32_t entryVersions[] = {0, 1, 2, 0x80000000u};
    CFuzzPack pack((data[0] & 4) != 0);
    // Bit 2 of the first byte picks UTF-16 and bits 0 and 1 index entryVersions. Byte 5 (binary
    // 101) gives UTF-16 with version 1, and byte 3 gives 0x80000000 in the narrow encoding.
    const bool complete = pack.ParseEntries(data + 1, size - 1, entryVersions[data[0] & 3]);
    // Looks up a key that every pack builder writes, so a successful parse also exercises the
    // lookup.
    g_sink = g_sink + (pack.GetText(L"Tolvex") ? 1 : 0);
    return complete;
}

// Whole pack files through the pack manager, as the programs read them: the
// LANGPACK family's reader first, then the resource-file pack's probe and load.
bool ReadPackFile(const unsigned char* data, size_t size)
{
    // The folder and path are static, so every call rewrites the same file instead of creating one
    // per input.
    static TempFolder folder;
    static const std::wstring path = folder / L"Zephrane-fuzz.kvlLang";
    // OPEN_ALWAYS reopens the file left by the previous call. SetEndOfFile then cuts off whatever
    // a longer earlier input left, so a 10-byte input after a 50-byte one leaves exactly 10 bytes.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool ok = file != INVALID_HANDLE_VALUE && WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) &&
                    SetEndOfFile(file);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    // A file that cannot be written is the harness's own failure, so it escapes as runtime_error
    // instead of counting as a refusal.
    if (!ok)
        throw std::runtime_error("cannot write the fuzz pack file");
    // A fresh manager for each call. The input counts as accepted only when exactly one pack is
    // listed and selecting it yields a current pack.
    CLangPackMan manager;
    manager.AddPackFile(path.c_str());
    if (manager.GetPackCount() != 1)
        return false;
    manager.SelectPack(0);
    return manager.GetCurrentPack() != nullptr;
}

// Three seeds: an empty chunk file, one with top-level chunks around a two-level nest, and one
// with that nest twice followed by 7 stray bytes.
std::vector<std::string> ChunkSeeds()
{
    const std::string nested = ChunkBytes("outr", ChunkBytes("leaf", "abcdefghij") +
                                                      ChunkBytes("innr", ChunkBytes("deep", "KLMNOP") + ChunkBytes("last", "")));
    return {ChunkFileBytes("TESTFILE", ""), ChunkFileBytes("TESTFILE", ChunkBytes("head", "0123456789") + nested + ChunkBytes("end.", "!")),
            ChunkFileBytes("TESTFILE", nested + nested + std::string(7, 'x'))};
}

// Keys run from Menu.Item0 to Menu.Item(count-1), and each text carries a non-ASCII character for
// the decoders.
std::vector<ResourceEntry> SampleEntries(int count)
{
    std::vector<ResourceEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({L"Menu.Item" + std::to_wstring(i), L"Eintrag \u00fc" + std::to_wstring(i)});
    return entries;
}

std::vector<std::string> ResourceSeeds()
{
    const std::string lang = ChunkBytes("lang", ResourceStringBytes(L"de-at") + ResourceStringBytes(L"Deutsch") + AbsentStringBytes());
    // Entries that share keys (also up to an inner NUL), absent texts, a
    // string of one unit and one whose last unit is no 0.
    auto entry = [](const std::string& key, const std::string& text) {
        // Every entry has the same shape: a 1, the key, the text, an absent string and the
        // one-unit string "x".
        return U32Bytes(1) + key + text + AbsentStringBytes() + ResourceStringBytes(L"x");
    };
    // The leading count of 6 matches the six entries appended after it.
    const std::string oddEntries =
        U32Bytes(6) + entry(ResourceStringBytes(L"Menu.Open"), ResourceStringBytes(L"\u00d6ffnen")) +
        entry(ResourceStringBytes(std::wstring(L"Menu.Open\0alt", 13)), ResourceStringBytes(L"Auf")) +
        entry(ResourceStringBytes(L"Menu.Open"), AbsentStringBytes()) +
        entry(AbsentStringBytes(), U32Bytes(1) + std::string("y\0", 2)) +
        entry(U32Bytes(1) + std::string(2, '\0'), U32Bytes(3) + std::string("a\0b\0c\0", 6)) +
        entry(ResourceStringBytes(L"Menu.Close"), ResourceStringBytes(L"Schlie\u00dfen"));
    // The four seeds are a file with 12 entries, a file with none, a set with two string tables
    // (one carrying its own RSID and lang chunks), and one whose single table holds the odd
    // entries.
    return {ResourceFileBytes(L"de-at", L"Deutsch (\u00d6sterreich)", SampleEntries(12)),
            ResourceFileBytes(L"en", L"English", {}),
            ChunkFileBytes("URESFILE", ChunkBytes("RSID", ResourceStringBytes(L"set")) + lang +
                                           ChunkBytes("STMP", ChunkBytes("RSID", ResourceStringBytes(L"Menus")) + lang +
                                                                  ChunkBytes("data", StringTableBytes(SampleEntries(3)))) +
                                           ChunkBytes("STMP", ChunkBytes("data", StringTableBytes(SampleEntries(5))))),
            ChunkFileBytes("URESFILE", lang + ChunkBytes("apid", ResourceStringBytes(L"Zephrane") + ResourceStringBytes(L"8")) +
                                           ChunkBytes("STMP", ChunkBytes("data", oddEntries)))};
}

std::vector<PackFileBuilder> PackBuilders()
{
    // Gives each builder the same header and the same four entries. The builders differ only in
    // their magic and in the two numbers passed after it.
    auto fill = [](PackFileBuilder builder) {
        builder.Header(L"Zephrane", L"8", L"Deutsch (\u00d6sterreich)", L"Kommentar").HeaderExtra("pad");
        builder.Entry(L"Menu.Options.Languages", L"Sprachen...", 1, "xtra");
        builder.Entry(L"Tolvex", L"Konnte %BURNDLL% nicht laden", 3);
        builder.Entry(L"Hidden", L"nicht gespeichert", 0);
        builder.Entry(L"Menu.Internet", L"Internet \u00fcberall");
        return builder;
    };
    // The order matters: PackTableSeeds pairs these builders by index with its selector bytes.
    return {fill(PackFileBuilder("LANGPACK")), fill(PackFileBuilder("LANGPCK2", 1, 1)),
            fill(PackFileBuilder("LANGPU16", 1, 1)), fill(PackFileBuilder("LANGPCK2", 0, 0x80000000))};
}

std::vector<std::string> PackFileSeeds()
{
    std::vector<std::string> seeds;
    for (const PackFileBuilder& builder : PackBuilders())
        seeds.push_back(builder.Bytes());
    return seeds;
}

std::vector<std::string> PackTableSeeds()
{
    // Each pack's entry table (from its count on), behind the byte that says
    // how to read it: entry version 0, 1, 1 in UTF-16, and 0x80000000.
    const char selectors[] = {0, 1, 5, 3};
    std::vector<std::string> seeds;
    const std::vector<PackFileBuilder> builders = PackBuilders();
    for (size_t i = 0; i < builders.size(); ++i)
        seeds.push_back(std::string(1, selectors[i]) + builders[i].Bytes().substr(builders[i].EntryOffset(0) - 4));
    return seeds;
}

// Reads one byte past its input.
bool ReadOnePastTheEnd(const unsigned char* data, size_t size)
{
    g_sink = g_sink + data[size];
    return true;
}

// Holds a hundred times its input at once.
bool AllocateForAClaimedSize(const unsigned char*, size_t size)
{
    std::vector<unsigned char> held(100 * size + (2u << 20));
    g_sink = g_sink + held.size();
    return true;
}

} // namespace

const std::vector<FuzzReader>& FuzzReaders()
{
    // The respack-file entry feeds resource files through the same pack-file path as
    // langpack-file. The entries marked true at the end run only when named.
    static const std::vector<FuzzReader> readers = {
        {"chunk", ChunkSeeds, ReadChunkFile},
        {"chunk-edit", ChunkSeeds, EditChunkFile},
        {"uresfile", ResourceSeeds, ReadResourceFile},
        {"langpack", PackTableSeeds, ReadPackTable},
        {"langpack-file", PackFileSeeds, ReadPackFile},
        {"respack-file", ResourceSeeds, ReadPackFile},
        {"respack", ResourceSeeds, ReadResourcePack},
        {"path-uri", NativePathSeeds, ReadNativePath},
        {"uri-parts", URIPartsSeeds, ReadURIParts},
        {"uri-resolve", URIResolutionSeeds, ReadURIResolution},
        {"uri-resolve-parts", URIResolutionOfPartsSeeds, ReadURIResolutionOfParts},
        {"guarded-path", GuardedPathSeeds, ReadGuardedPath},
        {"faulty-overread", ChunkSeeds, ReadOnePastTheEnd, true},
        {"faulty-overallocation", ChunkSeeds, AllocateForAClaimedSize, true},
    };
    return readers;
}
