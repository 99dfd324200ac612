// The arrays' heap sort against a plain transcription of its steps, its
// order of equivalent elements included, and what a failing comparison
// leaves behind.
#include "CollectionsTestSupport.h"

#include "foundation/collections/Array.h"
#include "foundation/collections/ConstArray.h"
#include "foundation/text/ObjectError.h"
#include "foundation/text/String.h"
#include "foundation/text/StringInterface.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>

namespace vemo_test {

using namespace vemo;

// The sort's steps written out over element numbers, nodes counted from 1.
std::vector<int> TranscribedHeapSort(std::vector<int> slots, const std::function<int(int, int)>& compare)
{
    const int n = static_cast<int>(slots.size());
    auto node = [&slots](int k) -> int& { return slots[static_cast<size_t>(k - 1)]; };
    // Nodes are numbered from 1, so node k's children are 2k and 2k+1, and node(k) maps node k
    // back to slots[k - 1].
    auto siftDown = [&](int k, int m) {
        int child = 2 * k;
        while (child <= m) {
            // The check child < m makes sure a right child exists. For example, with m = 4 and k =
            // 2, child is 4 and node 5 is never looked at.
            if (child < m && compare(node(child + 1), node(child)) > 0)
                child = child + 1;
            // An equal parent stays where it is. Swapping on >= instead of > would move equivalent
            // elements differently, and the result would no longer match the arrays' sort.
            if (compare(node(k), node(child)) >= 0)
                break;
            std::swap(node(k), node(child));
            k = child;
            child = 2 * k;
        }
    };
    // With fewer than two elements the slots come back untouched and compare never runs, matching
    // what FewerThanTwoElementsAreNeverCompared and the called flag check.
    if (n < 2)
        return slots;
    // Building stops at node 2. The root is sifted instead at the start of each pass below. For n
    // = 3, n / 2 is 1, so this loop does nothing at all.
    for (int k = n / 2; k >= 2; --k)
        siftDown(k, n);
    // Each pass sifts the root over the first m nodes and then swaps it, the greatest, into node
    // m, so the tail fills from the back. With a descending comparator the result comes out
    // descending.
    for (int m = n; m > 1; --m) {
        siftDown(1, m);
        std::swap(node(1), node(m));
    }
    return slots;
}

// Random elements with few distinct keys (many equivalent ones) and, when
// asked, some nulls. Element number i is items[i]; -1 stands for null.
class RandomElements
{
public:
    // The seed decides the count (0 to 39), the number of distinct keys (1 to 6), which elements
    // are null and each item's key, so every seed replays the same case.
    RandomElements(unsigned seed, bool withNulls)
    {
        std::mt19937 random(seed);
        const int count = static_cast<int>(random() % 40);
        const int keys = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < count; ++i) {
            if (withNulls && random() % 5 == 0) {
                // Nulls are -1. Items are numbered by their index in m_items, not by their
                // position in m_numbers, so with a null in front the first item is still number 0.
                m_numbers.push_back(-1);
            } else {
                m_numbers.push_back(static_cast<int>(m_items.size()));
                m_items.push_back(NewObject<CItem>('a', static_cast<int>(random() % keys)));
            }
        }
    }

    const std::vector<int>& Numbers() const { return m_numbers; }
    int KeyOf(int number) const { return m_items[static_cast<size_t>(number)]->GetKey(); }
    // Number -1 becomes nullptr, so adding it to an array leaves a null slot.
    IBase* ObjectOf(int number) const { return number < 0 ? nullptr : m_items[static_cast<size_t>(number)].Get(); }

    // Finds an object by pointer identity and gives -1 when nothing matches, null included, which
    // makes it the inverse of ObjectOf. Each CItem is its own object, so items with equal keys
    // keep distinct numbers, and the tests can check the order of equivalent elements.
    int NumberOf(const IBase* object) const
    {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (static_cast<const IBase*>(m_items[i].Get()) == object)
                return static_cast<int>(i);
        }
        return -1;
    }

    // Reads a sorted array back as element numbers through GetConst, for comparison with the
    // transcription's output.
    template <class Array>
    std::vector<int> NumbersIn(Array* array) const
    {
        std::vector<int> numbers;
        for (int i = 0; i < array->GetCount(); ++i)
            numbers.push_back(NumberOf(array->GetConst(i)));
        return numbers;
    }

    // The natural order: nulls first, then by key.
    int Natural(int first, int second) const
    {
        // Two nulls are equal, and a null comes before any item. Items compare by key difference;
        // keys lie between 0 and 5.
        if (first < 0)
            return second < 0 ? 0 : -1;
        if (second < 0)
            return 1;
        return KeyOf(first) - KeyOf(second);
    }

