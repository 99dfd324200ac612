// The modifiable and constant arrays: positions, identity, references and the
// sources they copy from.
#include "CollectionsTestSupport.h"

#include "foundation/collections/Array.h"
#include "foundation/collections/ConstArray.h"
#include "foundation/collections/MultiEnum.h"
#include "foundation/collections/ValueList.h"
#include "foundation/text/ObjectError.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

namespace vemo_test {

using namespace vemo;

// One table row: the array's starting letters, an operation on it, and the letters expected
// afterwards, with '-' for a null element.
struct ArrayCase
{
    const char* name;
    const char* start;
    // Gets the item set too, so it can fetch items by letter or build further arrays from them.
    std::function<void(IArray* array, CItemSet& items)> operation;
    const char* expected;
};

// Names each case in test output by its name alone.
void PrintTo(const ArrayCase& test, std::ostream* out)
{
    *out << test.name;
}

class ArrayOperationTest : public testing::TestWithParam<ArrayCase>
{
};

TEST_P(ArrayOperationTest, GivesTheExpectedElements)
{
    const ArrayCase& test = GetParam();
    CItemSet items;
    // Builds the starting array from the set's items, one per letter.
    P<IArray> array = items.MakeArray(test.start);
    // The operation works on the live array. In RemoveAllOwnEnumeration the enumerator reads by
    // index: removing A at 0 shifts BC down, its next read at index 1 finds C, and only B is left.
    test.operation(array, items);
    // InsertArrayIntoItself shows a self-insert takes the three elements present before it: A,
    // then ABC, then BC.
    EXPECT_EQ(Names(array), test.expected);
}

// Move(to, from) places the element at from in front of the element at to, both counted before the
// move: Move(3, 0) on ABCD sets A before D, giving BCAD. Put moves the first occurrence of a
// present element, or inserts an absent one, with -1 meaning the end. RemoveAll of an array
// removes one occurrence per element it holds, so "AA" takes both A's from ABA.
const ArrayCase kArrayCases[] = {
    {"MoveFirstInFrontOfFourth", "ABCD", [](IArray* a, CItemSet&) { a->Move(3, 0); }, "BCAD"},
    {"MoveLastInFrontOfSecond", "ABCD", [](IArray* a, CItemSet&) { a->Move(1, 3); }, "ADBC"},
    {"MoveFirstToTheEnd", "ABCD", [](IArray* a, CItemSet&) { a->Move(4, 0); }, "BCDA"},
    {"MoveLastToTheFront", "ABCD", [](IArray* a, CItemSet&) { a->Move(0, 3); }, "DABC"},
    {"MoveInFrontOfItself", "ABCD", [](IArray* a, CItemSet&) { a->Move(2, 2); }, "ABCD"},
    {"MoveInFrontOfItsSuccessor", "ABCD", [](IArray* a, CItemSet&) { a->Move(2, 1); }, "ABCD"},
    {"MoveOneStepBack", "ABCD", [](IArray* a, CItemSet&) { a->Move(1, 2); }, "ACBD"},
    {"PutPresentAtTheFront", "ABC", [](IArray* a, CItemSet& s) { a->Put(0, s.Get('C')); }, "CAB"},
    {"PutAbsentInserts", "ABC", [](IArray* a, CItemSet& s) { a->Put(1, s.Get('X')); }, "AXBC"},
    {"PutAbsentAtMinusOneAppends", "ABC", [](IArray* a, CItemSet& s) { a->Put(-1, s.Get('X')); }, "ABCX"},
    {"PutPresentAtMinusOneMovesToTheEnd", "ABC", [](IArray* a, CItemSet& s) { a->Put(-1, s.Get('A')); }, "BCA"},
    {"PutPresentAtTheCount", "ABC", [](IArray* a, CItemSet& s) { a->Put(3, s.Get('B')); }, "ACB"},
    {"PutTakesTheFirstOccurrence", "ABA", [](IArray* a, CItemSet& s) { a->Put(3, s.Get('A')); }, "BAA"},
    {"PutNullMovesTheNull", "A-B", [](IArray* a, CItemSet&) { a->Put(0, nullptr); }, "-AB"},
    {"RemoveAllArrayOfTwinsRemovesBoth", "ABA", [](IArray* a, CItemSet& s) { a->RemoveAll(s.MakeArray("AA").Get()); }, "B"},
    {"RemoveAllArrayRemovesFirstOccurrences", "ABAB", [](IArray* a, CItemSet& s) { a->RemoveAll(s.MakeArray("B").Get()); }, "AAB"},
    {"RemoveAllArrayOfAbsentObject", "ABC", [](IArray* a, CItemSet& s) { a->RemoveAll(s.MakeArray("X").Get()); }, "ABC"},
    {"RemoveAllArrayOfItself", "ABA", [](IArray* a, CItemSet&) { a->RemoveAll(a); }, ""},
    {"RemoveAllEnumeration", "ABCA", [](IArray* a, CItemSet& s) { a->RemoveAll(s.MakeArray("AC")->GetEnum().Get()); }, "BA"},
    {"RemoveAllOwnEnumeration", "ABC", [](IArray* a, CItemSet&) { a->RemoveAll(a->GetEnum().Get()); }, "B"},
    {"RemoveAllWithoutArgumentEmpties", "ABC", [](IArray* a, CItemSet&) { static_cast<IBucket*>(a)->RemoveAll(); }, ""},
    {"InsertAtMinusOneAppends", "ABC", [](IArray* a, CItemSet& s) { a->Insert(-1, static_cast<IBase*>(s.Get('X'))); }, "ABCX"},
    {"InsertArrayAtTheFront", "ABC", [](IArray* a, CItemSet& s) { a->Insert(0, s.MakeArray("XY").Get()); }, "XYABC"},
    {"InsertArrayIntoItself", "ABC", [](IArray* a, CItemSet&) { a->Insert(1, a); }, "AABCBC"},
    {"InsertOwnReverseEnumeration", "ABC", [](IArray* a, CItemSet&) { a->Insert(2, a->GetReverseEnum().Get()); }, "ABCBAC"},
    {"InsertEmptyArray", "ABC", [](IArray* a, CItemSet& s) { a->Insert(1, s.MakeArray("").Get()); }, "ABC"},
    {"AddAllOfItself", "ABC", [](IArray* a, CItemSet&) { a->AddAll(a); }, "ABCABC"},
    {"AddAllOfOwnEnumeration", "ABC", [](IArray* a, CItemSet&) { a->AddAll(a->GetEnum().Get()); }, "ABCABC"},
    {"AddAllKeepsNulls", "A", [](IArray* a, CItemSet& s) { a->AddAll(s.MakeArray("-B-")->GetEnum().Get()); }, "A-B-"},
    {"InsertBeforePresent", "ABC", [](IArray* a, CItemSet& s) { a->InsertBefore(s.Get('C'), static_cast<IBase*>(s.Get('X'))); }, "ABXC"},
    {"InsertBeforeAbsentAppends", "ABC", [](IArray* a, CItemSet& s) { a->InsertBefore(s.Get('Y'), static_cast<IBase*>(s.Get('X'))); }, "ABCX"},
    {"InsertBeforeArray", "ABC", [](IArray* a, CItemSet& s) { a->InsertBefore(s.Get('B'), s.MakeArray("XY").Get()); }, "AXYBC"},
    {"InsertBeforeEnumeration", "ABC", [](IArray* a, CItemSet& s) { a->InsertBefore(s.Get('A'), s.MakeArray("XY")->GetEnum().Get()); }, "XYABC"},
    {"RemoveAtMiddle", "ABC", [](IArray* a, CItemSet&) { a->RemoveAt(1); }, "AC"},
    {"RemoveTakesTheFirstOccurrence", "ABA", [](IArray* a, CItemSet& s) { EXPECT_TRUE(a->Remove(s.Get('A'))); }, "BA"},
    {"RemoveOfAbsentChangesNothing", "ABC", [](IArray* a, CItemSet& s) { EXPECT_FALSE(a->Remove(s.Get('X'))); }, "ABC"},
    {"SetCountGrowsWithNulls", "AB", [](IArray* a, CItemSet&) { a->SetCount(5); }, "AB---"},
    {"SetCountDrops", "ABC", [](IArray* a, CItemSet&) { a->SetCount(1); }, "A"},
    {"SetCountNegativeEmpties", "ABC", [](IArray* a, CItemSet& s) { a->SetCount(-1); a->Add(s.Get('X')); }, "X"},
    {"SetThenGet", "ABC", [](IArray* a, CItemSet& s) { a->Set(1, s.Get('X')); }, "AXC"},
    {"ClearThenAdd", "ABC", [](IArray* a, CItemSet& s) { a->Clear(); a->Add(s.Get('X')); }, "X"},
    {"SortKeysAscending", "CAB", [](IArray* a, CItemSet&) { a->Sort(true); }, "ABC"},
};

// The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Array, ArrayOperationTest, testing::ValuesIn(kArrayCases),
                         [](const testing::TestParamInfo<ArrayCase>& info) { return std::string(info.param.name); });

