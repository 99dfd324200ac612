// The library's MT19937 against the standard library's.
#include "bench/support/Bench.h"
#include "foundation/services/MersenneTwisterRandomNumberGenerator.h"

#include <cstdint>
#include <random>

int main()
{
    // 10^8 outputs per round for each generator.
    constexpr long long kOutputs = 100000000;
    vemo::P<vemo::CMersenneTwisterRandomNumberGenerator> ours = vemo::CMersenneTwisterRandomNumberGenerator::Create();
    ours->Seed(5489);
    // 5489 is std::mt19937's default seed, and both generators start from it.
    std::mt19937 anchor(5489);

    bench::Note("random: 10^8 outputs of MT19937 per round");
    bench::Compare("MT19937 NextUInt32 vs std::mt19937", 7,
        [&] {
            std::uint32_t sum = 0;
            // The sum wraps modulo 2^32 and is handed to Consume, so the generated values are
            // used.
            for (long long i = 0; i < kOutputs; ++i)
                sum += ours->NextUInt32();
            bench::Consume(sum);
        },
        [&] {
            std::uint32_t sum = 0;
            for (long long i = 0; i < kOutputs; ++i)
                sum += anchor();
            bench::Consume(sum);
        });
    return 0;
}
