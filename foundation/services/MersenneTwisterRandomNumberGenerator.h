// The library's source of pseudo-random 32-bit numbers: MT19937 with its
// reference seeding, recurrence and tempering.
#pragma once

#include "foundation/core/Object.h"

#include <cstdint>

namespace vemo {

class CMersenneTwisterRandomNumberGenerator : public CObject
{
public:
    static constexpr int kStateSize = 624;
    static constexpr std::uint32_t kDefaultSeed = 5489;

    // A generator seeded from the low 32 bits of the time manager's monotonic clock.
    static P<CMersenneTwisterRandomNumberGenerator> Create();

    CMersenneTwisterRandomNumberGenerator();

    // The reference initialisation; the next output starts a new state.
    void Seed(std::uint32_t seed);

    // The next tempered word. One generator must not be used by two threads at once.
    std::uint32_t NextUInt32()
    {
        if (m_index >= kStateSize)
            Regenerate();
        return m_tempered[m_index++];
    }

private:
    // Never seeded: the next output seeds with the default first.
    static constexpr int kUnseeded = kStateSize + 1;

    // Makes the next 624 words by the recurrence (seeding first when never
    // seeded) and tempers them all in one pass, which the compiler can do
    // several words at a time.
    void Regenerate();

    std::uint32_t m_state[kStateSize];
    int m_index;
    // The tempered outputs of the current state.
    std::uint32_t m_tempered[kStateSize];
};

// The process's generator, created on first use and kept to the end of the
// process; file operations draw their
// unique names from it on the GUI thread.
P<CMersenneTwisterRandomNumberGenerator>& GetRandomNumberGenerator();

} // namespace vemo
