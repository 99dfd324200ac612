// The growable arrays of smart pointers and the frail array.
#include "foundation/collections/FrailArray.h"
#include "foundation/collections/FrailArrayWalk.h"
#include "foundation/collections/SimpleArray.h"

#include "tests/support/CountedProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace vemo_test {

using namespace vemo;

namespace {

// Fills an array with count fresh probes and keeps them for the checks.
std::vector<P<CCountedProbe>> AddProbes(TSimpleArray<P<IBase>>& array, int count)
{
    // Each probe ends up referenced by the returned vector and by one array slot, which is the
    // count of 2 that later checks rely on.
    std::vector<P<CCountedProbe>> probes;
    for (int i = 0; i < count; ++i) {
        probes.push_back(CCountedProbe::Create());
        array.Add(probes.back().Get());
    }
    return probes;
}

} // namespace

TEST(SimpleArrayTest, GrowsByItsStep)
{
    const struct
    {
        int step;
        int added;
        int capacity;
    } cases[] = {
        { 10, 1, 10 }, { 10, 10, 10 }, { 10, 11, 20 }, { 0, 11, 20 }, { -3, 1, 10 }, { 3, 7, 9 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", " << c.added << " added");
        TSimpleArray<P<IBase>> array(c.step);
        AddProbes(array, c.added);
        EXPECT_EQ(array.GetCount(), c.added);
        EXPECT_EQ(array.GetCapacity(), c.capacity);
    }
}

TEST(SimpleArrayTest, SlotsHoldReferencesUntilTheArrayGoes)
{
    bool destroyed = false;
    P<CCountedProbe> probe = CCountedProbe::Create(&destroyed);
    {
        TSimpleArray<P<IBase>> array;
        array.Add(probe.Get());
        array.Add(probe.Get());
        // The three references are the test's own and one for each slot; resizing to 30 moves the
        // slots without adding references.
        EXPECT_EQ(probe->GetReferenceCount(), 3);
        array.SetCapacity(30);
        EXPECT_EQ(probe->GetReferenceCount(), 3);
        EXPECT_EQ(array[1].Get(), static_cast<IBase*>(probe.Get()));
    }
    // Destroying the array releases both slots, and clearing the last pointer then destroys the
    // probe.
    EXPECT_EQ(probe->GetReferenceCount(), 1);
    probe = nullptr;
    EXPECT_TRUE(destroyed);
}

TEST(SimpleArrayTest, SetCapacityBelowTheCountReleasesTheElementsBeyond)
{
    TSimpleArray<P<IBase>> array;
    std::vector<P<CCountedProbe>> probes = AddProbes(array, 5);
    // The count is cut to the new capacity, and probes 2 to 4 drop back to the single reference
    // held by the vector.
    array.SetCapacity(2);
    EXPECT_EQ(array.GetCount(), 2);
    EXPECT_EQ(array.GetCapacity(), 2);
    EXPECT_EQ(probes[0]->GetReferenceCount(), 2);
    EXPECT_EQ(probes[1]->GetReferenceCount(), 2);
    EXPECT_EQ(probes[2]->GetReferenceCount(), 1);
    EXPECT_EQ(probes[4]->GetReferenceCount(), 1);
}

