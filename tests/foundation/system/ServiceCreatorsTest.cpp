// Each lazy service is one object of the platform layer's class, made by its
// creator, also when many threads ask for it at once; each creator makes a
// new object.
#include "foundation/core/GlobalMutex.h"
#include "foundation/core/ServiceCreators.h"
#include "foundation/core/SimpleThreadLocalStorage.h"
#include "foundation/core/ThreadManager.h"
#include "foundation/core/TimeManager.h"
#include "foundation/services/MersenneTwisterRandomNumberGenerator.h"
#include "foundation/services/StringLocalizer.h"
#include "foundation/system/System.h"
#include "foundation/win32/MutexFactory.h"
#include "foundation/win32/SimpleThreadLocalStorage.h"
#include "foundation/win32/ThreadManager.h"
#include "foundation/win32/TimeManager.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace vemo_test {

using namespace vemo;
using namespace vemo::win32;

namespace {

// The accessor hands out one object of the class; the creator a new one each call.
template <class Class, class Accessor, class Creator>
void ExpectOneObjectPerService(const char* service, Accessor accessor, Creator creator)
{
    // The accessor returns a smart pointer; its raw IBase pointer is kept so that later calls can
    // be compared by identity.
    IBase* const object = accessor().Get();
    ASSERT_NE(nullptr, object) << service;
    EXPECT_NE(nullptr, dynamic_cast<Class*>(object)) << service;
    // A second call must give the very same pointer, so the lazily made object is kept and not
    // made again.
    EXPECT_EQ(object, accessor().Get()) << service;
    auto made = creator();
    ASSERT_TRUE(made) << service;
    EXPECT_NE(nullptr, dynamic_cast<Class*>(made.Get())) << service;
    // Comparing as IBase pointers checks that the creator never hands back the shared object the
    // accessor holds.
    EXPECT_NE(object, static_cast<IBase*>(made.Get())) << service;
    // made is still held here, so its address cannot be reused by the temporary from the second
    // creator call; unequal pointers therefore prove two live objects.
    EXPECT_NE(made.Get(), creator().Get()) << service;
}

// Every thread's first call gives the same object.
template <class Accessor>
void ExpectOneObjectAcrossThreads(const char* service, Accessor accessor)
{
    // Eight threads race on the accessor; each writes only its own slot of seen, so the vector
    // needs no lock and is read only after every join.
    constexpr int kThreads = 8;
    std::vector<IBase*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    // i is captured by value so each thread keeps its own index, while seen and accessor are
    // shared by reference and outlive the threads because of the joins below.
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] { seen[i] = accessor().Get(); });
    for (std::thread& thread : threads)
        thread.join();
    // A set holding one distinct pointer means every thread got the same object; the next check
    // rules out the case where all eight got null.
    EXPECT_EQ(1u, std::set<IBase*>(seen.begin(), seen.end()).size()) << service;
    EXPECT_NE(nullptr, seen[0]) << service;
}

} // namespace

TEST(ServiceCreatorsTest, EachServiceIsOneObjectOfItsClass)
{
    ExpectOneObjectPerService<CStringLocalizer>("string localizer", [] { return GetStringLocalizer(); },
                                                [] { return CreateStringLocalizer(); });
    ExpectOneObjectPerService<CMutexFactory>("mutex factory", [] { return GetMutexFactory(); },
                                             [] { return CreateMutexFactory(); });
    ExpectOneObjectPerService<CTimeManager>("time manager", [] { return GetTimeManager(); },
                                            [] { return CreateTimeManager(); });
    ExpectOneObjectPerService<CThreadManager>("thread manager", [] { return GetThreadManager(); },
                                              [] { return CreateThreadManager(); });
    ExpectOneObjectPerService<CSimpleThreadLocalStorageFactory>(
        "thread-local storage factory", [] { return GetSimpleThreadLocalStorageFactory(); },
        [] { return CreateSimpleThreadLocalStorageFactory(); });
    // The random number generator's creator is the class's own static Create and not a free Create
    // function.
    ExpectOneObjectPerService<CMersenneTwisterRandomNumberGenerator>(
        "random numbers", [] { return GetRandomNumberGenerator(); },
        [] { return CMersenneTwisterRandomNumberGenerator::Create(); });
    ExpectOneObjectPerService<CSystem>("system", [] { return GetSystem(); }, [] { return CreateSystem(); });
}

TEST(ServiceCreatorsTest, TheThreadLocalStorageFactoryMakesOperatingSystemSlots)
{
    // Two storages from the same factory must be distinct win32 slot objects, not one shared slot.
    P<ISimpleThreadLocalStorage> first = GetSimpleThreadLocalStorageFactory()->CreateStorage();
    P<ISimpleThreadLocalStorage> second = GetSimpleThreadLocalStorageFactory()->CreateStorage();
    EXPECT_NE(nullptr, dynamic_cast<CSimpleThreadLocalStorage*>(first.Get()));
    EXPECT_NE(first.Get(), second.Get());
}

// If an earlier test in the same process already made these services, the threads only read the
// existing objects; the race on first creation happens only when this test makes them.
TEST(ServiceCreatorsTest, ThreadsAskingAtOnceShareOneObject)
{
    ExpectOneObjectAcrossThreads("time manager", [] { return GetTimeManager(); });
    ExpectOneObjectAcrossThreads("thread manager", [] { return GetThreadManager(); });
    ExpectOneObjectAcrossThreads("random numbers", [] { return GetRandomNumberGenerator(); });
    ExpectOneObjectAcrossThreads("string localizer", [] { return GetStringLocalizer(); });
}

} // namespace vemo_test
