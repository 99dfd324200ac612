// The error classes the object model raises.
#include "foundation/core/ObjectError.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo_test {

using namespace vemo;

namespace {

// Copies the bytes ToCPString gives for the text into a std::string, stopping at the first zero
// byte, so EXPECT_EQ can compare against plain literals.
std::string Narrow(const String& text)
{
    return reinterpret_cast<const char*>(ToCPString(text)->GetData());
}

} // namespace

class CPlainObject : public CObject
{
};

TEST(ErrorTest, NullTextsGetTheirDefaultsAndEmptyOnesStay)
{
    // A default-built error fills in both texts itself, and what() answers with the description
    // rather than the title.
    CError defaults;
    EXPECT_EQ(Narrow(defaults.GetTitle()), "Error");
    EXPECT_EQ(Narrow(defaults.GetDescription()), "Unspecified error");
    EXPECT_STREQ(defaults.what(), "Unspecified error");

    // The first argument is the description and the second the title, as the what() check shows;
    // an empty title stays empty and non-null, so only absent texts take their defaults.
    CError emptyTitle(String("Disk full"), String(""));
    EXPECT_EQ(Narrow(emptyTitle.GetTitle()), "");
    EXPECT_FALSE(emptyTitle.GetTitle()->IsNull());
    EXPECT_STREQ(emptyTitle.what(), "Disk full");
}

TEST(ErrorTest, MethodNotImplementedNamesTheObjectOrItsClass)
{
    P<CPlainObject> object = NewObject<CPlainObject>();
    // Each case gives the method, object and type the constructor takes, and the description it
    // must build: the object's default text when an object is given, else the class name, else
    // empty parentheses; an empty method reads "unspecified method".
    const struct
    {
        const char* name;
        String method;
        IBase* object;
        const std::type_info* type;
        const char* description;
    } cases[] = {
        { "object, no method", String(""), object.Get(), nullptr,
          "Method not implemented (object: class vemo_test::CPlainObject object): unspecified method." },
        { "class and method", String("Seek"), nullptr, &typeid(CPlainObject),
          "Method not implemented (object class: class vemo_test::CPlainObject): Seek." },
        { "nothing known", String(""), nullptr, nullptr, "Method not implemented (): unspecified method." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMethodNotImplementedError error(c.method, c.object, c.type);
        // Every case carries the same title, whatever was known.
        EXPECT_EQ(Narrow(error.GetTitle()), "Object error");
        EXPECT_EQ(Narrow(error.GetDescription()), c.description);
    }
}

TEST(ErrorTest, CaughtErrorKeptThroughCloneOutlivesTheHandler)
{
    P<CException> kept;
    P<CPlainObject> object = NewObject<CPlainObject>();
    try {
        throw CMethodNotImplementedError(String("Read"), object.Get(), nullptr);
    } catch (const CException& error) {
        // The caught object ends with the handler, so Clone is what keeps a copy alive after the
        // catch block.
        kept = error.Clone();
    }
    ASSERT_NE(kept.Get(), nullptr);
    CMethodNotImplementedError* copy = dynamic_cast<CMethodNotImplementedError*>(kept.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Narrow(copy->GetMethod()), "Read");
    // The copy points at the same object as the original error did, not at a copy of it.
    EXPECT_EQ(copy->GetObject(), static_cast<IBase*>(object.Get()));
}

} // namespace vemo_test