TEST(SimpleArrayTest, MoveCopiesOverlappingRangesInBothDirections)
{
    const struct
    {
        const char* name;
        int to;
        int from;
        int count;
        std::vector<int> expected;
    } cases[] = {
        { "right", 2, 1, 3, { 0, 1, 1, 2, 3, 5 } },
        { "left", 1, 2, 3, { 0, 2, 3, 4, 4, 5 } },
        { "onto itself", 1, 1, 4, { 0, 1, 2, 3, 4, 5 } },
        { "past the capacity", 5, 0, 3, { 0, 1, 2, 3, 4, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSimpleArray<P<IBase>> array(6);
        std::vector<P<CCountedProbe>> probes = AddProbes(array, 6);
        array.Move(c.to, c.from, c.count);
        EXPECT_GE(array.GetCapacity(), c.to + c.count);
        EXPECT_EQ(array.GetCount(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(array[i].Get(), static_cast<IBase*>(probes[c.expected[i]].Get())) << "slot " << i;
    }
}

TEST(SimpleArrayTest, RemoveFindsTheFirstByIdentity)
{
    TSimpleArray<P<IBase>> array;
    std::vector<P<CCountedProbe>> probes = AddProbes(array, 3);
    array.Add(probes[1].Get());
    // Only the first of the two entries for probe 1 is removed. Later slots shift left in order,
    // so the second entry ends up last.
    EXPECT_TRUE(array.Remove(probes[1].Get()));
    ASSERT_EQ(array.GetCount(), 3);
    EXPECT_EQ(array[0].Get(), static_cast<IBase*>(probes[0].Get()));
    EXPECT_EQ(array[1].Get(), static_cast<IBase*>(probes[2].Get()));
    EXPECT_EQ(array[2].Get(), static_cast<IBase*>(probes[1].Get()));

    P<CCountedProbe> stranger = CCountedProbe::Create();
    EXPECT_FALSE(array.Remove(stranger.Get()));
    EXPECT_EQ(array.GetCount(), 3);
}

TEST(CleaningSimpleArrayTest, ReleaseSpareLeavesNoReferenceBeyondTheCount)
{
    bool destroyed = false;
    P<CCountedProbe> probe = CCountedProbe::Create(&destroyed);
    P<TCleaningSimpleArray<P<IBase>>> array = NewObject<TCleaningSimpleArray<P<IBase>>>(10);
    array->GetArray().Add(probe.Get());
    EXPECT_TRUE(array->GetArray().Remove(probe.Get()));
    // The count is 0, but the slot beyond it still holds the reference, which is why the probe
    // still has 2.
    EXPECT_EQ(array->GetArray().GetCount(), 0);
    EXPECT_EQ(probe->GetReferenceCount(), 2);
    // ReleaseSpare(1) nulls that first spare slot. Asking for 100 slots, more than the capacity of
    // 10, leaves the probe with no holder but the test.
    array->ReleaseSpare(1);
    EXPECT_EQ(probe->GetReferenceCount(), 1);
    EXPECT_EQ(array->GetArray()[0].Get(), nullptr);
    array->ReleaseSpare(100);
    probe = nullptr;
    EXPECT_TRUE(destroyed);
}

class IListener : public virtual IBase
{
public:
    virtual void Notify(std::vector<int>& calls) = 0;
};

// Records its calls; one of them removes itself from the array it is in and
// records the references left on it once it is out.
class CListener : public CCountedProbe, public virtual IListener
{
public:
    CListener(int id, TFrailArray<IListener>* removeFrom) : CCountedProbe(nullptr), m_id(id), m_removeFrom(removeFrom) {}

    // The call is recorded before any removal, so a listener that removes itself still shows up in
    // calls.
    void Notify(std::vector<int>& calls) override
    {
        calls.push_back(m_id);
        if (m_removeFrom != nullptr) {
            m_removeFrom->Remove(this);
            m_referencesAfterRemoval = GetReferenceCount();
        }
    }

    std::int32_t GetReferencesAfterRemoval() const { return m_referencesAfterRemoval; }

private:
    int m_id;
    TFrailArray<IListener>* m_removeFrom;
    std::int32_t m_referencesAfterRemoval = 0;
};

TEST(FrailArrayTest, StrongEntriesHoldTheirObjectsFrailOnesDoNot)
{
    P<TFrailArray<IListener>> listeners = NewObject<TFrailArray<IListener>>();
    P<CListener> strong = NewObject<CListener>(1, nullptr);
    P<CListener> frail = NewObject<CListener>(2, nullptr);
    listeners->Add(strong);
    // AddFrail takes no reference: the frail listener stays at 1 while the strong one goes to 2.
    // Both can still be read back through Get.
    listeners->AddFrail(frail);
    EXPECT_EQ(strong->GetReferenceCount(), 2);
    EXPECT_EQ(frail->GetReferenceCount(), 1);
    ASSERT_EQ(listeners->GetCount(), 2);
    EXPECT_EQ(listeners->Get(1).Get(), static_cast<IListener*>(frail.Get()));

    // Removing a strong entry gives its reference back; removing a frail one changes nothing. A
    // second Remove of the same object returns false.
    EXPECT_TRUE(listeners->Remove(strong));
    EXPECT_EQ(strong->GetReferenceCount(), 1);
    EXPECT_TRUE(listeners->Remove(frail));
    EXPECT_EQ(frail->GetReferenceCount(), 1);
    EXPECT_FALSE(listeners->Remove(frail));
    EXPECT_EQ(listeners->GetCount(), 0);
}

TEST(FrailArrayTest, WalkInWhichACallRemovesItsOwnEntryVisitsEveryOtherOnce)
{
    P<TFrailArray<IListener>> listeners = NewObject<TFrailArray<IListener>>();
    std::vector<P<CListener>> objects;
    for (int id = 0; id < 5; ++id) {
        // Only listener 2 is given the array to remove itself from; the others leave it alone.
        objects.push_back(NewObject<CListener>(id, id == 2 ? listeners.Get() : nullptr));
        listeners->Add(objects.back());
    }
    std::vector<int> calls;
    WalkLastToFirst(*listeners, [&calls](IListener* listener) { listener->Notify(calls); });
    // The walk goes from last to first and still reaches 1 and 0 after entry 2 has left the array.
    EXPECT_EQ(calls, (std::vector<int>{ 4, 3, 2, 1, 0 }));
    EXPECT_EQ(listeners->GetCount(), 4);
    // Out of the array, the listener was still held by the walk (and this test).
    EXPECT_EQ(objects[2]->GetReferencesAfterRemoval(), 2);
    // Once the walk ends, only the test's vector still holds listener 2.
    EXPECT_EQ(objects[2]->GetReferenceCount(), 1);
}

TEST(FrailArrayTest, WalkSkipsIndexesThatACallRemoved)
{
    P<TFrailArray<IListener>> listeners = NewObject<TFrailArray<IListener>>();
    std::vector<P<CListener>> objects;
    for (int id = 0; id < 4; ++id) {
        objects.push_back(NewObject<CListener>(id, nullptr));
        listeners->Add(objects.back());
    }
    // The last listener's call takes the three entries before it out as well.
    std::vector<int> calls;
    WalkLastToFirst(*listeners, [&](IListener* listener) {
        listener->Notify(calls);
        // The count check makes the removal happen only on the first call, which is listener 3's,
        // while all four entries are in place.
        if (listeners->GetCount() == 4) {
            for (int id = 3; id >= 1; --id)
                listeners->Remove(objects[static_cast<size_t>(id)]);
        }
    });
    // Entries 2 and 1 left during listener 3's call and are never visited. The walk goes on from
    // the remaining entry 0.
    EXPECT_EQ(calls, (std::vector<int>{ 3, 0 }));
    EXPECT_EQ(listeners->GetCount(), 1);
}

} // namespace vemo_test