private:
    std::vector<P<CItem>> m_items;
    std::vector<int> m_numbers;
};

// The comparators that use this only ever see CItem elements. A dynamic_cast to a reference raises
// std::bad_cast for anything else.
int KeyOfSlot(const IBase* object)
{
    return dynamic_cast<const CItem&>(*object).GetKey();
}

// Descending by key: the comparator sees the slots themselves.
int CompareKeysDescending(const P<IBase>* first, const P<IBase>* second, void* userData)
{
    *static_cast<bool*>(userData) = true;
    // Second minus first reverses the order. With keys 2 and 5 the result is 3, so the 2 counts as
    // greater and the heap moves it toward the back. The flag records that the comparator ran.
    return KeyOfSlot(*second) - KeyOfSlot(*first);
}

// The same descending comparison for the const array, whose slots hold PC pointers.
int CompareConstKeysDescending(const PC<IBase>* first, const PC<IBase>* second, void* userData)
{
    *static_cast<bool*>(userData) = true;
    return KeyOfSlot(*second) - KeyOfSlot(*first);
}

// Over 300 seeds without nulls, both array kinds must give exactly the transcription's order,
// equivalent elements included.
TEST(SortTest, ComparatorSortFollowsTheTranscribedStepsExactly)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        RandomElements elements(seed, false);
        P<IArray> array = CArray::Create();
        P<IConstArray> constArray = CConstArray::Create();
        for (int number : elements.Numbers()) {
            array->Add(elements.ObjectOf(number));
            constArray->Add(elements.ObjectOf(number));
        }
        // Both sorts share one flag, so it turns true if either of them calls its comparator.
        bool called = false;
        array->Sort(CompareKeysDescending, &called);
        constArray->Sort(CompareConstKeysDescending, &called);
        // The transcription gets the same descending key difference, applied to element numbers.
        std::vector<int> expected = TranscribedHeapSort(elements.Numbers(), [&elements](int first, int second) {
            return elements.KeyOf(second) - elements.KeyOf(first);
        });
        ASSERT_EQ(elements.NumbersIn(array.Get()), expected) << "seed " << seed;
        ASSERT_EQ(elements.NumbersIn(constArray.Get()), expected) << "seed " << seed;
        // Seeds with 0 or 1 elements must leave the flag false.
        EXPECT_EQ(called, elements.Numbers().size() >= 2);
    }
}

// This time the elements include nulls, and the direction is chosen through the Sort(bool)
// overload.
TEST(SortTest, NaturalSortFollowsTheTranscribedStepsInBothDirections)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        RandomElements elements(seed, true);
        // Each direction gets fresh arrays, so both sorts start from the unsorted insertion order.
        for (bool ascending : {true, false}) {
            P<IArray> array = CArray::Create();
            P<IConstArray> constArray = CConstArray::Create();
            for (int number : elements.Numbers()) {
                array->Add(elements.ObjectOf(number));
                constArray->Add(elements.ObjectOf(number));
            }
            array->Sort(ascending);
            constArray->Sort(ascending);
            std::vector<int> expected =
                TranscribedHeapSort(elements.Numbers(), [&elements, ascending](int first, int second) {
                    const int order = elements.Natural(first, second);
                    // Negating flips every decision. A null against key 3 gives -1 ascending, so
                    // the null comes first, and 1 descending, so it comes last.
                    return ascending ? order : -order;
                });
            ASSERT_EQ(elements.NumbersIn(array.Get()), expected) << "seed " << seed << " ascending " << ascending;
            ASSERT_EQ(elements.NumbersIn(constArray.Get()), expected) << "seed " << seed << " ascending " << ascending;
        }
    }
}

