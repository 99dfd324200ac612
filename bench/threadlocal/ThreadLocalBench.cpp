// A thread-local slot's value read and written against the compiler's thread_local.
#include "bench/support/Bench.h"
#include "foundation/core/ThreadLocalStorage.h"

namespace {

thread_local int t_anchorValue = 0;

// Out of line, as the slot's operations are, so that neither loop folds away.
__attribute__((noinline)) int GetAnchorValue()
{
    return t_anchorValue;
}

__attribute__((noinline)) void SetAnchorValue(int value)
{
    t_anchorValue = value;
}

} // namespace

int main()
{
    constexpr int kPairs = 10000000;
    vemo::P<vemo::CThreadLocalStorage> slot = vemo::CThreadLocalStorage::Create();
    vemo::IThreadLocalStorage* storage = slot;
    storage->SetValue(0);

    bench::Note("threadlocal: 10^7 reads and writes of one int per round");
    bench::Compare("IThreadLocalStorage GetValue/SetValue vs thread_local", 7,
        [&] {
            for (int i = 0; i < kPairs; ++i)
                storage->SetValue(storage->GetValue() + 1);
            bench::Consume(storage->GetValue());
        },
        [&] {
            for (int i = 0; i < kPairs; ++i)
                SetAnchorValue(GetAnchorValue() + 1);
            bench::Consume(GetAnchorValue());
        });
    return 0;
}
