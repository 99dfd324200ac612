// The random-number generator against the published check values and the
// standard library's MT19937.
#include "foundation/services/MersenneTwisterRandomNumberGenerator.h"

#include "foundation/core/TimeManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace vemo_test {

using namespace vemo;

namespace {

// The index of the first output where the two generators differ, or -1.
long long FirstDifference(CMersenneTwisterRandomNumberGenerator& ours, std::mt19937& reference, long long count)
{
    // Both generators advance together one output per step, so the returned index is the first
    // draw where they disagree; for example, a mismatch on the third draw returns 2.
    for (long long i = 0; i < count; ++i) {
        if (ours.NextUInt32() != reference())
            return i;
    }
    return -1;
}

} // namespace

TEST(MersenneTwisterTest, PublishedCheckValuesForTheDefaultSeed)
{
    P<CMersenneTwisterRandomNumberGenerator> generator = CMersenneTwisterRandomNumberGenerator::Create();
    generator->Seed(5489);
    EXPECT_EQ(generator->NextUInt32(), 3499211612u);
    // The draw above was the 1st, and this loop takes 9998 more, so the next line reads the
    // 10000th output.
    for (int i = 2; i < 10000; ++i)
        generator->NextUInt32();
    EXPECT_EQ(generator->NextUInt32(), 4123659995u);
}

TEST(MersenneTwisterTest, MillionOutputsEqualTheStandardGenerator)
{
    // The seeds cover zero, the largest 32-bit value, the top bit alone and the standard default
    // seed.
    for (std::uint32_t seed : { 0u, 1u, 0xFFFFFFFFu, 5489u, 0x80000000u }) {
        SCOPED_TRACE(seed);
        P<CMersenneTwisterRandomNumberGenerator> generator = CMersenneTwisterRandomNumberGenerator::Create();
        generator->Seed(seed);
        std::mt19937 reference(seed);
        EXPECT_EQ(FirstDifference(*generator, reference, 1000000), -1);
    }
}

TEST(MersenneTwisterTest, ReseedingStartsTheSequenceAgain)
{
    P<CMersenneTwisterRandomNumberGenerator> generator = CMersenneTwisterRandomNumberGenerator::Create();
    generator->Seed(42);
    for (int i = 0; i < 1000; ++i)
        generator->NextUInt32();
    generator->Seed(42);
    std::mt19937 reference(42);
    // 2000 outputs cover more than one refill of the generator's 624-word state, so the whole
    // sequence is checked to restart after reseeding.
    EXPECT_EQ(FirstDifference(*generator, reference, 2000), -1);
}

TEST(MersenneTwisterTest, NewGeneratorIsSeededFromTheMonotonicClock)
{
    const std::int64_t before = GetTimeManager()->GetMilliseconds();
    P<CMersenneTwisterRandomNumberGenerator> generator = CMersenneTwisterRandomNumberGenerator::Create();
    const std::int64_t after = GetTimeManager()->GetMilliseconds();
    // Keeping the window under a minute bounds the search below to at most 60001 candidate seeds.
    ASSERT_LT(after - before, 60000);

    std::uint32_t outputs[4];
    for (std::uint32_t& output : outputs)
        output = generator->NextUInt32();
    int matchingSeeds = 0;
    // Each millisecond in the window is tried as a seed, truncated to 32 bits. Four outputs must
    // all agree, which makes it unlikely that two different candidates match. Exactly one match
    // means the seed was that clock reading.
    for (std::int64_t time = before; time <= after; ++time) {
        std::mt19937 reference(static_cast<std::uint32_t>(time));
        bool same = true;
        for (std::uint32_t output : outputs)
            same = same && output == reference();
        matchingSeeds += same ? 1 : 0;
    }
    EXPECT_EQ(matchingSeeds, 1);
}

TEST(MersenneTwisterTest, ProcessGeneratorIsOneObject)
{
    CMersenneTwisterRandomNumberGenerator* generator = GetRandomNumberGenerator().Get();
    ASSERT_NE(generator, nullptr);
    // A second call must return the same object, not a new one.
    EXPECT_EQ(GetRandomNumberGenerator().Get(), generator);
}

} // namespace vemo_test
