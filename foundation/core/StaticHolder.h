// The holder of a lazy singleton: a static object inside the singleton's
// getter. The first call creates the object under the global mutex. Two kinds
// of singleton use it:
//
// Kept to the end of the process: nothing releases the object at exit, so
// threads that still work when main returns, and code that runs at exit (a
// static object's destructor, an exit handler), keep using it. For the
// services such code reaches (encodings, null strings, thread-local storage,
// the localizer, ...).
//
//     P<CThing>& GetThing()
//     {
//         static TStaticHolder<CThing> s_holder;
//         return s_holder.GetKept(&CThing::Create);
//     }
//
// Released at exit: the holder's release goes to the run-time library's exit
// list, so a singleton whose creator used other singletons is released before
// them. The getter hands out a counted reference: a thread that still uses
// the object when the release runs keeps it until it lets go. After the
// release the getter raises.
//
//     P<CThing> GetThing()
//     {
//         static TStaticHolder<CThing> s_holder;
//         return s_holder.Get(&CThing::Create, [] { s_holder.ReleaseAtExit(); });
//     }
//
// The holder is constant-initialised (no compiler guard, no compiler-made
// destructor): the first-call check and the creation happen under the global
// mutex. The release is handed to the exit list only after the global mutex
// is free again: the run-time library's exit lock is held while the exit list
// runs, and each release there takes the global mutex.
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
    constexpr CStaticHolderState() noexcept
        : m_mark1(0), m_mark2(0), m_stage(kEmpty), m_readers(0), m_releaseAtExit(nullptr),
          m_nextToRegister(nullptr)
    {
    }

    // With the global mutex held. Raises when the holder's own creator asks
    // for it again, or when it was already released at exit.
    void BeginCreation();
    // With the global mutex held: a creator that raised leaves the holder as
    // it was before, so a later call tries again.
    void AbandonCreation() noexcept;
    // With the global mutex held, the object in place: sets the marks. A
    // release at exit (null for a kept object) is handed to the exit list
    // once the outermost creation has let the global mutex go.
    void FinishCreation(void (*releaseAtExit)()) noexcept;
    // With the global mutex held: clears the marks for good and waits until
    // no reader is copying the object; true when an object is there to release.
    bool BeginRelease() noexcept;

    // Around the copy of a released-at-exit object: the release waits for
    // readers, and a reader that comes after it finds the holder released.
    bool BeginReading() noexcept;
    void EndReading() noexcept;
    // Raises the error of a getter called after its release at exit.
    [[noreturn]] static void RaiseReleased();

    // Runs a creation step with the global mutex held, then hands the
    // releases of the singletons it made to the exit list.
    static void RunCreation(void (*step)(void* context), void* context);

private:
    friend struct CPendingExitReleases;

    enum Stage : std::uint8_t { kEmpty, kCreating, kReady, kReleased };

    std::atomic<std::uint32_t> m_mark1;
    std::atomic<std::uint32_t> m_mark2;
    std::atomic<std::uint8_t> m_stage;
    std::atomic<std::int32_t> m_readers;
    // Set at creation for a released-at-exit object, until it is handed over.
    void (*m_releaseAtExit)();
    CStaticHolderState* m_nextToRegister;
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

    // The object of a singleton kept to the end of the process; the first
    // call runs the creator. An error of the creator passes to the caller and
    // the next call tries again.
    P<T>& GetKept(Creator creator)
    {
        if (!IsReady())
            Create(creator, nullptr);
        return Object();
    }

    // A reference to the object of a singleton released at exit; the first
    // call runs the creator and hands releaseAtExit to the exit list. Raises
    // after the release.
    P<T> Get(Creator creator, void (*releaseAtExit)())
    {
        if (!IsReady())
            Create(creator, releaseAtExit);
        P<T> object;
        const bool readable = BeginReading();
        if (readable)
            object = Object();
        EndReading();
        if (!readable)
            RaiseReleased();
        return object;
    }

    // The exit-time release: clears both marks, then releases the holder's
    // reference.
    void ReleaseAtExit() noexcept
    {
        P<T> released;
        ReleaseContext context{ this, &released };
        RunUnderGlobalMutex(&TStaticHolder::ReleaseStep, &context);
        // The object goes after the global mutex: its destructor may wait for
        // a thread that wants the mutex.
    }

private:
    struct CreateContext
    {
        TStaticHolder* holder;
        Creator creator;
        void (*releaseAtExit)();
    };

    struct ReleaseContext
    {
        TStaticHolder* holder;
        P<T>* released;
    };

    void Create(Creator creator, void (*releaseAtExit)())
    {
        CreateContext context{ this, creator, releaseAtExit };
        RunCreation(&TStaticHolder::CreateStep, &context);
    }

    static void CreateStep(void* context)
    {
        const CreateContext& create = *static_cast<CreateContext*>(context);
        create.holder->CreateLocked(create.creator, create.releaseAtExit);
    }

    static void ReleaseStep(void* context)
    {
        const ReleaseContext& release = *static_cast<ReleaseContext*>(context);
        TStaticHolder& self = *release.holder;
        if (self.BeginRelease()) {
            *release.released = std::move(self.Object());
            self.Object().~P<T>();
        }
    }

    void CreateLocked(Creator creator, void (*releaseAtExit)())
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
