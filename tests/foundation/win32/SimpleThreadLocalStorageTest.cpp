// Operating-system thread-local slots and their factory.
#include "foundation/win32/SimpleThreadLocalStorage.h"

#include <gtest/gtest.h>

#include <future>

namespace vemo_test {

using namespace vemo;

TEST(SimpleThreadLocalStorageTest, TwoSlotsHoldIndependentValues)
{
    // Each CreateStorage call on the shared factory gives its own slot, so a value set in one slot
    // must not appear in the other.
    P<ISimpleThreadLocalStorage> first = GetSimpleThreadLocalStorageFactory()->CreateStorage();
    P<ISimpleThreadLocalStorage> second = GetSimpleThreadLocalStorageFactory()->CreateStorage();
    int a = 0;
    int b = 0;
    EXPECT_TRUE(first->SetValue(&a));
    // A slot never set on this thread reads as null, even after another slot has been set.
    EXPECT_EQ(second->GetValue(), nullptr);
    EXPECT_TRUE(second->SetValue(&b));
    EXPECT_EQ(first->GetValue(), &a);
    EXPECT_EQ(second->GetValue(), &b);
}

TEST(SimpleThreadLocalStorageTest, ThreadThatNeverSetItReadsNull)
{
    P<ISimpleThreadLocalStorage> storage = win32::CSimpleThreadLocalStorage::Create();
    int value = 0;
    ASSERT_TRUE(storage->SetValue(&value));

    // std::launch::async runs the lambda on a new thread, which has not set this slot, so it reads
    // null there while this thread's value stays set.
    std::future<void*> other = std::async(std::launch::async, [storage] { return storage->GetValue(); });
    EXPECT_EQ(other.get(), nullptr);

    int otherValue = 0;
    // A second thread sets and reads its own value; the check on this thread afterwards shows that
    // neither thread's value replaced the other's.
    std::future<void*> setter = std::async(std::launch::async, [storage, &otherValue] {
        storage->SetValue(&otherValue);
        return storage->GetValue();
    });
    EXPECT_EQ(setter.get(), &otherValue);
    EXPECT_EQ(storage->GetValue(), &value);
}

TEST(SimpleThreadLocalStorageTest, FactoryIsOneObject)
{
    ISimpleThreadLocalStorageFactory* factory = GetSimpleThreadLocalStorageFactory().Get();
    // The cast shows the factory is the win32 implementation, and the next line shows repeated
    // calls return the same object.
    EXPECT_NE(dynamic_cast<win32::CSimpleThreadLocalStorageFactory*>(factory), nullptr);
    EXPECT_EQ(GetSimpleThreadLocalStorageFactory().Get(), factory);
}

} // namespace vemo_test
