// Any number of thread-local slots, each holding an int and an object per
// thread, served through one operating-system slot.
#pragma once

#include "foundation/core/Mutex.h"
#include "foundation/core/Object.h"
#include "foundation/core/SimpleThreadLocalStorage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vemo {

// Each thread sees its own int and object; a thread that has set nothing
// reads 0 and null.
class IThreadLocalStorage : public virtual IBase
{
public:
    virtual void SetValue(int value) = 0;
    virtual int GetValue() = 0;
    // Keeps a reference to the object for the calling thread.
    virtual void SetObject(IBase* object) = 0;
    // The calling thread's object without a new reference.
    virtual IBase* GetObject() = 0;
};

// Finds the calling thread's table of slot values through one operating-system
// slot. The mutex guards the record list, the slot numbers and every table
// while it is replaced or cleared; a thread reads its own table without it.
class CThreadLocalStorageManager : public CObject
{
public:
    // Names the calling thread in ReleaseThread.
    static constexpr std::uint64_t kCallingThread = ~std::uint64_t(0);

    // The process-wide manager, created on first use and kept to the end of
    // the process: threads that still work at exit keep their records.
    static P<CThreadLocalStorageManager>& GetInstance();
    // A manager of its own, with a fresh operating-system slot.
    static P<CThreadLocalStorageManager> Create();

    CThreadLocalStorageManager();
    // Frees every thread's record and releases the objects they hold.
    ~CThreadLocalStorageManager() override;
    CThreadLocalStorageManager(const CThreadLocalStorageManager&) = delete;
    CThreadLocalStorageManager& operator=(const CThreadLocalStorageManager&) = delete;

    // The lowest index above every index in use. An index freed below others
    // in use is handed out again only once every index above it is freed.
    int AllocSlot();
    // Clears the slot in every thread (releasing the objects) and gives the
    // index back. No thread may use the slot any more.
    void FreeSlot(int index);

    // The index must be one that AllocSlot handed out and that is not freed.
    void SetValue(int index, int value);
    int GetValue(int index);
    void SetObject(int index, IBase* object);
    IBase* GetObject(int index);

    // Frees a thread's record and releases its objects; the calling thread's
    // own slot forgets the record, so its later reads give 0 and null. Another
    // thread's record may be freed only once that thread has ended.
    void ReleaseThread(std::uint64_t threadId = kCallingThread);
    // The last use of thread-local storage by an ending thread: releases its
    // record in the process-wide manager when that exists. Never raises.
    static void ReleaseEndingThread() noexcept;

private:
    struct SlotEntry
    {
        int value = 0;
        P<IBase> object;
    };

    struct ThreadRecord
    {
        std::uint64_t threadId = 0;
        std::vector<SlotEntry> table;
        std::unique_ptr<ThreadRecord> next;
    };

    ThreadRecord* GetOwnRecord() const;
    // The calling thread's record with a table that holds the index; made or
    // grown as needed.
    ThreadRecord* GetThreadRecord(int index);
    ThreadRecord* MakeOwnRecord();
    // With the mutex held: takes the thread's record out of the list, or null.
    std::unique_ptr<ThreadRecord> UnlinkRecord(std::uint64_t threadId);
    void LowerSlotMark(int index);
    void MarkFreed(int index);

    P<ISimpleThreadLocalStorage> m_osSlot;
    P<IMutex> m_mutex;
    std::unique_ptr<ThreadRecord> m_records;
    int m_slotMark;
    std::vector<unsigned char> m_freeMarks;
};

// One slot of the manager, given back when the object goes.
class CThreadLocalStorage : public CObject, public virtual IThreadLocalStorage
{
public:
    // A slot of the process-wide manager.
    static P<CThreadLocalStorage> Create();
    // A slot of the given manager.
    static P<CThreadLocalStorage> Create(const P<CThreadLocalStorageManager>& manager);

    explicit CThreadLocalStorage(const P<CThreadLocalStorageManager>& manager);
    ~CThreadLocalStorage() override;
    CThreadLocalStorage(const CThreadLocalStorage&) = delete;
    CThreadLocalStorage& operator=(const CThreadLocalStorage&) = delete;

    void SetValue(int value) override;
    int GetValue() override;
    void SetObject(IBase* object) override;
    IBase* GetObject() override;

    int GetSlotIndex() const { return m_index; }

private:
    P<CThreadLocalStorageManager> m_manager;
    int m_index;
};

// The process-wide slot whose object is each thread's buffer for the narrow
// texts of errors; kept to the end of the process.
P<CThreadLocalStorage>& GetPerThreadBuffer();

} // namespace vemo
