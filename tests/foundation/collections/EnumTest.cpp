// The empty enumeration and the enumerations that chain others.
#include "CollectionsTestSupport.h"

#include "foundation/collections/Array.h"
#include "foundation/collections/EmptyEnum.h"
#include "foundation/collections/MultiEnum.h"
#include "foundation/collections/ValueList.h"
#include "foundation/text/ObjectError.h"
#include "tests/support/NarrowString.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <vector>

namespace vemo_test {

using namespace vemo;

// A modifiable enumeration that cannot tell its count: no such enumeration
// exists in the library, so this one walks an array and answers -1.
class CUncountedEnum : public CObject, public virtual IEnum
{
public:
    explicit CUncountedEnum(P<IEnum> elements) : m_elements(elements) {}

    bool HasNext() override { return m_elements->HasNext(); }
    // -1 is the answer for an unknown count. One such part makes every concatenation that holds it
    // report -1 as well.
    int GetCount() override { return -1; }
    PC<IBase> Next() override { return m_elements->Next(); }
    void Reset() override { m_elements->Reset(); }
    P<IBase> NextModifiable() override { return m_elements->NextModifiable(); }

private:
    P<IEnum> m_elements;
};

TEST(EmptyEnumTest, DeliversNothing)
{
    // Next on the empty enumeration throws CEndOfEnumError, and the error names the enumeration
    // itself; Reset leaves it empty.
    P<CEmptyEnum> empty = CEmptyEnum::Create();
    EXPECT_FALSE(empty->HasNext());
    EXPECT_EQ(empty->GetCount(), 0);
    empty->Reset();
    EXPECT_FALSE(empty->HasNext());
    try {
        empty->Next();
        FAIL() << "the empty enumeration delivered an element";
    } catch (const CEndOfEnumError& error) {
        EXPECT_EQ(error.GetObject(), static_cast<IBase*>(empty.Get()));
    }
    EXPECT_THROW(empty->NextModifiable(), CEndOfEnumError);
}

// Parts by letters: "E" the empty enumeration, "U" an empty enumeration that
// cannot tell its count, "U:AB" one that delivers A and B without telling,
// anything else the enumeration of an array of those objects.
struct ConcatenationCase
{
    const char* name;
    std::vector<std::string> parts;
    const char* expected;
    // The expected GetCount of the whole concatenation, where -1 means unknown.
    int count;
};

// Googletest uses this to print a parameter, so failures show the case name instead of a byte
// dump.
void PrintTo(const ConcatenationCase& test, std::ostream* out)
{
    *out << test.name;
}

class ConcatenationTest : public testing::TestWithParam<ConcatenationCase>
{
protected:
    // The rfind(..., 0) == 0 test means "starts with". "U" has no names after it and gives an
    // empty uncounted part, while "U:AB" gives the names "AB". An empty string gives the
    // enumeration of an empty array.
    P<IEnum> MakePart(const std::string& part)
    {
        if (part == "E")
            return CEmptyEnum::Create();
        if (part.rfind("U", 0) == 0) {
            const std::string names = part.size() > 2 ? part.substr(2) : "";
            return NewObject<CUncountedEnum>(m_items.MakeArray(names)->GetEnum());
        }
        return m_items.MakeArray(part)->GetEnum();
    }

    // The value list's names are the library's own enumeration without a
    // count; they go in front of an uncounted part's elements.
    P<CConstMultiEnum> MakeConstConcatenation(const std::vector<std::string>& parts)
    {
        P<CConstMultiEnum> all = CConstMultiEnum::Create();
        for (const std::string& part : parts) {
            // "U" contributes only the value list's names. "U:AB" also adds a counted enumeration
            // of A and B, so the element names match the modifiable version while the count still
            // becomes -1.
            if (part.rfind("U", 0) == 0)
                all->Add(CValueList::Create(true)->GetNames());
            if (part != "U")
                all->Add(MakePart(part.rfind("U", 0) == 0 ? part.substr(2) : part));
        }
        return all;
    }

