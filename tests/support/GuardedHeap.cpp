#include "tests/support/GuardedHeap.h"

#include "foundation/win32/WinApi.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

using MallocFunction = void*(__cdecl*)(size_t);
using ReallocFunction = void*(__cdecl*)(void*, size_t);
using FreeFunction = void(__cdecl*)(void*);

// The C library's own functions: the program's references to malloc,
// realloc and free land in this file, so the library's are found by name.
struct LibraryHeap
{
    MallocFunction malloc;
    ReallocFunction realloc;
    FreeFunction free;
};

template <class Function>
Function FindInLibrary(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Found on first use, without a function-local static: the run-time's guard
// of such statics may itself allocate before the program starts.
LibraryHeap g_libraryHeap{};
std::atomic<bool> g_libraryHeapFound{ false };

const LibraryHeap& GetLibraryHeap()
{
    if (!g_libraryHeapFound.load(std::memory_order_acquire)) {
        HMODULE library = GetModuleHandleW(L"msvcrt.dll");
        g_libraryHeap = LibraryHeap{ FindInLibrary<MallocFunction>(library, "malloc"),
                                     FindInLibrary<ReallocFunction>(library, "realloc"),
                                     FindInLibrary<FreeFunction>(library, "free") };
        if (!g_libraryHeap.malloc || !g_libraryHeap.realloc || !g_libraryHeap.free)
            std::abort();
        g_libraryHeapFound.store(true, std::memory_order_release);
    }
    return g_libraryHeap;
}

struct GuardedBlock
{
    unsigned char* data;
    void* mapping;
    size_t size;
};

// A few thousand blocks live at once at most while a test watches; a block
// that finds the table full goes to the library's heap unguarded.
constexpr int kMaxGuardedBlocks = 4096;

SRWLOCK g_lock = SRWLOCK_INIT;
GuardedBlock g_blocks[kMaxGuardedBlocks];
std::atomic<int> g_liveBlocks{ 0 };
std::atomic<int> g_blocksMade{ 0 };
// The thread whose allocations are guarded; 0 when no scope is open.
std::atomic<DWORD> g_guardedThread{ 0 };

class TableLock
{
public:
    TableLock() { AcquireSRWLockExclusive(&g_lock); }
    ~TableLock() { ReleaseSRWLockExclusive(&g_lock); }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;
};

bool IsGuardedThread()
{
    const DWORD thread = g_guardedThread.load(std::memory_order_acquire);
    return thread != 0 && thread == GetCurrentThreadId();
}

size_t PageSize()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

// The block ends at the guard page, so its start is as aligned as the
// largest power of two that divides its size: all that an object of that
// size can need, so objects made under the guard work as usual.
void* AllocateGuarded(size_t size)
{
    const size_t page = PageSize();
    const size_t dataPages = (size + page - 1) / page;
    auto* mapping = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, (dataPages + 1) * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (!mapping)
        return nullptr;
    DWORD old = 0;
    if (!VirtualProtect(mapping + dataPages * page, page, PAGE_NOACCESS, &old)) {
        VirtualFree(mapping, 0, MEM_RELEASE);
        return nullptr;
    }
    unsigned char* data = mapping + dataPages * page - size;
    TableLock lock;
    for (GuardedBlock& block : g_blocks) {
        if (block.data == nullptr) {
            block = GuardedBlock{ data, mapping, size };
            g_liveBlocks.fetch_add(1, std::memory_order_release);
            g_blocksMade.fetch_add(1, std::memory_order_relaxed);
            return data;
        }
    }
    VirtualFree(mapping, 0, MEM_RELEASE);
    return GetLibraryHeap().malloc(size);
}

// Takes the block out of the table; false when it is not a guarded block.
bool TakeGuarded(void* data, GuardedBlock& taken)
{
    if (g_liveBlocks.load(std::memory_order_acquire) == 0)
        return false;
    TableLock lock;
    for (GuardedBlock& block : g_blocks) {
        if (block.data == data) {
            taken = block;
            block = GuardedBlock{};
            g_liveBlocks.fetch_sub(1, std::memory_order_release);
            return true;
        }
    }
    return false;
}

// The size of a guarded block; false when it is not one.
bool FindGuarded(void* data, size_t& size)
{
    if (g_liveBlocks.load(std::memory_order_acquire) == 0)
        return false;
    TableLock lock;
    for (const GuardedBlock& block : g_blocks) {
        if (block.data == data) {
            size = block.size;
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" void* __cdecl malloc(size_t size)
{
    if (size > 0 && IsGuardedThread()) {
        if (void* data = AllocateGuarded(size))
            return data;
    }
    return GetLibraryHeap().malloc(size);
}

extern "C" void __cdecl free(void* data)
{
    if (data == nullptr)
        return;
    GuardedBlock block{};
    if (TakeGuarded(data, block)) {
        VirtualFree(block.mapping, 0, MEM_RELEASE);
        return;
    }
    GetLibraryHeap().free(data);
}

extern "C" void* __cdecl realloc(void* data, size_t size)
{
    if (data == nullptr)
        return malloc(size);
    size_t oldSize = 0;
    if (!FindGuarded(data, oldSize))
        return GetLibraryHeap().realloc(data, size);
    if (size == 0) {
        free(data);
        return nullptr;
    }
    // A failed move leaves the old block, as realloc does.
    void* moved = malloc(size);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, data, size < oldSize ? size : oldSize);
    free(data);
    return moved;
}

namespace testing_support {

GuardedHeapScope::GuardedHeapScope() : m_blocksAtStart(g_blocksMade.load())
{
    g_guardedThread.store(GetCurrentThreadId(), std::memory_order_release);
}

GuardedHeapScope::~GuardedHeapScope()
{
    g_guardedThread.store(0, std::memory_order_release);
}

int GuardedHeapScope::GuardedBlocks() const
{
    return g_blocksMade.load() - m_blocksAtStart;
}

} // namespace testing_support
