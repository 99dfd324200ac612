#include "foundation/core/StaticHolder.h"

#include "foundation/core/GlobalMutex.h"
#include "foundation/core/GroundErrors.h"
#include "foundation/core/MutexLock.h"

#include <cstdlib>
#include <thread>

namespace vemo {

// The holders made by the creations under way whose releases still wait to
// be handed to the exit list, in the order they were made (a singleton made by
// another's creator comes first, so it is released after it). Used only with
// the global mutex held.
struct CPendingExitReleases
{
    static CStaticHolderState* s_first;
    static CStaticHolderState* s_last;
    // Creations under way on the thread that holds the global mutex.
    static int s_depth;

    static void Add(CStaticHolderState* holder) noexcept
    {
        holder->m_nextToRegister = nullptr;
        if (s_last == nullptr)
            s_first = holder;
        else
            s_last->m_nextToRegister = holder;
        s_last = holder;
    }

    // The whole list, left empty.
    static CStaticHolderState* TakeAll() noexcept
    {
        CStaticHolderState* first = s_first;
        s_first = nullptr;
        s_last = nullptr;
        return first;
    }

    // Without the global mutex: the exit list has a lock of its own, which
    // the run-time library holds while the list runs.
    static void HandToExitList(CStaticHolderState* holder) noexcept
    {
        while (holder != nullptr) {
            CStaticHolderState* next = holder->m_nextToRegister;
            void (*release)() = holder->m_releaseAtExit;
            holder->m_nextToRegister = nullptr;
            std::atexit(release);
            holder = next;
        }
    }
};

CStaticHolderState* CPendingExitReleases::s_first = nullptr;
CStaticHolderState* CPendingExitReleases::s_last = nullptr;
int CPendingExitReleases::s_depth = 0;

void CStaticHolderState::BeginCreation()
{
    const std::uint8_t stage = m_stage.load(std::memory_order_relaxed);
    if (stage == kCreating) {
        // Only the creating thread can hold the global mutex while the
        // creation runs, so this is the creator asking for its own object.
        RaiseError("A singleton was requested by its own creator.");
    }
    if (stage == kReleased)
        RaiseReleased();
    m_stage.store(kCreating, std::memory_order_relaxed);
}

void CStaticHolderState::AbandonCreation() noexcept
{
    m_stage.store(kEmpty, std::memory_order_relaxed);
}

void CStaticHolderState::FinishCreation(void (*releaseAtExit)()) noexcept
{
    m_releaseAtExit = releaseAtExit;
    m_stage.store(kReady, std::memory_order_seq_cst);
    m_mark1.store(kReadyMark1, std::memory_order_release);
    m_mark2.store(kReadyMark2, std::memory_order_release);
    if (releaseAtExit != nullptr)
        CPendingExitReleases::Add(this);
}

bool CStaticHolderState::BeginRelease() noexcept
{
    m_mark1.store(0, std::memory_order_relaxed);
    m_mark2.store(0, std::memory_order_relaxed);
    const bool hadObject = m_stage.exchange(kReleased, std::memory_order_seq_cst) == kReady;
    // A reader copies the object in a few instructions and takes no lock
    // meanwhile, so this wait is short and cannot close a circle.
    while (m_readers.load(std::memory_order_seq_cst) != 0)
        std::this_thread::yield();
    return hadObject;
}

bool CStaticHolderState::BeginReading() noexcept
{
    m_readers.fetch_add(1, std::memory_order_seq_cst);
    return m_stage.load(std::memory_order_seq_cst) == kReady;
}

void CStaticHolderState::EndReading() noexcept
{
    m_readers.fetch_sub(1, std::memory_order_release);
}

void CStaticHolderState::RaiseReleased()
{
    RaiseError("A singleton was requested after its release at exit.");
}

namespace {

// Counts the creations under way; the outermost takes the pending releases.
class CCreationDepth
{
public:
    explicit CCreationDepth(CStaticHolderState*& made) : m_made(made) { ++CPendingExitReleases::s_depth; }
    // Also when the creator raised: the singletons it made meanwhile stay.
    ~CCreationDepth()
    {
        if (--CPendingExitReleases::s_depth == 0)
            m_made = CPendingExitReleases::TakeAll();
    }
    CCreationDepth(const CCreationDepth&) = delete;
    CCreationDepth& operator=(const CCreationDepth&) = delete;

private:
    CStaticHolderState*& m_made;
};

} // namespace

void CStaticHolderState::RunCreation(void (*step)(void* context), void* context)
{
    CStaticHolderState* made = nullptr;
    try {
        CMutexLock lock(GetGlobalMutex());
        CCreationDepth depth(made);
        step(context);
    } catch (...) {
        CPendingExitReleases::HandToExitList(made);
        throw;
    }
    CPendingExitReleases::HandToExitList(made);
}

void RunUnderGlobalMutex(void (*step)(void* context), void* context)
{
    CMutexLock lock(GetGlobalMutex());
    step(context);
}

} // namespace vemo
