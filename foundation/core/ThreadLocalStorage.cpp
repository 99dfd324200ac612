/*
 * Gives every thread its own table of numbered slots, each holding an int and a counted object, on
 * top of one operating-system thread-local pointer. The manager hands out indices and keeps one
 * record per thread in a list under its mutex. Each thread's record pointer sits in the
 * operating-system slot, so reads take no lock. A CThreadLocalStorage owns one index and forwards
 * to the manager; freeing it clears that entry in every record.
 */
#include "foundation/core/ThreadLocalStorage.h"

#include "foundation/core/GlobalMutex.h"
#include "foundation/core/MutexLock.h"
#include "foundation/core/ThreadManager.h"
#include "foundation/core/StaticHolder.h"

#include <utility>

namespace vemo {

namespace {

// Releases a chain of records one after another rather than through the
// records' own destructors, which would recurse once per thread.
template <class Record>
void FreeRecordChain(std::unique_ptr<Record> head)
{
    // Moving next into head destroys the old head only after its next was taken, so each pass
    // frees one record.
    while (head != nullptr)
        head = std::move(head->next);
}

// At namespace scope, so that an ending thread can tell whether the manager
// exists without making it.
TStaticHolder<CThreadLocalStorageManager> g_managerHolder;

} // namespace

P<CThreadLocalStorageManager>& CThreadLocalStorageManager::GetInstance()
{
    return g_managerHolder.GetKept(&CThreadLocalStorageManager::Create);
}

// A thread that ends before anything made the manager leaves nothing to release, and no error may
// leave this noexcept call.
void CThreadLocalStorageManager::ReleaseEndingThread() noexcept
{
    if (!g_managerHolder.IsReady())
        return;
    try {
        GetInstance()->ReleaseThread();
    } catch (...) {
        // The ending thread has no one to tell: its record stays to the end.
    }
}

P<CThreadLocalStorageManager> CThreadLocalStorageManager::Create()
{
    return NewObject<CThreadLocalStorageManager>();
}

// One operating-system slot serves all indices of this manager; a mark of 0 makes the first
// AllocSlot return 0.
CThreadLocalStorageManager::CThreadLocalStorageManager()
    : m_osSlot(GetSimpleThreadLocalStorageFactory()->CreateStorage())
    , m_mutex(CreateMutex())
    , m_slotMark(0)
{
}

CThreadLocalStorageManager::~CThreadLocalStorageManager()
{
    FreeRecordChain(std::move(m_records));
}

// Indices only grow here; a freed index comes back only once the mark has fallen to it.
int CThreadLocalStorageManager::AllocSlot()
{
    CMutexLock lock(m_mutex);
    return m_slotMark++;
}

void CThreadLocalStorageManager::FreeSlot(int index)
{
    std::vector<P<IBase>> released;
    {
        CMutexLock lock(m_mutex);
        for (ThreadRecord* record = m_records.get(); record != nullptr; record = record->next.get()) {
            // A thread whose table never grew this far holds nothing for this index.
            if (index < static_cast<int>(record->table.size())) {
                SlotEntry& entry = record->table[static_cast<size_t>(index)];
                released.push_back(std::move(entry.object));
                entry.value = 0;
            }
        }
        // With indices 0, 1 and 2 taken (mark 3), freeing 1 only marks it; freeing 2 then lowers
        // the mark to 1, so the next AllocSlot returns 1.
        if (index == m_slotMark - 1)
            LowerSlotMark(index);
        else
            MarkFreed(index);
    }
    // The objects go after the lock, so their destructors may use the slots.
}

void CThreadLocalStorageManager::LowerSlotMark(int index)
{
    m_slotMark = index;
    // Walks down over indices already marked free, clearing their marks as the mark passes them.
    while (m_slotMark > 0 && m_slotMark - 1 < static_cast<int>(m_freeMarks.size())
           && m_freeMarks[static_cast<size_t>(m_slotMark - 1)] != 0) {
        m_freeMarks[static_cast<size_t>(m_slotMark - 1)] = 0;
        --m_slotMark;
    }
}

void CThreadLocalStorageManager::MarkFreed(int index)
{
    // Growing to the mark covers every index handed out, so index always fits afterwards.
    if (index >= static_cast<int>(m_freeMarks.size()))
        m_freeMarks.resize(static_cast<size_t>(m_slotMark), 0);
    m_freeMarks[static_cast<size_t>(index)] = 1;
}

CThreadLocalStorageManager::ThreadRecord* CThreadLocalStorageManager::GetOwnRecord() const
{
    return static_cast<ThreadRecord*>(m_osSlot->GetValue());
}

// The record is built outside the lock; only linking it and setting the slot need the mutex.
CThreadLocalStorageManager::ThreadRecord* CThreadLocalStorageManager::MakeOwnRecord()
{
    auto record = std::make_unique<ThreadRecord>();
    record->threadId = GetThreadManager()->GetCurrentThreadId();
    ThreadRecord* own = record.get();
    std::unique_ptr<ThreadRecord> stale;
    {
        CMutexLock lock(m_mutex);
        // A record under the same id belongs to an ended thread that never
        // released it: the id has been given to this thread since.
        stale = UnlinkRecord(own->threadId);
        record->next = std::move(m_records);
        m_records = std::move(record);
        m_osSlot->SetValue(own);
    }
    // As in FreeSlot, the stale record's objects are destroyed after the lock.
    FreeRecordChain(std::move(stale));
    return own;
}

CThreadLocalStorageManager::ThreadRecord* CThreadLocalStorageManager::GetThreadRecord(int index)
{
    // Only the calling thread changes its own operating-system value, so this read needs no lock.
    ThreadRecord* record = GetOwnRecord();
    if (record == nullptr)
        record = MakeOwnRecord();
    if (index < static_cast<int>(record->table.size()))
        return record;
    // The table grows to the current mark, not just to index: with mark 5 and size 2, index 3
    // leaves a table of 5.
    CMutexLock lock(m_mutex);
    record->table.resize(static_cast<size_t>(m_slotMark));
    return record;
}

std::unique_ptr<CThreadLocalStorageManager::ThreadRecord>
CThreadLocalStorageManager::UnlinkRecord(std::uint64_t threadId)
{
    // Walking links rather than records lets the head and a later record be unlinked the same way.
    std::unique_ptr<ThreadRecord>* link = &m_records;
    while (*link != nullptr && (*link)->threadId != threadId)
        link = &(*link)->next;
    if (*link == nullptr)
        return nullptr;
    std::unique_ptr<ThreadRecord> record = std::move(*link);
    *link = std::move(record->next);
    return record;
}

void CThreadLocalStorageManager::SetValue(int index, int value)
{
    GetThreadRecord(index)->table[static_cast<size_t>(index)].value = value;
}

int CThreadLocalStorageManager::GetValue(int index)
{
    // Reading never makes a record: a thread that never wrote sees 0.
    const ThreadRecord* record = GetOwnRecord();
    if (record == nullptr || index >= static_cast<int>(record->table.size()))
        return 0;
    return record->table[static_cast<size_t>(index)].value;
}

void CThreadLocalStorageManager::SetObject(int index, IBase* object)
{
    // The assignment adds a reference to object and releases the one the entry held.
    GetThreadRecord(index)->table[static_cast<size_t>(index)].object = object;
}

IBase* CThreadLocalStorageManager::GetObject(int index)
{
    const ThreadRecord* record = GetOwnRecord();
    if (record == nullptr || index >= static_cast<int>(record->table.size()))
        return nullptr;
    // No reference is added; the entry keeps its own.
    return record->table[static_cast<size_t>(index)].object.Get();
}

void CThreadLocalStorageManager::ReleaseThread(std::uint64_t threadId)
{
    // The calling thread's own id is used when no other thread is named.
    if (threadId == kCallingThread)
        threadId = GetThreadManager()->GetCurrentThreadId();
    std::unique_ptr<ThreadRecord> record;
    {
        CMutexLock lock(m_mutex);
        record = UnlinkRecord(threadId);
        // A slot left pointing at the freed record would hand it out again.
        if (record != nullptr && GetOwnRecord() == record.get())
            m_osSlot->SetValue(nullptr);
    }
    // The record's objects go after the lock, like the stale ones in MakeOwnRecord.
    FreeRecordChain(std::move(record));
}

P<CThreadLocalStorage> CThreadLocalStorage::Create()
{
    return Create(CThreadLocalStorageManager::GetInstance());
}

P<CThreadLocalStorage> CThreadLocalStorage::Create(const P<CThreadLocalStorageManager>& manager)
{
    return NewObject<CThreadLocalStorage>(manager);
}

// Holding the manager keeps it alive as long as this index is in use.
CThreadLocalStorage::CThreadLocalStorage(const P<CThreadLocalStorageManager>& manager)
    : m_manager(manager), m_index(manager->AllocSlot())
{
}

CThreadLocalStorage::~CThreadLocalStorage()
{
    // Clears this index in every thread's record and lets it be reused.
    m_manager->FreeSlot(m_index);
}

void CThreadLocalStorage::SetValue(int value)
{
    m_manager->SetValue(m_index, value);
}

int CThreadLocalStorage::GetValue()
{
    return m_manager->GetValue(m_index);
}

void CThreadLocalStorage::SetObject(IBase* object)
{
    m_manager->SetObject(m_index, object);
}

IBase* CThreadLocalStorage::GetObject()
{
    return m_manager->GetObject(m_index);
}

P<CThreadLocalStorage>& GetPerThreadBuffer()
{
    static TStaticHolder<CThreadLocalStorage> s_holder;
    // The captureless lambda converts to a Creator; the manager's own creation nests inside this
    // one under the global mutex.
    return s_holder.GetKept([] { return CThreadLocalStorage::Create(); });
}

} // namespace vemo
