// The holder of a lazy singleton: a static object inside the singleton's
// getter. The first call creates the object under the global mutex and hands
// the holder's release to the run-time library's exit list, so a singleton
// whose creator used other singletons is released before them.
//
//     P<CThing>& GetThing()
//     {
//         static TStaticHolder<CThing> s_holder;
//         return s_holder.Get(&CThing::Create, [] { s_holder.ReleaseAtExit(); });
//     }
//
// The holder is constant-initialised (no compiler guard, no compiler-made
// destructor): the first-call check, the creation and the exit registration
// all happen under the global mutex.
#pragma once

#include "foundation/core/SmartPointer.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

namespace vemo {

class CStaticHolderState
{
public:
    static constexpr std::uint32_t kReadyMark1 = 0x3D92A405;
    static constexpr std::uint32_t kReadyMark2 = 0x73DF5089;

    // Both marks are set once the object is in place.
    bool IsReady() const noexcept
    {
        return m_mark1.load(std::memory_order_acquire) == kReadyMark1
            && m_mark2.load(std::memory_order_acquire) == kReadyMark2;
    }

protected:
    constexpr CStaticHolderState() noexcept : m_mark1(0), m_mark2(0), m_stage(kEmpty) {}

    // With the global mutex held. Raises when the holder's own creator asks
    // for it again, or when it was already released at exit.
    void BeginCreation();
    // With the global mutex held: a creator that raised leaves the holder as
    // it was before, so a later call tries again.
    void AbandonCreation() noexcept;
    // With the global mutex held, the object in place: sets the marks and
    // hands the release to the exit list.
    void FinishCreation(void (*releaseAtExit)()) noexcept;
    // With the global mutex held: clears the marks for good; true when an
    // object is there to release.
    bool BeginRelease() noexcept;

private:
    enum Stage : std::uint8_t { kEmpty, kCreating, kReady, kReleased };

    std::atomic<std::uint32_t> m_mark1;
    std::atomic<std::uint32_t> m_mark2;
    Stage m_stage;
};

// Runs the holder's steps that need the global mutex while it is locked.
void RunUnderGlobalMutex(void (*step)(void* context), void* context);

template <class T>
class TStaticHolder : public CStaticHolderState
{
public:
    using Creator = P<T> (*)();

    constexpr TStaticHolder() noexcept : m_storage{} {}

    TStaticHolder(const TStaticHolder&) = delete;
    TStaticHolder& operator=(const TStaticHolder&) = delete;

    // The object; the first call runs the creator. An error of the creator
    // passes to the caller and the next call tries again.
    P<T>& Get(Creator creator, void (*releaseAtExit)())
    {
        if (!IsReady()) {
            CreateContext context{ this, creator, releaseAtExit };
            RunUnderGlobalMutex(&TStaticHolder::CreateStep, &context);
        }
        return Object();
    }

    // The exit-time release: clears both marks, then releases the object.
    void ReleaseAtExit() noexcept
    {
        RunUnderGlobalMutex(&TStaticHolder::ReleaseStep, this);
    }

private:
    struct CreateContext
    {
        TStaticHolder* holder;
        Creator creator;
        void (*releaseAtExit)();
    };

    static void CreateStep(void* context)
    {
        const CreateContext& create = *static_cast<CreateContext*>(context);
        create.holder->Create(create.creator, create.releaseAtExit);
    }

    static void ReleaseStep(void* holder)
    {
        TStaticHolder& self = *static_cast<TStaticHolder*>(holder);
        if (self.BeginRelease())
            self.Object().~P<T>();
    }

    void Create(Creator creator, void (*releaseAtExit)())
    {
        if (IsReady())
            return;
        BeginCreation();
        P<T> object;
        try {
            object = creator();
        } catch (...) {
            AbandonCreation();
            throw;
        }
        ::new (static_cast<void*>(m_storage)) P<T>(std::move(object));
        FinishCreation(releaseAtExit);
    }

    P<T>& Object() noexcept { return *std::launder(reinterpret_cast<P<T>*>(m_storage)); }

    alignas(P<T>) unsigned char m_storage[sizeof(P<T>)];
};

} // namespace vemo
