// Corrupt language packs, made by mutating good ones many thousand times with
// a fixed seed: reading them must neither crash nor hang, nor read outside
// the data, nor allocate for lengths the file cannot hold.
#include "langres/LangPackFormat.h"
#include "langres/LangPackMan.h"

#include "tests/support/PackFileBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace {

std::atomic<bool> g_trackAllocations{ false };
std::atomic<size_t> g_largestAllocation{ 0 };

} // namespace

// Every allocation of this test program goes through here, so the test can
// see the largest single request made while it watches.
void* operator new(std::size_t size)
{
    if (g_trackAllocations.load(std::memory_order_relaxed)) {
        size_t seen = g_largestAllocation.load();
        while (size > seen && !g_largestAllocation.compare_exchange_weak(seen, size)) {
        }
    }
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

using namespace testing_support;

namespace {

constexpr unsigned kSeed = 20240611;

// Records the largest single allocation while it lives.
class AllocationWatch
{
public:
    AllocationWatch()
    {
        g_largestAllocation = 0;
        g_trackAllocations = true;
    }
    ~AllocationWatch() { g_trackAllocations = false; }
    size_t Largest() const { return g_largestAllocation; }
};

// Holds bytes directly against an inaccessible page, after them or before
// them, so that any read past either end faults at once.
class GuardedBuffer
{
public:
    GuardedBuffer()
    {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        m_pageSize = info.dwPageSize;
        m_base = static_cast<unsigned char*>(
            VirtualAlloc(nullptr, (kDataPages + 2) * m_pageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        VirtualProtect(m_base, m_pageSize, PAGE_NOACCESS, &old);
        VirtualProtect(m_base + (kDataPages + 1) * m_pageSize, m_pageSize, PAGE_NOACCESS, &old);
    }
    ~GuardedBuffer() { VirtualFree(m_base, 0, MEM_RELEASE); }
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    size_t Capacity() const { return kDataPages * m_pageSize; }

    const unsigned char* Place(const std::string& bytes, bool guardAfter)
    {
        unsigned char* data = guardAfter ? m_base + m_pageSize + Capacity() - bytes.size() : m_base + m_pageSize;
        memcpy(data, bytes.data(), bytes.size());
        return data;
    }

private:
    static constexpr size_t kDataPages = 4;
    size_t m_pageSize = 4096;
    unsigned char* m_base = nullptr;
};

std::vector<std::string> GoodPacks()
{
    const std::wstring nativeName = L"Deutsch (\u00d6sterreich)";
    auto fill = [&](PackFileBuilder builder) {
        builder.Header(L"Zephrane", L"8", nativeName, L"Kommentar").HeaderExtra("pad");
        builder.Entry(L"Menu.Options.Languages", L"Sprachen...", 1, "xtra");
        builder.Entry(L"Tolvex", L"Konnte %BURNDLL% nicht laden", 3);
        builder.Entry(L"Hidden", L"nicht gespeichert", 0);
        builder.Entry(L"Menu.Internet", L"Internet \u00fcberall");
        return builder.Bytes();
    };
    return { fill(PackFileBuilder("LANGPACK")), fill(PackFileBuilder("LANGPCK2", 1, 1)),
             fill(PackFileBuilder("LANGPU16", 1, 1)), fill(PackFileBuilder("LANGPCK2", 0, 0x80000000)) };
}

// One random corruption: bytes changed, the file cut, a length field made
// huge or off by a little, or bytes put in or taken out.
std::string Mutate(std::string bytes, std::mt19937& random)
{
    auto below = [&random](size_t n) { return n == 0 ? size_t(0) : static_cast<size_t>(random() % n); };
    const int rounds = 1 + static_cast<int>(below(3));
    for (int round = 0; round < rounds; ++round) {
        switch (below(5)) {
        case 0:
            for (size_t n = 1 + below(6); n > 0 && !bytes.empty(); --n)
                bytes[below(bytes.size())] = static_cast<char>(random());
            break;
        case 1:
            bytes.resize(below(bytes.size() + 1));
            break;
        case 2: {
            if (bytes.size() < 4)
                break;
            const uint32_t values[] = { 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFCu, 0x10000u,
                                        static_cast<uint32_t>(bytes.size()), static_cast<uint32_t>(bytes.size() + 1),
                                        static_cast<uint32_t>(random() % 64), 0u };
            const std::string field = PackU32(values[below(sizeof values / sizeof values[0])]);
            bytes.replace(below(bytes.size() - 3), 4, field);
            break;
        }
        case 3: {
            std::string inserted(1 + below(12), '\0');
            for (char& ch : inserted)
                ch = static_cast<char>(random());
            bytes.insert(below(bytes.size() + 1), inserted);
            break;
        }
        default:
            if (!bytes.empty())
                bytes.erase(below(bytes.size()), 1 + below(12));
            break;
        }
    }
    return bytes;
}

TEST(PackRobustnessTest, EntryTablesNeverReadOutsideTheirData)
{
    const std::vector<std::string> goods = GoodPacks();
    const uint32_t entryVersions[] = { 0, 1, 2, 0x80000000u };
    GuardedBuffer buffer;
    std::mt19937 random(kSeed);
    int complete = 0;
    for (int iteration = 0; iteration < 20000; ++iteration) {
        const std::string& good = goods[static_cast<size_t>(iteration) % goods.size()];
        // The table starts somewhere in the file; any start will do for data
        // this broken.
        std::string table = Mutate(good, random);
        table.erase(0, std::min(table.size(), static_cast<size_t>(random() % 96)));
        ASSERT_LE(table.size(), buffer.Capacity());
        const uint32_t entryVersion = entryVersions[random() % 4];
        const bool unicode = random() % 2 == 0;

        for (bool guardAfter : { true, false }) {
            const unsigned char* data = buffer.Place(table, guardAfter);
            size_t entries = 0;
            AllocationWatch watch;
            const bool ok = ParsePackEntries(data, table.size(), entryVersion, unicode,
                                             [&](const CString& key, const CString& text) {
                                                 ++entries;
                                                 EXPECT_LE(static_cast<size_t>(key.GetLength()), table.size());
                                                 EXPECT_LE(static_cast<size_t>(text.GetLength()), table.size());
                                             });
            complete += ok;
            EXPECT_LE(entries, table.size() / 4);
            ASSERT_LE(watch.Largest(), 2 * table.size() + 256) << "iteration " << iteration;
        }
    }
    // The mutations leave some tables whole; the rest must have been refused.
    EXPECT_GT(complete, 0);
}

TEST(PackRobustnessTest, CorruptPackFilesAreRefusedOrReadWithinTheirSize)
{
    const std::vector<std::string> goods = GoodPacks();
    TempFolder folder;
    const std::wstring path = folder / L"Zephrane-mutant.kvlLang";
    // The first file read as a resource file brings the process's stream
    // manager and system object into being, once; that is no reading of the
    // file and is done before the watch.
    ASSERT_TRUE(WriteFileBytes(path, "URESFILE" + std::string(8, '\0')));
    CLangPackMan().AddPackFile(path.c_str());
    std::mt19937 random(kSeed + 1);
    int accepted = 0, loaded = 0;
    for (int iteration = 0; iteration < 3000; ++iteration) {
        const std::string bytes = Mutate(goods[static_cast<size_t>(iteration) % goods.size()], random);
        ASSERT_TRUE(WriteFileBytes(path, bytes));

        CLangPackMan manager;
        {
            AllocationWatch watch;
            manager.AddPackFile(path.c_str());
            if (manager.GetPackCount() == 1) {
                ++accepted;
                manager.SelectPack(0);
                if (manager.GetCurrentPack()) {
                    ++loaded;
                    EXPECT_TRUE(manager.GetCurrentPack()->IsLoaded());
                }
            }
            ASSERT_LE(watch.Largest(), 2 * bytes.size() + 1024) << "iteration " << iteration;
        }
    }
    EXPECT_GT(accepted, loaded);
    EXPECT_GT(loaded, 0);
}

} // namespace