// Searches match the very object: twin carries the letter A but is a separate object, so it is
// never found.
TEST(ArrayTest, SearchesCompareIdentityNotEquality)
{
    CItemSet items;
    P<CItem> twin = NewObject<CItem>('A', 0);
    P<IArray> array = items.MakeArray("ABA");
    EXPECT_FALSE(array->Contains(twin));
    EXPECT_EQ(array->IndexOf(twin), -1);
    EXPECT_FALSE(array->Remove(twin));
    EXPECT_EQ(array->IndexOf(items.Get('A')), 0);
    // The second argument is the start index: from 1 the next A is at 2, and from 3 or past the
    // end nothing is found, without raising.
    EXPECT_EQ(array->IndexOf(items.Get('A'), 1), 2);
    EXPECT_EQ(array->IndexOf(items.Get('A'), 3), -1);
    EXPECT_EQ(array->IndexOf(items.Get('A'), 7), -1);
    // A null is found only once the array holds one.
    EXPECT_EQ(array->IndexOf(nullptr), -1);
    array->Add(nullptr);
    EXPECT_EQ(array->IndexOf(nullptr), 3);
    EXPECT_TRUE(array->Contains(nullptr));
}

// Every operation that lets an element go releases its reference at once.
TEST(ArrayTest, ReleasesWhatLeavesTheContents)
{
    CItemSet items;
    CItem* a = items.Get('A');
    CItem* b = items.Get('B');
    P<IArray> array = items.MakeArray("AB");
    // Two references to B: one held by the item set, one by the array.
    EXPECT_EQ(b->GetReferences(), 2);

    array->SetCount(1);
    EXPECT_EQ(b->GetReferences(), 1);
    array->Add(b);
    array->Add(b);
    // Each of the two new slots holds its own reference: 1 + 2.
    EXPECT_EQ(b->GetReferences(), 3);
    array->RemoveAt(1);
    EXPECT_EQ(b->GetReferences(), 2);
    // Moving swaps A and B without taking or dropping references.
    array->Move(0, 1);
    EXPECT_EQ(a->GetReferences(), 2);
    EXPECT_EQ(b->GetReferences(), 2);
    // Trimming the spare capacity keeps the contents and the counts.
    array->TrimCapacity();
    EXPECT_EQ(Names(array), "BA");
    array->Clear();
    // Clearing gives back every reference, leaving only the set's.
    EXPECT_EQ(a->GetReferences(), 1);
    EXPECT_EQ(b->GetReferences(), 1);
    EXPECT_TRUE(array->IsEmpty());
}