TEST(SortTest, NullsGoFirstAscendingAndLastDescending)
{
    CItemSet items;
    items.Get('a', 1);
    items.Get('b', 2);
    P<IArray> array = items.MakeArray("-b-a");
    // Ascending puts both nulls first, then a (key 1) before b (key 2). Descending reverses both
    // parts.
    array->Sort(true);
    EXPECT_EQ(Names(array), "--ab");
    array->Sort(false);
    EXPECT_EQ(Names(array), "ba--");
}

// The texts of an array of strings, "-" for null.
std::string Texts(IArray* array)
{
    std::string texts;
    for (int i = 0; i < array->GetCount(); ++i) {
        IString* text = dynamic_cast<IString*>(array->Get(i));
        // Non-string and null elements give a null dynamic_cast and print as "-". Strings print as
        // the bytes ToCPString yields.
        texts += text == nullptr ? std::string("-") : reinterpret_cast<const char*>(ToCPString(String(text))->GetData());
    }
    return texts;
}

// The strings carry their own comparison, so the natural sort needs no comparator, and nulls still
// go first when ascending.
TEST(SortTest, StringsCompareThemselves)
{
    const String a = MakeLatin1String("a");
    const String b = MakeLatin1String("b");
    P<IArray> array = CArray::Create();
    for (IBase* element : std::vector<IBase*>{nullptr, b.Get(), nullptr, a.Get()})
        array->Add(element);
    array->Sort(true);
    EXPECT_EQ(Texts(array), "--ab");
    array->Sort(false);
    EXPECT_EQ(Texts(array), "ba--");
}

// Reports every pair as equivalent.
int CompareNothing(const P<IBase>*, const P<IBase>*, void*)
{
    return 0;
}

// Even when every comparison is 0, each pass still swaps the root into the tail. For "ABC": no
// building step since 3 / 2 is 1; the pass with m = 3 keeps A at the root and swaps it with C,
// giving CBA; the pass with m = 2 swaps C and B, giving BCA.
TEST(SortTest, EquivalentElementsStillTradePlaces)
{
    CItemSet items;
    P<IArray> two = items.MakeArray("AB");
    two->Sort(CompareNothing, nullptr);
    EXPECT_EQ(Names(two), "BA");
    P<IArray> three = items.MakeArray("ABC");
    three->Sort(CompareNothing, nullptr);
    EXPECT_EQ(Names(three), "BCA");
}

// Any call fails the test, because fewer than two elements must never be compared.
int CompareMustNotBeCalled(const P<IBase>*, const P<IBase>*, void*)
{
    ADD_FAILURE() << "a sort of fewer than two elements compared";
    return 0;
}

TEST(SortTest, FewerThanTwoElementsAreNeverCompared)
{
    CItemSet items;
    P<IArray> empty = items.MakeArray("");
    empty->Sort(CompareMustNotBeCalled, nullptr);
    EXPECT_EQ(Names(empty), "");
    P<IArray> one = CArray::Create();
    one->Add(NewObject<CPlainItem>('Q'));
    one->Sort(CompareMustNotBeCalled, nullptr);
    // A single plain item sorts without error, which shows no comparison happens even for an
    // element the next test shows cannot be compared.
    one->Sort(true);
    EXPECT_EQ(Names(one), "Q");
}

// The plain item cannot be compared, so the natural sort raises CCastError. The array must still
// hold both elements afterwards.
TEST(SortTest, ElementWithoutComparisonRaisesCastErrorAndKeepsBoth)
{
    CItemSet items;
    P<CPlainItem> plain = NewObject<CPlainItem>('Q');
    P<IArray> array = CArray::Create();
    array->Add(plain);
    array->Add(items.Get('a'));
    try {
        array->Sort(true);
        FAIL() << "sorting an element without a comparison raised nothing";
    } catch (const CCastError& error) {
        // The error names the object that lacked a comparison.
        EXPECT_EQ(error.GetObject(), static_cast<IBase*>(plain.Get()));
    }
    EXPECT_EQ(array->GetCount(), 2);
    EXPECT_TRUE(array->Contains(plain));
    EXPECT_TRUE(array->Contains(items.Get('a')));
    // Two references are expected: one from plain, one from the array slot.
    EXPECT_EQ(plain->GetReferences(), 2);
}

