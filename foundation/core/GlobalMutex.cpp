#include "foundation/core/GlobalMutex.h"

#include "foundation/core/ServiceCreators.h"

#include <new>
#include <utility>

namespace vemo {

namespace {

// A pointer made on first use and never destroyed: threads that still work
// when main returns, and code that runs at exit, lock mutexes made by the
// factory and the global mutex itself.
template <class T>
class TKeptPointer
{
public:
    explicit TKeptPointer(P<T> object) { ::new (static_cast<void*>(m_storage)) P<T>(std::move(object)); }
    TKeptPointer(const TKeptPointer&) = delete;
    TKeptPointer& operator=(const TKeptPointer&) = delete;

    P<T>& Get() noexcept { return *std::launder(reinterpret_cast<P<T>*>(m_storage)); }

private:
    alignas(P<T>) unsigned char m_storage[sizeof(P<T>)];
};

} // namespace

P<IMutexFactory>& GetMutexFactory()
{
    static TKeptPointer<IMutexFactory> s_factory(win32::CreateMutexFactory());
    return s_factory.Get();
}

P<IMutex> CreateMutex()
{
    return GetMutexFactory()->CreateMutex();
}

P<IMutex>& GetGlobalMutex()
{
    static TKeptPointer<IMutex> s_mutex(CreateMutex());
    return s_mutex.Get();
}

namespace {

// Makes the factory and the global mutex before main, so no second thread can
// race to make them.
[[maybe_unused]] const bool g_globalMutexMade = (GetGlobalMutex(), true);

} // namespace

} // namespace vemo
