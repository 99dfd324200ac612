// Named values, their typed getters and setters, and the name enumeration.
#include "foundation/collections/ValueList.h"

#include "foundation/collections/BoxedValues.h"
#include "foundation/text/ObjectError.h"
#include "foundation/uri/URIObject.h"
#include "tests/support/CountedProbe.h"
#include "tests/support/NarrowString.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vemo_test {

using namespace vemo;

namespace {

// Names go into a set, so the enumeration's order plays no part in comparisons. Each name is cast
// to IString and narrowed.
std::set<std::string> NamesOf(IValueList* list)
{
    std::set<std::string> names;
    for (P<IConstEnum> e = list->GetNames(); e->HasNext();) {
        PC<IBase> name = e->Next();
        names.insert(Narrow(String(const_cast<IString*>(dynamic_cast<const IString*>(name.Get())))));
    }
    return names;
}

} // namespace

// The argument to Create is case sensitivity (false means names match ignoring case), as
// IsCaseSensitive in the clone test shows.
TEST(ValueListTest, NamesMatchIgnoringCaseOnlyWhereCaseDoesNotCount)
{
    P<CValueList> loose = CValueList::Create(false);
    P<CValueList> strict = CValueList::Create(true);
    P<CCountedProbe> value = CCountedProbe::Create();
    // Set returns true when the name was not yet in the list.
    for (IValueList* list : { static_cast<IValueList*>(loose), static_cast<IValueList*>(strict) })
        EXPECT_TRUE(list->Set(String("Name"), value));

    EXPECT_EQ(loose->Get(String("NAME")).Get(), static_cast<IBase*>(value.Get()));
    EXPECT_TRUE(loose->Contains(MakeWString(L"nAmE")));
    // The list stores the name with the spelling given to Set, not the spelling used to look it
    // up.
    EXPECT_EQ(NamesOf(loose), (std::set<std::string>{ "Name" }));
    // With case sensitivity, "NAME" and "Name" are different names, so the lookup finds nothing.
    EXPECT_EQ(strict->Get(String("NAME")).Get(), nullptr);
    EXPECT_FALSE(strict->Contains(String("NAME")));
    EXPECT_EQ(strict->Get(String("Name")).Get(), static_cast<IBase*>(value.Get()));

    // Case mapping beyond ASCII: U+00C4 and U+00E4, U+0391 and U+03B1.
    EXPECT_TRUE(loose->SetInt(MakeWString(L"\u00C4\u0391"), 5));
    // Case folding goes beyond ASCII: a value stored under the upper-case letters is found through
    // the lower-case ones.
    EXPECT_EQ(loose->GetInt(MakeWString(L"\u00E4\u03B1"), 0), 5);
}

// Setting a name that differs only in case replaces the value but keeps the first spelling.
TEST(ValueListTest, SetOnAnExistingNameKeepsTheFirstSpelling)
{
    P<CValueList> list = CValueList::Create(false);
    bool firstDestroyed = false;
    EXPECT_TRUE(list->Set(String("Colour"), CCountedProbe::Create(&firstDestroyed)));
    // false means the name already existed. The old value is released, which the destroyed flag
    // confirms.
    EXPECT_FALSE(list->SetInt(String("COLOUR"), 3));
    EXPECT_TRUE(firstDestroyed);
    EXPECT_EQ(list->GetInt(String("colour"), 0), 3);
    EXPECT_EQ(NamesOf(list), (std::set<std::string>{ "Colour" }));

    // Storing null still returns false and keeps the name, now with a null value, so Contains
    // stays true.
    EXPECT_FALSE(list->Set(String("colour"), nullptr));
    EXPECT_TRUE(list->Contains(String("Colour")));
    EXPECT_EQ(list->Get(String("Colour")).Get(), nullptr);
}

