// Reference counting, the smart pointers and the creation convention.
#include "foundation/core/FrailPointer.h"
#include "foundation/core/Object.h"
#include "foundation/text/String.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vemo_test {

using namespace vemo;

class IShape : public virtual IBase
{
public:
    virtual int Corners() = 0;
};

class IColoured : public virtual IBase
{
public:
    virtual int Colour() = 0;
};

// Counts its destructions and can read its own count.
class CSquare : public CObject, public virtual IShape, public virtual IColoured
{
public:
    explicit CSquare(int* destroyed) : m_destroyed(destroyed) {}
    ~CSquare() override { ++*m_destroyed; }

    int Corners() override { return 4; }
    int Colour() override { return 7; }
    // Reads the count kept in the CObject base, so tests can check it without taking a reference
    // themselves.
    std::int32_t Count() const { return m_referenceCount.load(); }

private:
    int* m_destroyed;
};

class ObjectTest : public ::testing::Test
{
protected:
    int m_destroyed = 0;
};

TEST_F(ObjectTest, CountFollowsEveryPointerOperation)
{
    P<CSquare> first = NewObject<CSquare>(&m_destroyed);
    CSquare* square = first.Get();
    EXPECT_EQ(square->Count(), 1);
    {
        P<CSquare> copy(first);
        EXPECT_EQ(square->Count(), 2);
        // Copy() adds a reference just as copy construction does.
        P<CSquare> another = copy.Copy();
        EXPECT_EQ(square->Count(), 3);
        another = nullptr;
        EXPECT_EQ(square->Count(), 2);
        P<CSquare> adopted;
        // A move hands the reference over: copy ends empty and the count stays 2, held by first
        // and adopted.
        adopted = std::move(copy);
        EXPECT_EQ(copy.Get(), nullptr);
        EXPECT_EQ(square->Count(), 2);
    }
    // Leaving the scope drops adopted, and the emptied copy has nothing to drop, so 2 becomes 1.
    EXPECT_EQ(square->Count(), 1);
    EXPECT_EQ(m_destroyed, 0);
    first = nullptr;
    EXPECT_EQ(m_destroyed, 1);
}

TEST_F(ObjectTest, InterfacesOfOneObjectShareOneCount)
{
    P<CSquare> square = NewObject<CSquare>(&m_destroyed);
    P<IShape> shape = square;
    P<IColoured> coloured = square;
    P<IBase> base = shape;
    // All four holders share one count through the virtual IBase base: square, shape, coloured and
    // base give 4.
    EXPECT_EQ(square->Count(), 4);
    EXPECT_EQ(shape->Corners(), 4);
    EXPECT_EQ(coloured->Colour(), 7);

    square = nullptr;
    shape = nullptr;
    coloured = nullptr;
    EXPECT_EQ(m_destroyed, 0);
    // The last release, made through IBase, still destroys the whole CSquare.
    base = nullptr;
    EXPECT_EQ(m_destroyed, 1);
}

TEST_F(ObjectTest, AdoptingAcrossInterfacesMovesTheReference)
{
    P<IShape> shape = NewObject<CSquare>(&m_destroyed);
    P<IBase> base;
    // Moving between pointers to different interfaces transfers the reference, so the count stays
    // 1.
    base = std::move(shape);
    EXPECT_EQ(shape.Get(), nullptr);
    EXPECT_EQ(dynamic_cast<CSquare*>(base.Get())->Count(), 1);

    P<IShape> empty;
    P<IBase> fromEmpty(std::move(empty));
    EXPECT_EQ(fromEmpty.Get(), nullptr);
    base = nullptr;
    EXPECT_EQ(m_destroyed, 1);
}

TEST_F(ObjectTest, AssigningAPointerToItselfKeepsTheObject)
{
    P<CSquare> square = NewObject<CSquare>(&m_destroyed);
    P<CSquare>& alias = square;
    // Copy, raw-pointer and move assignment of the pointer to itself must each keep the object;
    // releasing before taking the new reference would destroy it at count 1.
    square = alias;
    square = square.Get();
    square = std::move(alias);
    ASSERT_NE(square.Get(), nullptr);
    EXPECT_EQ(square->Count(), 1);
    EXPECT_EQ(m_destroyed, 0);
}

