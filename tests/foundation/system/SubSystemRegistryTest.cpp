// The system's sub-system registry: types whose case does not matter, the
// null type as every type, a missing type, and enumerations that stay as
// they were made.
#include "foundation/system/System.h"

#include "foundation/text/Exception.h"
#include "foundation/text/ObjectError.h"
#include "foundation/win32/WideText.h"
#include "tests/support/CountedProbe.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vemo_test {

using namespace vemo;
using namespace vemo::win32;

namespace {

class SubSystemRegistryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A system made here for each test starts with no registrations, so no test sees another's
        // entries.
        m_system = CSystem::Create();
        m_first = CCountedProbe::Create();
        m_second = CCountedProbe::Create();
        m_other = CCountedProbe::Create();
    }

    // The objects an enumeration delivers, in order.
    static std::vector<IBase*> Objects(const P<IEnum>& objects)
    {
        // Reading advances the enumeration, so after this call it has nothing left to deliver.
        std::vector<IBase*> delivered;
        while (objects->HasNext())
            delivered.push_back(objects->NextModifiable().Get());
        return delivered;
    }

    P<CSystem> m_system;
    P<CCountedProbe> m_first;
    P<CCountedProbe> m_second;
    P<CCountedProbe> m_other;
};

} // namespace

TEST_F(SubSystemRegistryTest, TypesIgnoreCase)
{
    m_system->RegisterSubSystem(String("Codec"), m_first);
    m_system->RegisterSubSystem(String("CODEC"), m_second);
    m_system->RegisterSubSystem(String("burner"), m_other);

    // Codec and CODEC count as one type: lookups in any case give the first registered object, and
    // the enumeration lists both in registration order.
    EXPECT_EQ(m_first.Get(), m_system->FindSubSystem(String("codec")).Get());
    EXPECT_EQ(m_first.Get(), m_system->GetSubSystem(String("cOdEc")).Get());
    EXPECT_EQ((std::vector<IBase*>{ m_first.Get(), m_second.Get() }), Objects(m_system->EnumSubSystems(String("codec"))));
    EXPECT_EQ(std::vector<IBase*>{ m_other.Get() }, Objects(m_system->EnumSubSystems(String("Burner"))));
}

TEST_F(SubSystemRegistryTest, AMissingTypeIsAnErrorOnlyForGet)
{
    m_system->RegisterSubSystem(String("codec"), m_first);
    EXPECT_FALSE(m_system->FindSubSystem(String("scanner")));
    const P<IEnum> none = m_system->EnumSubSystems(String("scanner"));
    // Only GetSubSystem treats a missing type as an error; Find gives null and the enumeration is
    // empty with a count of zero.
    EXPECT_FALSE(none->HasNext());
    EXPECT_EQ(0, none->GetCount());
    try {
        m_system->GetSubSystem(String("scanner"));
        FAIL() << "no error";
    } catch (const CNoSuchObjectError& error) {
        EXPECT_EQ(L"No sub system of type scanner was found.", ToWideText(error.GetDescription()));
    }
}

TEST_F(SubSystemRegistryTest, UnregisteringRemovesOneEntryOfItsTypeOnly)
{
    // Registering the same object twice under one type makes two entries, and each successful
    // unregister removes one: true, true, then false.
    m_system->RegisterSubSystem(String("codec"), m_first);
    m_system->RegisterSubSystem(String("codec"), m_first);
    m_system->RegisterSubSystem(String("burner"), m_second);

    // Unregistering under the wrong type or an unknown type fails and leaves the entries alone.
    EXPECT_FALSE(m_system->UnregisterSubSystem(String("burner"), m_first.Get()));
    EXPECT_FALSE(m_system->UnregisterSubSystem(String("scanner"), m_first.Get()));
    EXPECT_TRUE(m_system->UnregisterSubSystem(String("CODEC"), m_first.Get()));
    EXPECT_EQ(std::vector<IBase*>{ m_first.Get() }, Objects(m_system->EnumSubSystems(String("codec"))));
    EXPECT_TRUE(m_system->UnregisterSubSystem(String("codec"), m_first.Get()));
    EXPECT_FALSE(m_system->UnregisterSubSystem(String("codec"), m_first.Get()));
    EXPECT_FALSE(m_system->FindSubSystem(String("codec")));
    EXPECT_EQ(m_second.Get(), m_system->FindSubSystem(String("burner")).Get());
}