    CItemSet m_items;
};

TEST_P(ConcatenationTest, ConstConcatenationDeliversThePartsInOrder)
{
    const ConcatenationCase& test = GetParam();
    P<CConstMultiEnum> all = MakeConstConcatenation(test.parts);
    // The count is read before and after the elements are consumed, and it must stay the same;
    // reading does not lower it.
    EXPECT_EQ(all->GetCount(), test.count);
    EXPECT_EQ(Names(all), test.expected);
    EXPECT_FALSE(all->HasNext());
    EXPECT_EQ(all->GetCount(), test.count);
    try {
        // Past the end, Next throws, and the error names the concatenation rather than the part
        // that ran out.
        all->Next();
        FAIL() << "a used-up concatenation delivered an element";
    } catch (const CEndOfEnumError& error) {
        EXPECT_EQ(error.GetObject(), static_cast<IBase*>(all.Get()));
    }
}

TEST_P(ConcatenationTest, ModifiableConcatenationDeliversThePartsInOrder)
{
    const ConcatenationCase& test = GetParam();
    P<CMultiEnum> all = CMultiEnum::Create();
    for (const std::string& part : test.parts)
        all->Add(MakePart(part));
    EXPECT_EQ(all->GetCount(), test.count);
    std::string delivered;
    // NextModifiable is the modifiable path; the const test reads through Next by way of Names.
    while (all->HasNext())
        delivered += NameOf(all->NextModifiable());
    EXPECT_EQ(delivered, test.expected);
    EXPECT_THROW(all->NextModifiable(), CEndOfEnumError);
    EXPECT_THROW(all->Next(), CEndOfEnumError);
}

TEST_P(ConcatenationTest, ResetStartsEveryPartOver)
{
    const ConcatenationCase& test = GetParam();
    P<CMultiEnum> all = CMultiEnum::Create();
    for (const std::string& part : test.parts)
        all->Add(MakePart(part));
    EXPECT_EQ(Names(all), test.expected);
    all->Reset();
    EXPECT_EQ(Names(all), test.expected);
    P<CConstMultiEnum> constAll = MakeConstConcatenation(test.parts);
    EXPECT_EQ(Names(constAll), test.expected);
    constAll->Reset();
    EXPECT_EQ(Names(constAll), test.expected);
}

const ConcatenationCase kConcatenationCases[] = {
    {"TwoThenEmptyThenOne", {"AB", "E", "C"}, "ABC", 3},
    {"NoParts", {}, "", 0},
    {"EmptyArraysSkipped", {"", "", "A", ""}, "A", 1},
    {"UncountedPartMakesCountUnknown", {"AB", "U", "C"}, "ABC", -1},
    {"UncountedFirstStaysUnknown", {"U:A", "BC", "D"}, "ABCD", -1},
    {"NullElementsPassThrough", {"A-", "-B"}, "A--B", 4},
};

// The lambda gives each instance its case name, so results read as e.g.
// MultiEnum/ConcatenationTest.NoParts.
INSTANTIATE_TEST_SUITE_P(MultiEnum, ConcatenationTest, testing::ValuesIn(kConcatenationCases),
                         [](const testing::TestParamInfo<ConcatenationCase>& info) { return std::string(info.param.name); });

// Each reading operation closes a concatenation to further parts.
struct ReadingCase
{
    const char* name;
    // Performs one reading call through IConstEnum; both concatenation kinds are passed to it.
    std::function<void(IConstEnum* elements)> read;
};

void PrintTo(const ReadingCase& test, std::ostream* out)
{
    *out << test.name;
}

class ConcatenationLockTest : public testing::TestWithParam<ReadingCase>
{
};

TEST_P(ConcatenationLockTest, AddAfterReadingRaisesAndAddsNothing)
{
    CItemSet items;
    P<CMultiEnum> all = CMultiEnum::Create();
    // Add returns the count of the part just added, here 2.
    EXPECT_EQ(all->Add(items.MakeArray("AB")->GetEnum()), 2);
    GetParam().read(all);
    try {
        all->Add(items.MakeArray("C")->GetEnum());
        FAIL() << "a part was added after reading";
    } catch (const CInvalidObjectStateError& error) {
        EXPECT_EQ(error.GetObject(), static_cast<IBase*>(all.Get()));
        EXPECT_EQ(Narrow(error.GetReason()),
                  "No more sub enums can be added to a multi enum after one of its IEnum methods has been called.");
        EXPECT_EQ(Narrow(error.GetDescription()),
                  "The object is in an invalid state (object: class vemo::CMultiEnum object): No more sub enums can "
                  "be added to a multi enum after one of its IEnum methods has been called..");
    }
    // The refused Add left nothing behind: the count is still 2 and a reset walk delivers only A
    // and B.
    EXPECT_EQ(all->GetCount(), 2);
    all->Reset();
    EXPECT_EQ(Names(all), "AB");

    P<CConstMultiEnum> constAll = CConstMultiEnum::Create();
    constAll->Add(items.MakeArray("AB")->GetConstEnum());
    GetParam().read(constAll);
    try {
        constAll->Add(items.MakeArray("C")->GetConstEnum());
        FAIL() << "a part was added after reading";
    } catch (const CInvalidObjectStateError& error) {
        // The const concatenation's reason names IConstEnum where the modifiable one names IEnum.
        EXPECT_EQ(Narrow(error.GetReason()),
                  "No more sub enums can be added to a multi enum after one of its IConstEnum methods has been "
                  "called.");
    }
    constAll->Reset();
    EXPECT_EQ(Names(constAll), "AB");
}

// Reset counts as reading here too, as does GetCount, which changes no position.
const ReadingCase kReadingCases[] = {
    {"HasNext", [](IConstEnum* e) { e->HasNext(); }},
    {"GetCount", [](IConstEnum* e) { e->GetCount(); }},
    {"Next", [](IConstEnum* e) { e->Next(); }},
    {"Reset", [](IConstEnum* e) { e->Reset(); }},
};

INSTANTIATE_TEST_SUITE_P(MultiEnum, ConcatenationLockTest, testing::ValuesIn(kReadingCases),
                         [](const testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

TEST(MultiEnumTest, AddReturnsThePartsCount)
{
    CItemSet items;
    P<CMultiEnum> all = CMultiEnum::Create();
    EXPECT_EQ(all->Add(items.MakeArray("ABC")->GetEnum()), 3);
    // An uncounted part gives -1 from Add, and once it is added the total stays -1 even after a
    // counted empty part is added.
    EXPECT_EQ(all->Add(NewObject<CUncountedEnum>(items.MakeArray("D")->GetEnum())), -1);
    EXPECT_EQ(all->Add(CEmptyEnum::Create()), 0);
    EXPECT_EQ(all->GetCount(), -1);
}

TEST(MultiEnumTest, PartsReadThroughItAreSeenLive)
{
    CItemSet items;
    P<IArray> first = items.MakeArray("A");
    P<CConstMultiEnum> all = CConstMultiEnum::Create();
    all->Add(first->GetConstEnum());
    all->Add(items.MakeArray("C")->GetConstEnum());
    EXPECT_EQ(NameOf(all->Next()), 'A');
    // B goes into the first part after A was delivered, and the walk still picks it up before
    // moving on to C.
    first->Add(items.Get('B'));
    EXPECT_EQ(Names(all), "BC");
    // The count stays at 2, the total the two parts held before B was added, even though three
    // elements came out in all.
    EXPECT_EQ(all->GetCount(), 2);
}

} // namespace vemo_test
