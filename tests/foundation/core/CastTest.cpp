// The cast protocol: refusal, delegates, alternatives and the raising form.
#include "foundation/core/Cast.h"
#include "foundation/text/ObjectError.h"
#include "foundation/text/String.h"

#include "tests/support/NarrowString.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo_test {

using namespace vemo;

// Two unrelated interfaces, so a cast can be checked for picking the right one by runtime type.
class IReader : public virtual IBase
{
public:
    virtual int Read() = 0;
};

class IWriter : public virtual IBase
{
public:
    virtual int Write() = 0;
};

class CReader : public CObject, public virtual IReader
{
public:
    explicit CReader(int value) : m_value(value) {}
    int Read() override { return m_value; }
    // Reads the reference count, so tests can check that a cast takes no reference.
    std::int32_t Count() const { return m_referenceCount.load(); }

private:
    int m_value;
};

class CWriter : public CObject, public virtual IWriter
{
public:
    int Write() override { return 1; }
};

// An object that answers QueryCast as it is told.
class CCastAnswering : public CObject, public virtual IReader
{
public:
    // These fields are returned by QueryCast exactly as set: whether to answer, the delegate and
    // the head of the alternative list.
    bool m_answer = true;
    IBase* m_delegate = nullptr;
    CastAlternative* m_alternatives = nullptr;

    int Read() override { return 0; }
    bool QueryCast(const std::type_info&, IBase*& delegate, CastAlternative*& alternatives) override
    {
        delegate = m_delegate;
        alternatives = m_alternatives;
        return m_answer;
    }
};

// A null object gives null from both forms, and MustCast raises nothing for it.
TEST(CastTest, NullObjectGivesNullWithoutError)
{
    EXPECT_EQ(Cast<IReader>(nullptr), nullptr);
    EXPECT_EQ(Cast<IBase>(nullptr), nullptr);
    EXPECT_EQ(MustCast<IReader>(nullptr), nullptr);
    EXPECT_EQ(MustCast<IBase>(nullptr), nullptr);
}

TEST(CastTest, RuntimeTypeDecidesBetweenInterfaces)
{
    P<CReader> reader = NewObject<CReader>(5);
    IBase* base = static_cast<IReader*>(reader.Get());
    ASSERT_NE(Cast<IReader>(base), nullptr);
    EXPECT_EQ(Cast<IReader>(base)->Read(), 5);
    // Casting to the concrete class gives back the very object.
    EXPECT_EQ(Cast<CReader>(base), reader.Get());
    EXPECT_EQ(Cast<IWriter>(base), nullptr);
    EXPECT_EQ(Cast<IBase>(base), base);
}

TEST(CastTest, CastAddsNoReference)
{
    P<CReader> reader = NewObject<CReader>(5);
    IBase* base = static_cast<IReader*>(reader.Get());
    Cast<IReader>(base);
    Cast<IBase>(base);
    MustCast<IReader>(base);
    // None of the casts changed the count, so only the P holds the object.
    EXPECT_EQ(reader->Count(), 1);
}

// When QueryCast answers false, every cast is refused, even to IBase or the object's own
// interface, and MustCast raises.
TEST(CastTest, RefusingObjectCannotBeCastEvenToItsOwnInterface)
{
    P<CCastAnswering> object = NewObject<CCastAnswering>();
    object->m_answer = false;
    IBase* base = static_cast<IReader*>(object.Get());
    EXPECT_EQ(Cast<IReader>(base), nullptr);
    EXPECT_EQ(Cast<IBase>(base), nullptr);
    EXPECT_THROW(MustCast<IReader>(base), CCastError);
}