TEST(ArrayTest, ReleasingTheArrayReleasesItsElements)
{
    CItemSet items;
    CItem* a = items.Get('A');
    {
        P<IArray> array = items.MakeArray("AAA");
        // Four references: the set's plus one per slot.
        EXPECT_EQ(a->GetReferences(), 4);
    }
    EXPECT_EQ(a->GetReferences(), 1);
}

// A concatenation reports the counts its parts had when they were added, so
// it is a real enumeration whose count can be wrong in either direction.
struct StaleCountCase
{
    const char* name;
    // Letters the part holds when its enumerator is added, which fixes the count the concatenation
    // reports.
    const char* partAtAdding;
    // Letters the part holds when the elements are read, which is what is actually delivered.
    const char* partAtReading;
    // Insert position, or -2 for AddAll.
    int insertAt;
    const char* expected;
};

void PrintTo(const StaleCountCase& test, std::ostream* out)
{
    *out << test.name;
}

class StaleCountTest : public testing::TestWithParam<StaleCountCase>
{
protected:
    // The part as it was when added, then changed into its reading form.
    P<IEnum> MakeStaleEnumeration(CItemSet& items, const StaleCountCase& test)
    {
        P<IArray> part = items.MakeArray(test.partAtAdding);
        P<CMultiEnum> elements = CMultiEnum::Create();
        // The part's enumerator is added while the part holds partAtAdding, so that count is
        // recorded.
        elements->Add(part->GetEnum());
        // Refilling after the add leaves the recorded count stale.
        part->Clear();
        part->AddAll(items.MakeArray(test.partAtReading).Get());
        m_parts = part;
        return elements;
    }

