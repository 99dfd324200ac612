// Returns from main while eight library threads still work. The first argument
// names what they do; the second, a run number, sets how long main lets them
// run first (0 to 28 ms). Every run must end with main's code: a hang or a
// crash at exit is what the tests look for.
#include "foundation/core/MemoryBlock.h"
#include "foundation/core/StaticHolder.h"
#include "foundation/core/ThreadLocalStorage.h"
#include "foundation/core/ThreadManager.h"
#include "foundation/services/StringLocalizer.h"
#include "foundation/text/Exception.h"
#include "foundation/text/Localize.h"
#include "foundation/text/String.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int kMainExitCode = 37;
constexpr int kThreads = 8;

using vemo::P;
using vemo::String;

// A slot of the probe's own, whose reference is never given back: the threads
// use it while the process exits.
vemo::CThreadLocalStorage* Storage()
{
    static vemo::CThreadLocalStorage* const s_storage = vemo::CThreadLocalStorage::Create().Detach();
    return s_storage;
}

void UseThreadLocalValues()
{
    Storage()->SetValue(Storage()->GetValue() + 1);
    Storage()->SetObject(vemo::CMemoryBlock::Create(16).Get());
    P<vemo::CThreadLocalStorage> own = vemo::CThreadLocalStorage::Create();
    own->SetValue(7);
    own->SetObject(vemo::CMemoryBlock::Create(8).Get());
}

void UseErrorTexts()
{
    try {
        throw vemo::CError(String("The probe's error.") + vemo::IntToString(Storage()->GetValue()));
    } catch (const vemo::CException& error) {
        if (std::strstr(error.what(), "probe") == nullptr)
            std::abort();
    }
}

void UseStringsAndLocalize()
{
    const String text = vemo::ToWCharString(String("Some text ") + L"\u00e9\u20ac");
    const String narrow = vemo::ToCPString(text);
    const String localized = vemo::Localize(String("vemo.ExitThreadsProbe.Text"), narrow);
    if (localized != narrow || !text->StartsWith("Some text "))
        std::abort();
}

void UsePerThreadBuffer()
{
    P<vemo::CThreadLocalStorage>& buffer = vemo::GetPerThreadBuffer();
    if (buffer->GetObject() == nullptr)
        buffer->SetObject(vemo::CMemoryBlock::Create(32).Get());
    buffer->SetValue(buffer->GetValue() + 1);
}

void Forever(void (*work)())
{
    for (;;)
        work();
}

void ThreadLocalValuesAndErrors(void*)
{
    Forever([] {
        UseThreadLocalValues();
        UseErrorTexts();
    });
}

void StringsAndLocalize(void*)
{
    Forever(&UseStringsAndLocalize);
}

void PerThreadBuffer(void*)
{
    Forever(&UsePerThreadBuffer);
}

vemo::ThreadCall CallOf(void (*function)(void*))
{
    vemo::ThreadCall call;
    call.function = function;
    return call;
}

void ShortLife(void*)
{
    for (int round = 0; round < 50; ++round) {
        UseThreadLocalValues();
        UseErrorTexts();
        UsePerThreadBuffer();
    }
}

// Starts threads that end after a little work, one after another.
void ThreadsEnding(void*)
{
    for (;;)
        vemo::GetThreadManager()->CreateThread(CallOf(&ShortLife))->Wait();
}

// Set by main as it returns.
std::atomic<bool> g_mainReturns{ false };

// Works until main returns, then ends: the threads end while the process exits.
void EndingWithMain(void*)
{
    while (!g_mainReturns.load(std::memory_order_relaxed)) {
        UseThreadLocalValues();
        UseErrorTexts();
        UsePerThreadBuffer();
    }
}

class CThing : public vemo::CObject
{
};

// Singletons of the probe, each made for the first time by one of the threads
// under the global mutex, slowly, while main is on its way out.
template <int N>
P<CThing> GetThing()
{
    static vemo::TStaticHolder<CThing> s_holder;
    return s_holder.Get(
        [] {
            vemo::GetThreadManager()->Sleep(1);
            return vemo::NewObject<CThing>();
        },
        [] { s_holder.ReleaseAtExit(); });
}

constexpr int kThings = 128;
using ThingGetter = P<CThing> (*)();

template <int... N>
constexpr std::array<ThingGetter, kThings> ThingGetters(std::integer_sequence<int, N...>)
{
    return { &GetThing<N>... };
}

// Constant, so nothing destroys it under the threads.
constexpr std::array<ThingGetter, kThings> kThingGetters = ThingGetters(std::make_integer_sequence<int, kThings>());

void SingletonsMadeFirst(void*)
{
    for (;;) {
        for (ThingGetter getThing : kThingGetters) {
            try {
                getThing();
            } catch (const vemo::CError&) {
                // Released at exit already.
            }
            UseStringsAndLocalize();
        }
    }
}

using ThreadFunction = void (*)(void*);

struct Workload
{
    const char* name;
    // The threads take these in turn.
    std::array<ThreadFunction, 6> threads;
};

const Workload kWorkloads[] = {
    { "thread-local-values-and-errors", { &ThreadLocalValuesAndErrors } },
    { "strings-and-localize", { &StringsAndLocalize } },
    { "per-thread-buffer", { &PerThreadBuffer } },
    { "singletons-made-first", { &SingletonsMadeFirst } },
    { "all-at-once",
      { &ThreadLocalValuesAndErrors, &StringsAndLocalize, &PerThreadBuffer, &ThreadsEnding, &EndingWithMain,
        &SingletonsMadeFirst } },
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const Workload* workload = nullptr;
    for (const Workload& candidate : kWorkloads) {
        if (std::strcmp(argv[1], candidate.name) == 0)
            workload = &candidate;
    }
    if (workload == nullptr)
        return 2;
    const int run = std::atoi(argv[2]);

    // The library's singletons exist, and have handed their releases to the
    // exit list, before the threads start.
    UseThreadLocalValues();
    UseErrorTexts();
    UseStringsAndLocalize();
    UsePerThreadBuffer();
    GetThing<0>();

    std::vector<P<vemo::IThread>> threads;
    for (int i = 0, next = 0; i < kThreads; ++i, ++next) {
        if (next == static_cast<int>(workload->threads.size()) || workload->threads[next] == nullptr)
            next = 0;
        threads.push_back(vemo::GetThreadManager()->CreateThread(CallOf(workload->threads[next])));
    }
    vemo::GetThreadManager()->Sleep(static_cast<unsigned>(run % 8) * 4);
    g_mainReturns = true;
    return kMainExitCode;
}