// What a sort leaves when its comparison fails part way: every element once,
// every reference count as before.
struct FailingSortCase
{
    const char* name;
    // Receives the array, the vector of its objects (to be kept in step with any element it
    // replaces) and the round's generator.
    std::function<void(IArray* array, std::vector<P<IBase>>& objects, std::mt19937& random)> sort;
};

// Lets gtest show a case by its name in failure output.
void PrintTo(const FailingSortCase& test, std::ostream* out)
{
    *out << test.name;
}

class FailingSortTest : public testing::TestWithParam<FailingSortCase>
{
};

struct FailAfter
{
    int callsLeft;
};

int CompareUntilExhausted(const P<IBase>* first, const P<IBase>* second, void* userData)
{
    FailAfter& budget = *static_cast<FailAfter*>(userData);
    // The post-decrement makes callsLeft = 0 fail on the first call, and callsLeft = 3 allow three
    // comparisons before failing on the fourth.
    if (budget.callsLeft-- == 0)
        throw std::runtime_error("comparison failed");
    // Plain ascending key difference.
    return KeyOfSlot(*first) - KeyOfSlot(*second);
}

TEST_P(FailingSortTest, LeavesEveryElementOnceAndCountsIntact)
{
    // A fixed seed makes all 60 rounds, and the choices each case draws from the same generator,
    // repeat exactly.
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        std::vector<P<IBase>> objects;
        // From 2 to 31 elements, so there is always something to compare.
        const int count = 2 + static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i)
            objects.push_back(NewObject<CItem>('a', static_cast<int>(random() % 4)));
        P<IArray> array = CArray::Create();
        for (const P<IBase>& object : objects)
            array->Add(object);
        // The case may swap one element for another. It updates objects to match, so the checks
        // below look for the right set.
        GetParam().sort(array, objects, random);

        // After a failure part way through, there must be no lost or doubled elements: the count
        // must match and each object must be held exactly once.
        ASSERT_EQ(array->GetCount(), static_cast<int>(objects.size()));
        for (const P<IBase>& object : objects) {
            int held = 0;
            for (int i = 0; i < array->GetCount(); ++i)
                held += array->Get(i) == object.Get() ? 1 : 0;
            ASSERT_EQ(held, 1);
        }
        // Each object must have exactly two references, one from objects and one from its array
        // slot, so a partial swap must not have leaked or dropped a reference.
        for (const P<IBase>& object : objects) {
            const CItem* item = dynamic_cast<const CItem*>(object.Get());
            const CPlainItem* plain = dynamic_cast<const CPlainItem*>(object.Get());
            ASSERT_EQ(item != nullptr ? item->GetReferences() : plain->GetReferences(), 2);
        }
    }
}

const FailingSortCase kFailingSortCases[] = {
    {"ComparatorRaises",
     [](IArray* array, std::vector<P<IBase>>&, std::mt19937& random) {
         // A budget from 0 to 39 moves the failure to different points of the sort. A large budget
         // may let the sort finish, and then nothing is caught.
         FailAfter budget{static_cast<int>(random() % 40)};
         try {
             array->Sort(CompareUntilExhausted, &budget);
         } catch (const std::runtime_error&) {
         }
     }},
    {"ElementWithoutComparison",
     [](IArray* array, std::vector<P<IBase>>& objects, std::mt19937& random) {
         P<IBase> plain = NewObject<CPlainItem>('Q');
         // count is at least 2, so the modulo never divides by zero, and at is a valid index.
         const int at = static_cast<int>(random() % static_cast<unsigned>(array->GetCount()));
         array->Set(at, plain);
         objects[static_cast<size_t>(at)] = plain;
         try {
             // The direction is picked at random. A CCastError, if one is raised, is swallowed, so
             // the checks run on whatever the sort left.
             array->Sort(random() % 2 == 0);
         } catch (const CCastError&) {
         }
     }},
};

// Each case's name becomes its test's suffix, for example
// Sort/FailingSortTest.LeavesEveryElementOnceAndCountsIntact/ComparatorRaises.
INSTANTIATE_TEST_SUITE_P(Sort, FailingSortTest, testing::ValuesIn(kFailingSortCases),
                         [](const testing::TestParamInfo<FailingSortCase>& info) { return std::string(info.param.name); });

} // namespace vemo_test
