// The system's queued actions, posted and run by one tick, against the same
// actions pushed to a standard double-ended queue and run from its front.
// The ratio stays level as the count doubles when both take linear time.
#include "bench/support/Bench.h"
#include "foundation/core/Action.h"
#include "foundation/system/System.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <string>
#include <vector>

namespace {

class CCountingAction : public vemo::CObject, public virtual vemo::IAction
{
public:
    explicit CCountingAction(long& runs) : m_runs(runs) {}
    void Run() override { ++m_runs; }

private:
    long& m_runs;
};

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    constexpr int kRounds = 5;
    vemo::P<vemo::win32::CSystem> system = vemo::win32::CSystem::Create();
    long runs = 0;
    bench::Note("system: n actions posted, then run by one tick of the system, against a std::deque of the same actions");
    for (int count : { 10000, 20000, 40000, 80000 }) {
        // Made once, so that neither side times making them.
        std::vector<vemo::P<vemo::IAction>> actions;
        for (int i = 0; i < count; ++i)
            actions.push_back(vemo::NewObject<CCountingAction>(runs));

        bench::Compare("PostAction x " + std::to_string(count) + " and Work vs std::deque", kRounds,
            [&] {
                for (const vemo::P<vemo::IAction>& action : actions)
                    system->PostAction(action);
                system->Work();
            },
            [&] {
                std::deque<vemo::P<vemo::IAction>> queue;
                for (const vemo::P<vemo::IAction>& action : actions)
                    queue.push_back(action);
                while (!queue.empty()) {
                    vemo::P<vemo::IAction> action = std::move(queue.front());
                    queue.pop_front();
                    action->Run();
                }
            });

        // The two halves of ours apart: posting, and the tick that drains.
        std::vector<double> posting, draining;
        for (int round = 0; round < kRounds; ++round) {
            const auto postStart = std::chrono::steady_clock::now();
            for (const vemo::P<vemo::IAction>& action : actions)
                system->PostAction(action);
            posting.push_back(MillisecondsSince(postStart));
            const auto drainStart = std::chrono::steady_clock::now();
            system->Work();
            draining.push_back(MillisecondsSince(drainStart));
        }
        std::sort(posting.begin(), posting.end());
        std::sort(draining.begin(), draining.end());
        bench::Note("  of which posting " + std::to_string(posting[kRounds / 2]) + " ms, the draining tick " +
                    std::to_string(draining[kRounds / 2]) + " ms (medians)");
    }
    bench::Consume(runs);
    return 0;
}