    P<IArray> m_parts;
};

TEST_P(StaleCountTest, ArrayTakesExactlyWhatIsDelivered)
{
    const StaleCountCase& test = GetParam();
    CItemSet items;
    P<IArray> array = items.MakeArray("PQ");
    P<IEnum> elements = MakeStaleEnumeration(items, test);
    if (test.insertAt == -2)
        array->AddAll(elements.Get());
    else
        array->Insert(test.insertAt, elements.Get());
    // In InsertCountTooHigh the count says 4 but only A and B arrive, so inserting at 1 into PQ
    // gives PABQ, with no nulls for the two that never came.
    EXPECT_EQ(Names(array), test.expected);
}

TEST_P(StaleCountTest, ConstArrayTakesExactlyWhatIsDelivered)
{
    const StaleCountCase& test = GetParam();
    CItemSet items;
    P<IConstArray> array = items.MakeConstArray("PQ");
    P<IEnum> elements = MakeStaleEnumeration(items, test);
    if (test.insertAt == -2)
        array->AddAll(static_cast<IConstEnum*>(elements.Get()));
    else
        array->Insert(test.insertAt, static_cast<IConstEnum*>(elements.Get()));
    // The constant array receives the same enumeration through its constant interface and must
    // give the same letters.
    EXPECT_EQ(Names(array), test.expected);
}

// insertAt -2 stands for AddAll.
const StaleCountCase kStaleCountCases[] = {
    {"AddAllCountTooLow", "A", "ABC", -2, "PQABC"},
    {"AddAllCountTooHigh", "ABCD", "AB", -2, "PQAB"},
    {"AddAllAnnouncedNothing", "", "AB", -2, "PQAB"},
    {"InsertCountTooLow", "A", "ABC", 1, "PABCQ"},
    {"InsertCountTooHigh", "ABCD", "AB", 1, "PABQ"},
    {"InsertAtEndCountTooHigh", "ABC", "A", -1, "PQA"},
    {"InsertDeliveringNothing", "ABC", "", 0, "PQ"},
};

INSTANTIATE_TEST_SUITE_P(Array, StaleCountTest, testing::ValuesIn(kStaleCountCases),
                         [](const testing::TestParamInfo<StaleCountCase>& info) { return std::string(info.param.name); });

TEST(ArrayTest, AddAllOfAnUncountedEnumerationTakesEveryElement)
{
    CItemSet items;
    P<CValueList> noNames = CValueList::Create(true);
    P<CConstMultiEnum> uncounted = CConstMultiEnum::Create();
    uncounted->Add(noNames->GetNames());
    uncounted->Add(items.MakeArray("AB")->GetConstEnum());
    // The empty names part reports no count, so the whole concatenation reports -1.
    ASSERT_EQ(uncounted->GetCount(), -1);

    P<IConstArray> array = items.MakeConstArray("X");
    // AddAll cannot size from that count and still takes every delivered element: X, then A and B.
    array->AddAll(static_cast<IConstEnum*>(uncounted.Get()));
    EXPECT_EQ(Names(array), "XAB");
}

