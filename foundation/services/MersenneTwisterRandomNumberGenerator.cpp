/*
 * Implements MT19937. Seed fills the 624-word state by the reference initialiser. Regenerate
 * advances the whole state by the twist recurrence and stores every word tempered. NextUInt32
 * hands those words out one by one and regenerates when the index reaches 624.
 */
#include "foundation/services/MersenneTwisterRandomNumberGenerator.h"

#include "foundation/core/StaticHolder.h"
#include "foundation/core/TimeManager.h"

namespace vemo {

namespace {

constexpr int kMiddle = 397;
constexpr std::uint32_t kMatrix = 0x9908B0DFu;
constexpr std::uint32_t kUpperBit = 0x80000000u;
constexpr std::uint32_t kLowerBits = 0x7FFFFFFFu;

// One step of the recurrence: the upper bit of the current word joins the lower 31 bits of the
// next, is shifted right, and is xored with the word kMiddle ahead, and also with kMatrix when the
// joined value is odd.
inline std::uint32_t Twist(std::uint32_t current, std::uint32_t next, std::uint32_t far)
{
    const std::uint32_t y = (current & kUpperBit) | (next & kLowerBits);
    return far ^ (y >> 1) ^ ((y & 1u) != 0 ? kMatrix : 0u);
}

inline std::uint32_t Temper(std::uint32_t y)
{
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

} // namespace

P<CMersenneTwisterRandomNumberGenerator> CMersenneTwisterRandomNumberGenerator::Create()
{
    return NewObject<CMersenneTwisterRandomNumberGenerator>();
}

// Seed leaves m_index at kStateSize, so the first output regenerates; the seed is the low 32 bits
// of the monotonic milliseconds.
CMersenneTwisterRandomNumberGenerator::CMersenneTwisterRandomNumberGenerator() : m_state{}, m_index(kUnseeded), m_tempered{}
{
    Seed(static_cast<std::uint32_t>(GetTimeManager()->GetMilliseconds()));
}

void CMersenneTwisterRandomNumberGenerator::Seed(std::uint32_t seed)
{
    m_state[0] = seed;
    for (int i = 1; i < kStateSize; ++i) {
        const std::uint32_t previous = m_state[i - 1];
        m_state[i] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<std::uint32_t>(i);
    }
    // Marks the state as spent, so the next NextUInt32 regenerates before it reads.
    m_index = kStateSize;
}

void CMersenneTwisterRandomNumberGenerator::Regenerate()
{
    if (m_index == kUnseeded)
        Seed(kDefaultSeed);
    // The loop splits where i + kMiddle would pass the end: from i = 227 on, the far word wraps to
    // i + 397 - 624. The last word pairs with word 0, which is already new, and with word 396.
    int i = 0;
    for (; i < kStateSize - kMiddle; ++i)
        m_state[i] = Twist(m_state[i], m_state[i + 1], m_state[i + kMiddle]);
    for (; i < kStateSize - 1; ++i)
        m_state[i] = Twist(m_state[i], m_state[i + 1], m_state[i + kMiddle - kStateSize]);
    m_state[kStateSize - 1] = Twist(m_state[kStateSize - 1], m_state[0], m_state[kMiddle - 1]);
    for (int word = 0; word < kStateSize; ++word)
        m_tempered[word] = Temper(m_state[word]);
    m_index = 0;
}

P<CMersenneTwisterRandomNumberGenerator>& GetRandomNumberGenerator()
{
    static TStaticHolder<CMersenneTwisterRandomNumberGenerator> s_holder;
    return s_holder.GetKept(&CMersenneTwisterRandomNumberGenerator::Create);
}

} // namespace vemo
