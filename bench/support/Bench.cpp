/*
 * Times two callables with steady_clock: each gets one untimed warm-up call, then they run in
 * alternating order each round. Compare reports each side's median and their ratio, Note prints
 * other lines, and Consume stores an address in a volatile sink. stdout is flushed after every
 * line, so output appears as each comparison finishes.
 */
#include "bench/support/Bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

namespace {

double TimeOnceMs(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // For an even count the two middle values are averaged, so times of 1, 2, 3 and 4 ms give 2.5
    // ms.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

Result Compare(const std::string& name, int rounds,
               const std::function<void()>& ours,
               const std::function<void()>& anchor)
{
    // Counts below 1 become 1, so Median never receives an empty vector.
    rounds = std::max(rounds, 1);
    ours();
    anchor();
    std::vector<double> oursTimes, anchorTimes;
    for (int i = 0; i < rounds; ++i) {
        // Alternate which one goes first so neither always runs on a warm cache.
        if (i % 2 == 0) {
            oursTimes.push_back(TimeOnceMs(ours));
            anchorTimes.push_back(TimeOnceMs(anchor));
        } else {
            anchorTimes.push_back(TimeOnceMs(anchor));
            oursTimes.push_back(TimeOnceMs(ours));
        }
    }
    Result result;
    result.oursMs = Median(oursTimes);
    result.anchorMs = Median(anchorTimes);
    // A zero anchor median yields a ratio of 0 rather than a division by zero.
    result.ratio = result.anchorMs > 0 ? result.oursMs / result.anchorMs : 0;
    std::printf("%s: ours/anchor %.2f (ours %.3f ms, anchor %.3f ms, medians of %d rounds)\n",
                name.c_str(), result.ratio, result.oursMs, result.anchorMs, rounds);
    std::fflush(stdout);
    return result;
}

namespace {
// Because the sink is volatile, every store made by Consume has to happen.
const void* volatile g_sink;
}

void Consume(const void* p)
{
    g_sink = p;
}

void Note(const std::string& text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

} // namespace bench