TEST(ArrayTest, ConstArrayPositionsAndSources)
{
    CItemSet items;
    P<IConstArray> array = items.MakeConstArray("ABC");
    array->Insert(0, items.MakeArray("XY").Get());
    EXPECT_EQ(Names(array), "XYABC");
    array->Insert(-1, items.MakeConstArray("Z").Get());
    EXPECT_EQ(Names(array), "XYABCZ");
    array->InsertBefore(items.Get('A'), items.MakeConstArray("-").Get());
    EXPECT_EQ(Names(array), "XY-ABCZ");
    // Inserting itself at 1 takes the seven elements present before: X, then XY-ABCZ, then the
    // remaining Y-ABCZ.
    array->Insert(1, array.Get());
    EXPECT_EQ(Names(array), "XXY-ABCZY-ABCZ");
    array->SetCount(4);
    // The count of 4 keeps XXY-, and the move sets Y before the first X, giving YXX-.
    array->Move(0, 2);
    EXPECT_EQ(Names(array), "YXX-");
    // Put at the count, 4, moves the present Y to the end.
    array->Put(4, items.Get('Y'));
    EXPECT_EQ(Names(array), "XX-Y");
    // Removes the first X and the only Y, leaving X and the null.
    array->RemoveAll(items.MakeConstArray("XY")->GetConstEnum().Get());
    EXPECT_EQ(Names(array), "X-");
    // Both getters return the same element.
    EXPECT_EQ(array->GetConst(0), array->Get(0));
    EXPECT_TRUE(array->Contains(items.Get('X')));
    EXPECT_FALSE(array->Contains(items.Get('Y')));
}

TEST(ArrayEnumTest, ReverseEnumeratorDeliversLastToFirstThenRaises)
{
    CItemSet items;
    P<IArray> array = items.MakeArray("ABC");
    P<IEnum> elements = array->GetReverseEnum();
    std::string delivered;
    for (int i = 0; i < 3; ++i) {
        // The count stays 3 however many elements have been read.
        EXPECT_EQ(elements->GetCount(), 3);
        ASSERT_TRUE(elements->HasNext());
        delivered += NameOf(elements->NextModifiable());
    }
    EXPECT_EQ(delivered, "CBA");
    EXPECT_FALSE(elements->HasNext());
    EXPECT_EQ(elements->GetCount(), 3);
    // A fourth Next raises CEndOfEnumError carrying the enumerator itself.
    try {
        elements->Next();
        FAIL() << "a fourth Next delivered an element";
    } catch (const CEndOfEnumError& error) {
        EXPECT_EQ(error.GetObject(), static_cast<IBase*>(elements.Get()));
    }
    // Reset starts over from the last element.
    elements->Reset();
    EXPECT_EQ(Names(elements), "CBA");
}

TEST(ArrayEnumTest, EveryEnumeratorKindWalksInItsDirection)
{
    CItemSet items;
    // '-' is a null, delivered in its place in both directions.
    P<IArray> array = items.MakeArray("AB-C");
    P<IConstArray> constArray = items.MakeConstArray("AB-C");
    EXPECT_EQ(Names(array->GetEnum()), "AB-C");
    EXPECT_EQ(Names(array->GetConstEnum()), "AB-C");
    EXPECT_EQ(Names(array->GetReverseConstEnum()), "C-BA");
    EXPECT_EQ(Names(constArray->GetConstEnum()), "AB-C");
    // An empty array's reverse enumerator delivers nothing.
    EXPECT_EQ(Names(items.MakeArray("")->GetReverseEnum()), "");
}

