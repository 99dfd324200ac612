// Thread-local slots: their numbering, per-thread values and objects, and the
// release of a thread's records.
#include "foundation/core/ThreadLocalStorage.h"

#include "foundation/core/ThreadManager.h"

#include "tests/support/CountedProbe.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace vemo_test {

using namespace vemo;

namespace {

// Runs the function on a new thread and gives its result.
template <class Function>
auto OnOtherThread(Function function)
{
    // get() waits for the thread's result, so the thread has finished when this returns.
    return std::async(std::launch::async, function).get();
}

} // namespace

class ThreadLocalStorageManagerTest : public ::testing::Test
{
protected:
    // A new manager for each test, so slot numbers start from 0.
    P<CThreadLocalStorageManager> m_manager = CThreadLocalStorageManager::Create();
};

TEST_F(ThreadLocalStorageManagerTest, FreedSlotsComeBackOnlyOnceTheSlotsAboveAreFree)
{
    // Each case takes slots 0, 1 and 2, frees the listed ones, then expects the listed next slots;
    // freeing 1 alone leaves 2 in use, giving 3 and 4, freeing 0 then 2 lowers the mark to 2 while
    // 1 holds, giving 2 and 3, and freeing all three gives 0 and 1.
    const struct
    {
        const char* name;
        std::vector<int> freed;
        std::vector<int> nextSlots;
    } cases[] = {
        { "1 then 2", { 1, 2 }, { 1, 2 } },
        { "2 then 1", { 2, 1 }, { 1, 2 } },
        { "only 1", { 1 }, { 3, 4 } },
        { "0 then 2", { 0, 2 }, { 2, 3 } },
        { "0, 1, 2", { 0, 1, 2 }, { 0, 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager per case keeps cases from sharing slot state.
        P<CThreadLocalStorageManager> manager = CThreadLocalStorageManager::Create();
        ASSERT_EQ(manager->AllocSlot(), 0);
        ASSERT_EQ(manager->AllocSlot(), 1);
        ASSERT_EQ(manager->AllocSlot(), 2);
        for (int slot : c.freed)
            manager->FreeSlot(slot);
        for (int slot : c.nextSlots)
            EXPECT_EQ(manager->AllocSlot(), slot);
    }
}

TEST_F(ThreadLocalStorageManagerTest, FreeingTheOnlySlotLowersTheMarkToZero)
{
    ASSERT_EQ(m_manager->AllocSlot(), 0);
    m_manager->FreeSlot(0);
    EXPECT_EQ(m_manager->AllocSlot(), 0);
}

TEST_F(ThreadLocalStorageManagerTest, EachThreadSeesOnlyItsOwnValues)
{
    const int slot = m_manager->AllocSlot();
    // A slot nothing was stored in reads 0 and no object.
    EXPECT_EQ(m_manager->GetValue(slot), 0);
    EXPECT_EQ(m_manager->GetObject(slot), nullptr);

    P<CCountedProbe> object = CCountedProbe::Create();
    m_manager->SetValue(slot, 42);
    m_manager->SetObject(slot, object.Get());

    // The copy captured by the lambda keeps the manager alive on the other thread.
    P<CThreadLocalStorageManager> manager = m_manager;
    const int otherValue = OnOtherThread([manager, slot] {
        const int before = manager->GetValue(slot);
        manager->SetValue(slot, 7);
        // Packs three checks into one number: the value before the write times 100, the value
        // after, and 1000 if an object is seen; 7 means 0 before, 7 after and no object, so the
        // other thread starts empty.
        return before * 100 + manager->GetValue(slot) + (manager->GetObject(slot) == nullptr ? 0 : 1000);
    });
    EXPECT_EQ(otherValue, 7);
    // This thread's value and object are untouched by the other thread's write.
    EXPECT_EQ(m_manager->GetValue(slot), 42);
    EXPECT_EQ(m_manager->GetObject(slot), object.Get());
}

TEST_F(ThreadLocalStorageManagerTest, SlotsHandedOutLaterGrowTheThreadsTable)
{
    const int first = m_manager->AllocSlot();
    m_manager->SetValue(first, 1);
    // A slot taken after this thread has stored a value still reads 0 and can be set without
    // disturbing the first slot.
    const int second = m_manager->AllocSlot();
    EXPECT_EQ(m_manager->GetValue(second), 0);
    m_manager->SetValue(second, 2);
    EXPECT_EQ(m_manager->GetValue(first), 1);
    EXPECT_EQ(m_manager->GetValue(second), 2);
}

TEST_F(ThreadLocalStorageManagerTest, FreeingASlotReleasesWhatEveryThreadStoredInIt)
{
    const int slot = m_manager->AllocSlot();
    const int kept = m_manager->AllocSlot();
    bool mineDestroyed = false;
    bool othersDestroyed = false;
    bool keptDestroyed = false;
    m_manager->SetObject(slot, CCountedProbe::Create(&mineDestroyed));
    m_manager->SetValue(slot, 5);
    m_manager->SetObject(kept, CCountedProbe::Create(&keptDestroyed));
    P<CThreadLocalStorageManager> manager = m_manager;
    OnOtherThread([manager, slot, &othersDestroyed] {
        manager->SetObject(slot, CCountedProbe::Create(&othersDestroyed));
        return 0;
    });
    EXPECT_FALSE(mineDestroyed);
    EXPECT_FALSE(othersDestroyed);

    // Freeing the slot releases the objects both threads stored in it and leaves the other slot's
    // object alone.
    m_manager->FreeSlot(slot);
    EXPECT_TRUE(mineDestroyed);
    EXPECT_TRUE(othersDestroyed);
    EXPECT_FALSE(keptDestroyed);
    EXPECT_EQ(m_manager->GetValue(slot), 0);
    // Here slot is 0 and kept is 1; slot 0 is free but 1 is still in use, so the next slot is 2.
    EXPECT_EQ(m_manager->AllocSlot(), kept + 1);
}

TEST_F(ThreadLocalStorageManagerTest, ReleasingTheCallingThreadForgetsItsRecord)
{
    const int slot = m_manager->AllocSlot();
    bool destroyed = false;
    m_manager->SetObject(slot, CCountedProbe::Create(&destroyed));
    m_manager->SetValue(slot, 9);

    // Releasing the calling thread's record frees its objects and clears its values; storing
    // afterwards works again.
    m_manager->ReleaseThread();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(m_manager->GetValue(slot), 0);
    EXPECT_EQ(m_manager->GetObject(slot), nullptr);

    m_manager->SetValue(slot, 3);
    EXPECT_EQ(m_manager->GetValue(slot), 3);
}

TEST_F(ThreadLocalStorageManagerTest, ReleasingAnEndedThreadByIdFreesItsObjects)
{
    const int slot = m_manager->AllocSlot();
    bool destroyed = false;
    P<CThreadLocalStorageManager> manager = m_manager;
    const std::uint64_t threadId = OnOtherThread([manager, slot, &destroyed] {
        manager->SetObject(slot, CCountedProbe::Create(&destroyed));
        // The other thread ends here, yet its object stays alive until its record is released by
        // id.
        return GetThreadManager()->GetCurrentThreadId();
    });
    EXPECT_FALSE(destroyed);
    m_manager->ReleaseThread(threadId);
    EXPECT_TRUE(destroyed);
}

TEST_F(ThreadLocalStorageManagerTest, DestroyingTheManagerReleasesEveryThreadsObjects)
{
    bool mine = false;
    bool others = false;
    {
        // When the last reference to the manager goes at the end of this block, the objects each
        // thread stored are released.
        P<CThreadLocalStorageManager> manager = CThreadLocalStorageManager::Create();
        const int slot = manager->AllocSlot();
        manager->SetObject(slot, CCountedProbe::Create(&mine));
        OnOtherThread([manager, slot, &others] {
            manager->SetObject(slot, CCountedProbe::Create(&others));
            return 0;
        });
    }
    EXPECT_TRUE(mine);
    EXPECT_TRUE(others);
}

TEST(ThreadLocalStorageTest, SlotObjectsForwardToTheProcessManager)
{
    P<CThreadLocalStorage> storage = CThreadLocalStorage::Create();
    P<CCountedProbe> object = CCountedProbe::Create();
    // The count is read first rather than assumed, and later checks compare against it.
    const std::int32_t countBefore = object->GetReferenceCount();
    // SetObject takes one reference of its own.
    storage->SetObject(object.Get());
    EXPECT_EQ(object->GetReferenceCount(), countBefore + 1);
    storage->SetValue(11);
    EXPECT_EQ(storage->GetValue(), 11);
    EXPECT_EQ(storage->GetObject(), object.Get());
    // The storage works on its own slot in the process-wide manager, where the same value is
    // visible.
    EXPECT_EQ(CThreadLocalStorageManager::GetInstance()->GetValue(storage->GetSlotIndex()), 11);

    // Dropping the storage gives back the reference it took.
    storage = nullptr;
    EXPECT_EQ(object->GetReferenceCount(), countBefore);
}

} // namespace vemo_test