TEST(ValueListTest, TypedGettersConvertOrGiveTheDefault)
{
    P<CValueList> list = CValueList::Create(false);
    list->SetDouble(String("double"), 2.9);
    list->SetDouble(String("negative"), -2.9);
    list->SetBool(String("bool"), true);
    list->SetInt(String("int"), -5);
    list->SetInt64(String("int64"), 0x100000002LL);
    list->SetFloat(String("float"), 1.5f);
    list->SetString(String("text"), String("words"));
    list->SetString(String("empty"), String(""));
    list->SetString(String("null"), String(null));
    list->SetDouble(String("huge"), 1e30);

    // Doubles truncate toward zero (2.9 gives 2, -2.9 gives -2). A bool converts only to bool.
    // 0x100000002 reads as 2 through GetInt. Strings and absent names give the default, and 1e30
    // saturates at each integer maximum.
    const struct
    {
        const char* name;
        std::int32_t asInt;
        std::int64_t asInt64;
        double asDouble;
        bool asBool;
    } cases[] = {
        { "double", 2, 2, 2.9, false },
        { "negative", -2, -2, -2.9, false },
        { "bool", 99, 99, 99.0, true },
        { "int", -5, -5, -5.0, false },
        { "int64", 2, 0x100000002LL, 4294967298.0, false },
        { "float", 1, 1, 1.5, false },
        { "text", 99, 99, 99.0, false },
        { "absent", 99, 99, 99.0, false },
        { "huge", 2147483647, 9223372036854775807LL, 1e30, false },
    };
    // Every getter is given a default (99, 99.0, false) that no stored value produces, so a result
    // equal to it means no conversion happened.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list->GetInt(String(c.name), 99), c.asInt);
        EXPECT_EQ(list->GetInt64(String(c.name), 99), c.asInt64);
        EXPECT_DOUBLE_EQ(list->GetDouble(String(c.name), 99.0), c.asDouble);
        EXPECT_EQ(list->GetBool(String(c.name), false), c.asBool);
    }
    // Double and int values also convert to float.
    EXPECT_FLOAT_EQ(list->GetFloat(String("double"), 0.0f), 2.9f);
    EXPECT_FLOAT_EQ(list->GetFloat(String("int"), 0.0f), -5.0f);

    EXPECT_EQ(Narrow(list->GetString(String("text"), String("default"))), "words");
    EXPECT_EQ(Narrow(list->GetString(String("empty"), String("default"))), "");
    // A null string gives the default, while the empty string comes back as it is. An int is not a
    // string, so it also gives the default.
    EXPECT_EQ(Narrow(list->GetString(String("null"), String("default"))), "default");
    EXPECT_EQ(Narrow(list->GetString(String("int"), String("default"))), "default");
}

// GetURI returns the stored object itself when it is a URI, and the default otherwise. The default
// may be null.
TEST(ValueListTest, UriGetterCastsOrGivesTheDefault)
{
    P<CValueList> list = CValueList::Create(true);
    P<IURI> uri = CURI::Create(String("file"), String("/a"), String(""));
    P<IURI> fallback = CURI::Create(String("http"), String("/b"), String("example.org"));
    list->Set(String("uri"), uri);
    list->SetInt(String("int"), 1);
    EXPECT_EQ(list->GetURI(String("uri"), fallback).Get(), uri.Get());
    // An int stored under the name does not count as a URI.
    EXPECT_EQ(list->GetURI(String("int"), fallback).Get(), fallback.Get());
    EXPECT_EQ(list->GetURI(String("none"), nullptr).Get(), nullptr);
}

// Setters store boxed objects, and the list reads through them. Changing the box in place changes
// what GetBool returns.
TEST(ValueListTest, SettersBoxTheirValues)
{
    P<CValueList> list = CValueList::Create(true);
    list->SetInt64(String("big"), -7);
    EXPECT_NE(dynamic_cast<CInt64*>(list->Get(String("big")).Get()), nullptr);
    list->SetBool(String("flag"), false);
    IBool* flag = dynamic_cast<IBool*>(list->Get(String("flag")).Get());
    ASSERT_NE(flag, nullptr);
    flag->Set(true);
    EXPECT_TRUE(list->GetBool(String("flag"), false));
}

TEST(ValueListTest, RemoveAndClear)
{
    P<CValueList> list = CValueList::Create(false);
    list->SetInt(String("a"), 1);
    list->SetInt(String("b"), 2);
    EXPECT_FALSE(list->Remove(String("c")));
    EXPECT_EQ(NamesOf(list), (std::set<std::string>{ "a", "b" }));
    // In the case-insensitive list, Remove also ignores case. For an absent name it returns false.
    EXPECT_TRUE(list->Remove(String("A")));
    EXPECT_FALSE(list->Contains(String("a")));
    EXPECT_EQ(list->GetInt(String("b"), 0), 2);
    list->Clear();
    EXPECT_TRUE(NamesOf(list).empty());
    EXPECT_FALSE(list->Contains(String("b")));
}