TEST_F(ObjectTest, ConstantPointerCountsLikeTheStrongOne)
{
    P<CSquare> square = NewObject<CSquare>(&m_destroyed);
    {
        PC<CSquare> reader = square;
        PC<IBase> base = reader;
        // reader and base each add one to square's own reference: 1 + 2 = 3.
        EXPECT_EQ(reader->Count(), 3);
    }
    EXPECT_EQ(square->Count(), 1);
}

// Takes and drops references to itself while it is being destroyed.
class CSelfReferencing : public CObject
{
public:
    CSelfReferencing(int* deletions, std::int32_t* countSeen) : m_deletions(deletions), m_countSeen(countSeen) {}
    ~CSelfReferencing() override
    {
        *m_countSeen = m_referenceCount.load();
        // References taken inside the destructor go up and down again; the test expects that not
        // to reach DeleteThis a second time.
        P<CSelfReferencing> self(this);
        P<CSelfReferencing> again = self;
    }
    void DeleteThis() override
    {
        ++*m_deletions;
        CObject::DeleteThis();
    }

private:
    int* m_deletions;
    std::int32_t* m_countSeen;
};

TEST_F(ObjectTest, ReferencesTakenByTheDestructorDoNotDeleteAgain)
{
    int deletions = 0;
    std::int32_t countSeen = 0;
    P<CSelfReferencing> object = NewObject<CSelfReferencing>(&deletions, &countSeen);
    object = nullptr;
    // Exactly one deletion, despite the references the destructor took.
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(static_cast<std::uint32_t>(countSeen), 0xFFF0BDC0u);
}

TEST_F(ObjectTest, PinnedObjectOutlivesEveryReference)
{
    // The creator's reference, dropped by hand below.
    CSquare* square = NewObject<CSquare>(&m_destroyed).Detach();
    // After pinning, the test expects the count to read kPinnedCount however many references are
    // added or dropped, so no release destroys the object.
    square->Pin();
    {
        P<CSquare> first(square);
        P<IShape> shape = first;
        P<CSquare> copy = first.Copy();
        EXPECT_EQ(square->Count(), CReferencable::kPinnedCount);
    }
    // Drops the creator's reference left by Detach; the object survives it.
    square->Release();
    EXPECT_EQ(m_destroyed, 0);
    EXPECT_EQ(square->Count(), CReferencable::kPinnedCount);
    // A pinned object goes only when DeleteThis is called directly.
    square->DeleteThis();
    EXPECT_EQ(m_destroyed, 1);
}

// Threads that drop shared references at the same moment: each object is
// destroyed exactly once, by whichever release was the last.
TEST_F(ObjectTest, ConcurrentReleasesDestroyEachObjectOnce)
{
    constexpr int kThreads = 4;
    constexpr int kObjects = 20000;
    std::atomic<int> destroyed{ 0 };
    class CCounted : public CObject
    {
    public:
        explicit CCounted(std::atomic<int>* destroyed) : m_destroyed(destroyed) {}
        ~CCounted() override { m_destroyed->fetch_add(1); }

    private:
        std::atomic<int>* m_destroyed;
    };
    std::vector<std::vector<P<CCounted>>> shares(kThreads);
    for (int i = 0; i < kObjects; ++i) {
        // This local reference ends with each iteration, leaving every object held by exactly the
        // four shares.
        const P<CCounted> object = NewObject<CCounted>(&destroyed);
        for (auto& share : shares)
            share.push_back(object);
    }
    std::atomic<int> ready{ 0 };
    std::vector<std::thread> threads;
    for (auto& share : shares)
        threads.emplace_back([&share, &ready] {
            ready.fetch_add(1);
            // Spins until all four threads have started, so the clears run together and the last
            // releases of each object race.
            while (ready.load() < kThreads) {
            }
            share.clear();
        });
    for (std::thread& thread : threads)
        thread.join();
    // One destruction per object: 20000, never more and never fewer.
    EXPECT_EQ(destroyed.load(), kObjects);
}

class CMember
{
public:
    explicit CMember(int* alive) : m_alive(alive) { ++*m_alive; }
    ~CMember() { --*m_alive; }

private:
    int* m_alive;
};

class CFailingObject : public CObject
{
public:
    // The member is built before the body raises; the language destroys built members when a
    // constructor throws, so alive returns to 0.
    explicit CFailingObject(int* alive) : m_member(alive) { throw std::runtime_error("refused"); }

private:
    CMember m_member;
};

