// The resource-file pack's full load against the general resource-file reader
// on generated files: duplicate keys, absent and oddly ended strings, several
// string tables, tables and chunks cut short. For every file the pack must
// end with what copying the reader's table into it gave.
#include "langres/LangPack2.h"

#include "tests/support/ResourcePackReference.h"
#include "tests/support/TempFolder.h"
#include "tests/support/chf/ChunkBytes.h"
#include "tests/support/chf/ChunkTestStreams.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace testing_support;

namespace {

// Makes resource files from a fixed seed, each a mix of what the readers must
// agree on.
class CResourceFileGenerator
{
public:
    std::string File()
    {
        std::string sequence;
        if (Chance(4))
            sequence += ChunkBytes("apid", String() + String());
        if (!Chance(5))
            sequence += ChunkBytes("lang", String() + String() + String());
        sequence += ChunkBytes("apid", String() + String()) + ChunkBytes("cmnt", String());
        for (int tables = Pick(4); tables > 0; --tables)
            sequence += StringTableChunk();
        if (Chance(5))
            sequence += ChunkBytes("note", "after the tables");
        if (Chance(10))
            sequence += ChunkBytesSized("huge", 1000000, "too large for its sequence");
        std::string file = ChunkFileBytes("URESFILE", sequence);
        if (Chance(10))
            file.resize(Pick(static_cast<int>(file.size())));
        return file;
    }

private:
    bool Chance(int oneIn) { return Pick(oneIn) == 0; }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    // Few keys, so that many entries share one, also through units after a NUL.
    std::wstring Key()
    {
        static const std::wstring keys[] = {L"Menu.Open", L"Menu.Close", L"Dialog.Title", L"", L"M\u00fcnze",
                                            std::wstring(L"Menu.Open\0tail", 14), std::wstring(L"\0x", 2)};
        return keys[Pick(sizeof keys / sizeof keys[0])];
    }

    std::string String()
    {
        switch (Pick(8)) {
        case 0:
            return AbsentStringBytes();
        case 1:
            // One unit, which is the terminator whatever it holds.
            return U32Bytes(1) + std::string(Chance(2) ? "\0\0" : "x\0", 2);
        case 2:
            // The last unit is no 0.
            return U32Bytes(3) + std::string("a\0b\0c\0", 6);
        case 3:
            return ResourceStringBytes(L"Text " + std::to_wstring(Pick(1000)) + L" \u00e4\xD83D\xDE00");
        default:
            return ResourceStringBytes(Key());
        }
    }

    std::string Entry()
    {
        return U32Bytes(static_cast<uint32_t>(Pick(5))) + String() + String() + String() + String();
    }

    std::string TableData()
    {
        // Now and then more than 800 entries, so the reader's table grows.
        const int count = Chance(20) ? 800 + Pick(1200) : Pick(30);
        std::string entries;
        for (int i = 0; i < count; ++i)
            entries += Entry();
        switch (Pick(8)) {
        case 0:
            // A count that promises more entries than follow.
            return U32Bytes(static_cast<uint32_t>(count + 1 + Pick(3))) + entries;
        case 1:
            // An entry cut inside.
            return U32Bytes(static_cast<uint32_t>(count + 1)) + entries + Entry().substr(0, Pick(12));
        case 2:
            return U32Bytes(static_cast<uint32_t>(count)) + entries + "bytes behind the last entry";
        case 3:
            return std::string(Pick(4), 'c');
        default:
            return U32Bytes(static_cast<uint32_t>(count)) + entries;
        }
    }

    std::string StringTableChunk()
    {
        std::string payload;
        if (Chance(3))
            payload += ChunkBytes("RSID", String());
        if (Chance(3))
            payload += ChunkBytes("lang", String() + String() + String());
        if (!Chance(5))
            payload += ChunkBytes("data", TableData());
        if (Chance(4))
            payload += ChunkBytes("data", TableData());
        return ChunkBytes("STMP", payload);
    }

    std::mt19937 m_random{21};
};

TEST(LangPack2LoadMatchesReader, OnGeneratedFiles)
{
    TempFolder folder;
    const std::wstring path = folder / L"Zephrane-generated.kvlLang";
    CResourceFileGenerator generator;
    int loaded = 0;
    int refused = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string bytes = generator.File();
        const ReferencePack reference = LoadReferencePack(*CMemoryChunkStream::Create(bytes));
        (reference.loaded ? loaded : refused) += 1;

        CLangPack2 fromStream(L"elsewhere");
        fromStream.LoadTexts(*CMemoryChunkStream::Create(bytes), L"elsewhere", true);
        EXPECT_EQ(DifferenceFromReference(fromStream, reference), "") << "file " << i << " read from a stream";

        // Every tenth also from a file, as the pack manager loads it.
        if (i % 10 == 0) {
            ASSERT_TRUE(WriteFileBytes(path, bytes));
            CLangPack2 fromFile(path.c_str());
            fromFile.LoadTexts(path.c_str(), true);
            EXPECT_EQ(DifferenceFromReference(fromFile, reference), "") << "file " << i << " read from its file";
        }
    }
    // Both outcomes must be well represented, or the comparison proves little.
    EXPECT_GT(loaded, 100);
    EXPECT_GT(refused, 100);
}

} // namespace