TEST_F(SubSystemRegistryTest, TheNullTypeStandsForEveryType)
{
    EXPECT_FALSE(m_system->FindSubSystem(String(null)));
    EXPECT_THROW(m_system->GetSubSystem(String(null)), CNoSuchObjectError);
    // Registering needs a real type, while finding, getting, enumerating and unregistering accept
    // the null type as every type.
    EXPECT_THROW(m_system->RegisterSubSystem(String(null), m_first), CInvalidArgError);

    m_system->RegisterSubSystem(String("codec"), m_first);
    m_system->RegisterSubSystem(String("burner"), m_first);
    m_system->RegisterSubSystem(String("burner"), m_second);
    // Enumerating with the null type lists all three entries across both types, the same object
    // counted once per entry.
    EXPECT_EQ(3u, Objects(m_system->EnumSubSystems(String(null))).size());
    EXPECT_NE(nullptr, m_system->FindSubSystem(String(null)).Get());

    // One unregister with the null type removes m_first from both codec and burner: three entries
    // become one, leaving only m_second.
    EXPECT_TRUE(m_system->UnregisterSubSystem(String(null), m_first.Get()));
    EXPECT_EQ(std::vector<IBase*>{ m_second.Get() }, Objects(m_system->EnumSubSystems(String(null))));
    EXPECT_FALSE(m_system->FindSubSystem(String("codec")));
}

TEST_F(SubSystemRegistryTest, AnEnumerationKeepsWhatWasRegisteredWhenItWasMade)
{
    m_system->RegisterSubSystem(String("codec"), m_first);
    const P<IEnum> made = m_system->EnumSubSystems(String("codec"));
    m_system->RegisterSubSystem(String("codec"), m_second);
    m_system->UnregisterSubSystem(String("codec"), m_first.Get());
    // The enumeration keeps the entries it had when made, so the later register and unregister do
    // not change what it delivers.
    EXPECT_EQ(std::vector<IBase*>{ m_first.Get() }, Objects(made));
}

TEST_F(SubSystemRegistryTest, TheRegistryKeepsItsObjectsAliveUntilTheyAreUnregistered)
{
    bool destroyed = false;
    P<CCountedProbe> object = CCountedProbe::Create(&destroyed);
    IBase* const registered = object.Get();
    m_system->RegisterSubSystem(String("codec"), object);
    // Dropping the test's own pointer leaves the registry holding the only reference, so the
    // object must survive until it is unregistered.
    object = P<CCountedProbe>();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(registered, m_system->FindSubSystem(String("codec")).Get());
    EXPECT_TRUE(m_system->UnregisterSubSystem(String("codec"), registered));
    EXPECT_TRUE(destroyed);
}

TEST_F(SubSystemRegistryTest, ThreadsRegisterAndEnumerateAtOnce)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    std::vector<std::thread> threads;
    // Four threads each register, enumerate and unregister their own object 300 times under one
    // type.
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this] {
            for (int i = 0; i < kRounds; ++i) {
                P<CCountedProbe> object = CCountedProbe::Create();
                m_system->RegisterSubSystem(String("shared"), object);
                const P<IEnum> all = m_system->EnumSubSystems(String("shared"));
                int seen = 0;
                while (all->HasNext()) {
                    all->NextModifiable();
                    ++seen;
                }
                // A thread's own registration comes before its enumeration, so it sees at least
                // one entry whatever the other threads are doing.
                EXPECT_GE(seen, 1);
                // Unregistering under SHARED must still find the object, since the type ignores
                // case, and after every join the type must be empty.
                EXPECT_TRUE(m_system->UnregisterSubSystem(String("SHARED"), object.Get()));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(m_system->FindSubSystem(String("shared")));
}

} // namespace vemo_test