// A clone keeps the case rule and every name, and shares the values themselves: the same object
// comes back.
TEST(ValueListTest, CloneKeepsCaseRulesNamesAndSharedValues)
{
    for (bool caseSensitive : { false, true }) {
        SCOPED_TRACE(caseSensitive ? "case-sensitive" : "case-insensitive");
        P<CValueList> list = CValueList::Create(caseSensitive);
        P<CCountedProbe> shared = CCountedProbe::Create();
        list->Set(String("Shared"), shared);
        for (int i = 0; i < 30; ++i)
            list->SetInt(MakeLatin1String(("Name" + std::to_string(i)).c_str()), i);

        P<IValueList> clone = list->Clone();
        EXPECT_EQ(clone->IsCaseSensitive(), caseSensitive);
        EXPECT_EQ(NamesOf(clone), NamesOf(list));
        EXPECT_EQ(clone->Get(String("Shared")).Get(), static_cast<IBase*>(shared.Get()));
        // "NAME17" finds a value only when the clone ignores case.
        EXPECT_EQ(clone->GetInt(String("NAME17"), -1), caseSensitive ? -1 : 17);
        EXPECT_EQ(clone->GetInt(String("Name17"), -1), 17);
    }
}

// Merge replaces the target's contents with a copy of the source, case rule included.
TEST(ValueListTest, MergeMakesACopyOfTheSource)
{
    P<CValueList> target = CValueList::Create(true);
    target->SetInt(String("old"), 1);
    target->SetInt(String("kept"), 1);
    P<CValueList> source = CValueList::Create(false);
    source->SetInt(String("Kept"), 2);
    source->SetInt(String("new"), 3);

    // "old" disappears and "kept" is replaced by the source's "Kept".
    target->Merge(source);
    EXPECT_FALSE(target->IsCaseSensitive());
    EXPECT_EQ(NamesOf(target), (std::set<std::string>{ "Kept", "new" }));
    EXPECT_EQ(target->GetInt(String("KEPT"), 0), 2);

    // Merging a list into itself leaves its names and values unchanged.
    target->Merge(target);
    EXPECT_EQ(NamesOf(target), (std::set<std::string>{ "Kept", "new" }));
    EXPECT_EQ(target->GetInt(String("new"), 0), 3);
}

// An exhausted enumerator reports no next name and a count of -1, and Next raises CEndOfEnumError
// with the given description.
TEST(ValueListTest, NameEnumerationEndsWithAnError)
{
    P<CValueList> list = CValueList::Create(false);
    P<IConstEnum> names = list->GetNames();
    EXPECT_FALSE(names->HasNext());
    EXPECT_EQ(names->GetCount(), -1);
    try {
        names->Next();
        FAIL() << "Next past the end returned";
    } catch (const CEndOfEnumError& error) {
        EXPECT_EQ(Narrow(error.GetDescription()),
                  "The object is in an invalid state (): end of enumeration already reached.");
    }

    // A name added after the end was reached stays unseen until Reset starts the enumeration over.
    list->SetInt(String("one"), 1);
    EXPECT_FALSE(names->HasNext());
    names->Reset();
    ASSERT_TRUE(names->HasNext());
    names->Next();
    EXPECT_FALSE(names->HasNext());
}

// The list's own pointer goes out of scope before enumeration, yet all 12 names still come out, so
// the enumerator keeps the list alive.
TEST(ValueListTest, NameEnumerationKeepsItsListAlive)
{
    P<IConstEnum> names;
    {
        P<CValueList> list = CValueList::Create(false);
        for (int i = 0; i < 12; ++i)
            list->SetInt(MakeLatin1String(("n" + std::to_string(i)).c_str()), i);
        names = list->GetNames();
    }
    int count = 0;
    while (names->HasNext()) {
        PC<IBase> name = names->Next();
        EXPECT_NE(dynamic_cast<const IString*>(name.Get()), nullptr);
        ++count;
    }
    EXPECT_EQ(count, 12);
}

} // namespace vemo_test