TEST(CastTest, DelegateAnswersOnlyWhenFollowed)
{
    P<CWriter> writer = NewObject<CWriter>();
    P<CCastAnswering> object = NewObject<CCastAnswering>();
    object->m_delegate = static_cast<IWriter*>(writer.Get());
    IBase* base = static_cast<IReader*>(object.Get());

    // When the delegate is followed, it alone is tried: IWriter and IBase come from the writer,
    // and the object's own IReader is not found.
    EXPECT_EQ(Cast<IWriter>(base, true), static_cast<IWriter*>(writer.Get()));
    EXPECT_EQ(Cast<IReader>(base, true), nullptr);
    EXPECT_EQ(Cast<IBase>(base, true), static_cast<IBase*>(static_cast<IWriter*>(writer.Get())));

    // When the delegate is not followed, only the object's own types count.
    EXPECT_EQ(Cast<IWriter>(base, false), nullptr);
    EXPECT_EQ(Cast<IReader>(base, false), static_cast<IReader*>(object.Get()));
    EXPECT_EQ(Cast<IBase>(base, false), base);
}

// The own type is tried first, then the alternatives from the head: writerNode, firstNode,
// secondNode.
TEST(CastTest, AlternativesAreTriedHeadFirstAfterTheOwnType)
{
    P<CReader> first = NewObject<CReader>(1);
    P<CReader> second = NewObject<CReader>(2);
    P<CWriter> writer = NewObject<CWriter>();
    CastAlternative secondNode{ static_cast<IReader*>(second.Get()), nullptr };
    CastAlternative firstNode{ static_cast<IReader*>(first.Get()), &secondNode };
    CastAlternative writerNode{ static_cast<IWriter*>(writer.Get()), &firstNode };

    P<CCastAnswering> object = NewObject<CCastAnswering>();
    object->m_alternatives = &writerNode;
    IBase* base = static_cast<IReader*>(object.Get());

    EXPECT_EQ(Cast<IWriter>(base), static_cast<IWriter*>(writer.Get()));
    // Both readers match CReader, but firstNode comes first in the list.
    EXPECT_EQ(Cast<CReader>(base), first.Get());
    // The object itself is an IReader, so it wins over both alternatives.
    EXPECT_EQ(Cast<IReader>(base), static_cast<IReader*>(object.Get()));
}

TEST(CastTest, AlternativesIgnoreTheirOwnDelegates)
{
    P<CWriter> writer = NewObject<CWriter>();
    P<CCastAnswering> alternative = NewObject<CCastAnswering>();
    alternative->m_delegate = static_cast<IWriter*>(writer.Get());
    CastAlternative node{ static_cast<IReader*>(alternative.Get()), nullptr };

    P<CCastAnswering> object = NewObject<CCastAnswering>();
    object->m_alternatives = &node;
    IBase* base = static_cast<IReader*>(object.Get());
    // The alternative's delegate is a writer, but alternatives are checked only by their own type.
    EXPECT_EQ(Cast<IWriter>(base), nullptr);
}

TEST(CastTest, MustCastRaisesCastErrorNamingBothTypes)
{
    P<CReader> reader = NewObject<CReader>(5);
    IBase* base = static_cast<IReader*>(reader.Get());
    EXPECT_EQ(MustCast<IReader>(base)->Read(), 5);
    try {
        MustCast<IWriter>(base);
        FAIL() << "no error raised";
    } catch (const CCastError& error) {
        EXPECT_EQ(Narrow(error.GetTitle()), "Cast error");
        // The description names the object's runtime type and the requested type, and what() gives
        // the same text.
        EXPECT_EQ(Narrow(error.GetDescription()),
                  "Error casting a 'class vemo_test::CReader' object to 'class vemo_test::IWriter'.");
        EXPECT_STREQ(error.what(),
                     "Error casting a 'class vemo_test::CReader' object to 'class vemo_test::IWriter'.");
        // GetObject returns the pointer passed to MustCast.
        EXPECT_EQ(error.GetObject(), base);
        ASSERT_NE(error.GetType(), nullptr);
        EXPECT_TRUE(*error.GetType() == typeid(CReader));

        // The clone keeps both the error's type and its description.
        P<CException> kept = error.Clone();
        EXPECT_NE(dynamic_cast<CCastError*>(kept.Get()), nullptr);
        EXPECT_EQ(Narrow(kept->GetDescription()), Narrow(error.GetDescription()));
    }
}

} // namespace vemo_test