TEST(ArrayEnumTest, EnumeratorKeepsTheElementsAfterTheArrayIsGone)
{
    CItemSet items;
    // The arrays are temporaries released at once, yet their enumerators still deliver the
    // elements.
    P<IConstEnum> elements = items.MakeArray("AB")->GetConstEnum();
    P<IConstEnum> constElements = items.MakeConstArray("CD")->GetConstEnum();
    // The set's reference plus one kept through the enumerator.
    EXPECT_EQ(items.Get('A')->GetReferences(), 2);
    EXPECT_EQ(Names(elements), "AB");
    EXPECT_EQ(Names(constElements), "CD");
}

struct ChangeCase
{
    const char* name;
    const char* start;
    bool reverse;
    // How many elements are read before the change.
    int readBefore;
    std::function<void(IArray* array, CItemSet& items)> change;
    // Letters still delivered after the change.
    const char* rest;
};

void PrintTo(const ChangeCase& test, std::ostream* out)
{
    *out << test.name;
}

class ArrayChangedUnderEnumTest : public testing::TestWithParam<ChangeCase>
{
};

// The enumerator reads the live storage by its index: what it still
// delivers follows from the index, and past the contents it raises.
TEST_P(ArrayChangedUnderEnumTest, DeliversByItsIndexThenRaises)
{
    const ChangeCase& test = GetParam();
    CItemSet items;
    P<IArray> array = items.MakeArray(test.start);
    P<IEnum> elements = test.reverse ? array->GetReverseEnum() : array->GetEnum();
    for (int i = 0; i < test.readBefore; ++i)
        elements->NextModifiable();
    test.change(array, items);
    // The enumerator's count follows the array's current count, not the one it had at creation.
    EXPECT_EQ(elements->GetCount(), array->GetCount());
    EXPECT_EQ(Names(elements), test.rest);
    EXPECT_FALSE(elements->HasNext());
    EXPECT_THROW(elements->NextModifiable(), CEndOfEnumError);
    EXPECT_THROW(elements->Next(), CEndOfEnumError);
}

// ForwardAfterOneRemovalSkipsOne reads A, so its index is 1; removing A leaves BCD, and index 1
// gives C then D, skipping B. ReverseAfterInsertAtFront reads C, leaving index 1; X at the front
// makes XABC, so index 1 gives A then X. ReverseAfterClearAndAdd still starts at index 3, past the
// single X, so nothing comes.
const ChangeCase kChangeCases[] = {
    {"ForwardAfterRemovalsBehindIt", "ABCD", false, 2, [](IArray* a, CItemSet&) { a->RemoveAt(0); a->RemoveAt(0); }, ""},
    {"ForwardAfterOneRemovalSkipsOne", "ABCD", false, 1, [](IArray* a, CItemSet&) { a->RemoveAt(0); }, "CD"},
    {"ForwardAfterClear", "ABCD", false, 1, [](IArray* a, CItemSet&) { a->Clear(); }, ""},
    {"ForwardSeesAppended", "AB", false, 2, [](IArray* a, CItemSet& s) { a->Add(s.Get('C')); }, "C"},
    {"ForwardAfterShrinking", "ABCD", false, 3, [](IArray* a, CItemSet&) { a->SetCount(1); }, ""},
    {"ReverseAfterTailRemoved", "ABCD", true, 1, [](IArray* a, CItemSet&) { a->RemoveAt(3); a->RemoveAt(2); }, ""},
    {"ReverseAfterClearAndAdd", "ABCD", true, 0, [](IArray* a, CItemSet& s) { a->Clear(); a->Add(s.Get('X')); }, ""},
    {"ReverseAfterInsertAtFront", "ABC", true, 1, [](IArray* a, CItemSet& s) { a->Insert(0, static_cast<IBase*>(s.Get('X'))); }, "AX"},
    {"ReverseAfterTrim", "ABC", true, 2, [](IArray* a, CItemSet&) { a->SetCount(1); a->TrimCapacity(); }, "A"},
};

INSTANTIATE_TEST_SUITE_P(Array, ArrayChangedUnderEnumTest, testing::ValuesIn(kChangeCases),
                         [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

} // namespace vemo_test