TEST_F(ObjectTest, ConstructorThatRaisesLeavesNothingBehind)
{
    int alive = 0;
    // NewObject passes the constructor's exception on to its caller.
    EXPECT_THROW(NewObject<CFailingObject>(&alive), std::runtime_error);
    EXPECT_EQ(alive, 0);
}

TEST_F(ObjectTest, CopiedObjectStartsWithItsOwnCount)
{
    P<CSquare> square = NewObject<CSquare>(&m_destroyed);
    P<CSquare> extra = square;
    // Copy-constructing a counted object gives the copy a count of 1 and leaves the source at 2.
    CSquare copy(*square);
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_EQ(square->Count(), 2);
}

namespace inner {
class CPlainThing : public CObject
{
};
} // namespace inner

TEST_F(ObjectTest, DefaultTextIsTheClassNameAndObject)
{
    P<inner::CPlainThing> thing = NewObject<inner::CPlainThing>();
    String text = thing->ToString();
    // The default ToString gives Latin-1 text of the form "class <qualified name> object".
    EXPECT_EQ(text->GetEncodingId(), kLatin1EncodingId);
    EXPECT_STREQ(reinterpret_cast<const char*>(ToCPString(text)->GetData()),
                 "class vemo_test::inner::CPlainThing object");
    P<IBase> base = thing;
    // Called through IBase it still names the concrete class.
    EXPECT_STREQ(reinterpret_cast<const char*>(ToCPString(base->ToString())->GetData()),
                 "class vemo_test::inner::CPlainThing object");
}

// Frail pointers.

TEST_F(ObjectTest, FrailEntryNeverTouchesTheCount)
{
    P<CSquare> square = NewObject<CSquare>(&m_destroyed);
    {
        // An entry built with false holds the object without a reference; copies and assignments
        // from it stay frail and leave the count at 1.
        PFrail<CSquare> frail(square.Get(), false);
        EXPECT_EQ(square->Count(), 1);
        PFrail<CSquare> copy(frail);
        PFrail<CSquare> assigned(nullptr, false);
        assigned = frail;
        assigned = copy;
        EXPECT_FALSE(assigned.IsStrong());
        EXPECT_EQ(assigned.Get(), square.Get());
        EXPECT_EQ(square->Count(), 1);
        frail.Clear();
        EXPECT_EQ(frail.Get(), nullptr);
        EXPECT_EQ(square->Count(), 1);
    }
    EXPECT_EQ(square->Count(), 1);
    EXPECT_EQ(m_destroyed, 0);
}

TEST_F(ObjectTest, StrongEntryHoldsAndFlagTravelsWithThePointer)
{
    P<CSquare> square = NewObject<CSquare>(&m_destroyed);
    PFrail<CSquare> empty;
    // A default entry is empty but marked strong.
    EXPECT_TRUE(empty.IsStrong());
    EXPECT_EQ(empty.Get(), nullptr);

    PFrail<CSquare> strong(square.Get(), true);
    EXPECT_EQ(square->Count(), 2);
    PFrail<CSquare> frail(square.Get(), false);
    // Assignment takes the source's flag along with its pointer, so frail now holds a reference:
    // 3.
    frail = strong;  // becomes strong: one more reference
    EXPECT_TRUE(frail.IsStrong());
    EXPECT_EQ(square->Count(), 3);
    // Taking a frail entry's flag makes strong give up its reference: 2.
    strong = PFrail<CSquare>(square.Get(), false);  // drops the strong one's reference
    EXPECT_FALSE(strong.IsStrong());
    EXPECT_EQ(square->Count(), 2);
    // Clear drops the reference frail gained from the strong assignment: 1.
    frail.Clear();
    EXPECT_EQ(square->Count(), 1);
}

TEST_F(ObjectTest, StrongEntryAssignedToItselfKeepsItsObject)
{
    // The temporary from NewObject is dropped at the end of this statement, leaving the entry's
    // reference as the only one.
    PFrail<CSquare> entry(NewObject<CSquare>(&m_destroyed).Get(), true);
    ASSERT_EQ(m_destroyed, 0);
    PFrail<CSquare>& alias = entry;
    // Self-assignment of a strong entry must not release before it re-takes, or the object would
    // die at count 1.
    entry = alias;
    EXPECT_EQ(m_destroyed, 0);
    EXPECT_EQ(entry->Count(), 1);
    entry.Clear();
    EXPECT_EQ(m_destroyed, 1);
}

} // namespace vemo_test
