// The string hash over plain code units (each unit is its own code point):
// for every unit c, h = (c ^ (h >> 2) ^ (h << 3)) & 0x7fffffff.
//
// One step is the linear map L (h) = ((h >> 2) ^ (h << 3)) & 0x7fffffff over
// the 31 bits of h, followed by XOR with c, so the hash of units c0..cn-1 is
// the XOR over i of L^(n-1-i) (ci & 0x7fffffff). That lets long runs be cut
// into blocks hashed side by side from 0: a block's value is moved to the end
// of the run by the power of L for the distance, and the XOR of the moved
// values is the serial result, bit for bit.
//
// Here the blocks of a chunk are hashed at once in the lanes of SSE2
// registers, four blocks to a register (units are transposed so that one
// register holds one unit of four blocks). A lane keeps its block's running
// value across chunks: between its block of one chunk and of the next lie
// the other blocks of the chunk, so the lane jumps by L^((blocks - 1) *
// block length) there. At the end the lanes are folded into one value with
// the powers of L for their distances from the end.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vemo {

namespace plain_hash {

constexpr std::uint32_t kMask = 0x7fffffffu;

// One serial step on a value that may carry a stray bit 31: (h << 1) >> 3 is
// the masked value shifted right by 2, and h << 3 drops bit 31 anyway, so the
// mask waits until the end.
inline std::uint32_t Step(std::uint32_t h)
{
    return ((h << 1) >> 3) ^ (h << 3);
}

// Two serial steps at once, Step (Step (h)) worked out.
inline std::uint32_t TwoSteps(std::uint32_t h)
{
    return ((h << 1) >> 5) ^ ((h << 4) >> 3) ^ ((h << 1) & ~7u) ^ (h << 6);
}

template <class Unit>
inline std::uint32_t UnitAt(const unsigned char* data, std::size_t i)
{
    Unit unit;
    std::memcpy(&unit, data + i * sizeof(Unit), sizeof(Unit));
    return unit;
}

// The hash continued from h (masked or not) over n units, one at a time;
// the result still needs the mask.
template <class Unit>
inline std::uint32_t HashSerial(std::uint32_t h, const unsigned char* data, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 1 < n; i += 2)
        h = TwoSteps(h) ^ Step(UnitAt<Unit>(data, i)) ^ UnitAt<Unit>(data, i + 1);
    if (i < n)
        h = Step(h) ^ UnitAt<Unit>(data, i);
    return h;
}

// L^k of a masked value as the XOR of shifted, masked copies of it: bit b of
// the input reaches bit b + shift of the output exactly when bit b is set in
// the mask of that shift (shifts that reach no bit are left out).
struct Power
{
    int count = 0;
    int shifts[61] = {};
    std::uint32_t masks[61] = {};
};

constexpr std::uint32_t Apply(std::uint32_t h)
{
    return ((h >> 2) ^ (h << 3)) & kMask;
}

constexpr Power PowerOf(int k)
{
    // Column b of L^k: the image of bit b.
    std::uint32_t columns[31] = {};
    for (int b = 0; b < 31; ++b) {
        std::uint32_t x = 1u << b;
        for (int i = 0; i < k; ++i)
            x = Apply(x);
        columns[b] = x;
    }
    Power power;
    for (int shift = -30; shift <= 30; ++shift) {
        std::uint32_t mask = 0;
        for (int b = 0; b < 31; ++b) {
            const int target = b + shift;
            if (target >= 0 && target < 31 && ((columns[b] >> target) & 1u) != 0)
                mask |= 1u << b;
        }
        if (mask != 0) {
            power.shifts[power.count] = shift;
            power.masks[power.count] = mask;
            ++power.count;
        }
    }
    return power;
}

inline std::uint32_t ApplyPower(const Power& power, std::uint32_t h)
{
    h &= kMask;
    std::uint32_t result = 0;
    for (int i = 0; i < power.count; ++i) {
        const std::uint32_t part = h & power.masks[i];
        result ^= power.shifts[i] >= 0 ? part << power.shifts[i] : part >> -power.shifts[i];
    }
    return result;
}

#if defined(__SSE2__)

// One step in every lane, then the units c; XOR-ed in this order the chain
// from one value to the next is three operations long.
inline __m128i VectorStep(__m128i h, __m128i c)
{
    return _mm_xor_si128(_mm_xor_si128(c, _mm_slli_epi32(h, 3)), _mm_srli_epi32(_mm_slli_epi32(h, 1), 3));
}

// L^k in every lane; the lanes may carry stray bits 31.
inline __m128i VectorPower(const Power& power, __m128i h)
{
    h = _mm_and_si128(h, _mm_set1_epi32(static_cast<int>(kMask)));
    __m128i result = _mm_setzero_si128();
    for (int i = 0; i < power.count; ++i) {
        const __m128i part = _mm_and_si128(h, _mm_set1_epi32(static_cast<int>(power.masks[i])));
        const int shift = power.shifts[i];
        result = _mm_xor_si128(result, shift >= 0 ? _mm_sll_epi32(part, _mm_cvtsi32_si128(shift))
                                                  : _mm_srl_epi32(part, _mm_cvtsi32_si128(-shift)));
    }
    return result;
}

// Units t..t+7 of four blocks (row j at first + j * stride bytes) as eight
// registers: register s holds unit t+s of blocks 0..3 in its lanes 0..3.
template <class Unit>
inline void LoadColumns(const unsigned char* first, std::size_t stride, __m128i columns[8]);

template <>
inline void LoadColumns<std::uint16_t>(const unsigned char* first, std::size_t stride, __m128i columns[8])
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
    const __m128i r1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + stride));
    const __m128i r2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + 2 * stride));
    const __m128i r3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + 3 * stride));
    const __m128i p0 = _mm_unpacklo_epi16(r0, r1);
    const __m128i p1 = _mm_unpackhi_epi16(r0, r1);
    const __m128i p2 = _mm_unpacklo_epi16(r2, r3);
    const __m128i p3 = _mm_unpackhi_epi16(r2, r3);
    const __m128i q[4] = { _mm_unpacklo_epi32(p0, p2), _mm_unpackhi_epi32(p0, p2), _mm_unpacklo_epi32(p1, p3),
                           _mm_unpackhi_epi32(p1, p3) };
    for (int i = 0; i < 4; ++i) {
        columns[2 * i] = _mm_unpacklo_epi16(q[i], zero);
        columns[2 * i + 1] = _mm_unpackhi_epi16(q[i], zero);
    }
}

template <>
inline void LoadColumns<std::uint8_t>(const unsigned char* first, std::size_t stride, __m128i columns[8])
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i r0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(first));
    const __m128i r1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(first + stride));
    const __m128i r2 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(first + 2 * stride));
    const __m128i r3 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(first + 3 * stride));
    const __m128i p0 = _mm_unpacklo_epi8(r0, r1);
    const __m128i p1 = _mm_unpacklo_epi8(r2, r3);
    const __m128i q[2] = { _mm_unpacklo_epi16(p0, p1), _mm_unpackhi_epi16(p0, p1) };
    for (int i = 0; i < 2; ++i) {
        const __m128i low = _mm_unpacklo_epi8(q[i], zero);
        const __m128i high = _mm_unpackhi_epi8(q[i], zero);
        columns[4 * i] = _mm_unpacklo_epi16(low, zero);
        columns[4 * i + 1] = _mm_unpackhi_epi16(low, zero);
        columns[4 * i + 2] = _mm_unpacklo_epi16(high, zero);
        columns[4 * i + 3] = _mm_unpackhi_epi16(high, zero);
    }
}

template <>
inline void LoadColumns<std::uint32_t>(const unsigned char* first, std::size_t stride, __m128i columns[8])
{
    for (int half = 0; half < 2; ++half) {
        const unsigned char* at = first + 16 * half;
        const __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i r1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + stride));
        const __m128i r2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 2 * stride));
        const __m128i r3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 3 * stride));
        const __m128i t0 = _mm_unpacklo_epi32(r0, r1);
        const __m128i t1 = _mm_unpacklo_epi32(r2, r3);
        const __m128i t2 = _mm_unpackhi_epi32(r0, r1);
        const __m128i t3 = _mm_unpackhi_epi32(r2, r3);
        columns[4 * half] = _mm_unpacklo_epi64(t0, t1);
        columns[4 * half + 1] = _mm_unpackhi_epi64(t0, t1);
        columns[4 * half + 2] = _mm_unpacklo_epi64(t2, t3);
        columns[4 * half + 3] = _mm_unpackhi_epi64(t2, t3);
    }
}

// The hash continued from h over chunks of 4 * Groups blocks of Block units
// each; a group of four blocks shares one register.
template <class Unit, int Block, int Groups>
struct Chunks
{
    static_assert(Block % 8 == 0, "blocks are read eight units at a time");
    static constexpr int kBlocks = 4 * Groups;
    static constexpr std::size_t kUnits = static_cast<std::size_t>(kBlocks) * Block;

    static std::uint32_t Hash(std::uint32_t h, const unsigned char* data, std::size_t chunks)
    {
        static constexpr Power kJump = PowerOf((kBlocks - 1) * Block);
        static constexpr Power kOne = PowerOf(Block);
        static constexpr Power kTwo = PowerOf(2 * Block);
        static constexpr Power kFour = PowerOf(4 * Block);
        constexpr std::size_t kStride = Block * sizeof(Unit);
        // Lane 0 of group 0 goes on from h: h is the value just before its
        // first unit.
        __m128i lanes[Groups];
        lanes[0] = _mm_cvtsi32_si128(static_cast<int>(h));
        for (int g = 1; g < Groups; ++g)
            lanes[g] = _mm_setzero_si128();
        for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
            if (chunk != 0) {
                for (int g = 0; g < Groups; ++g)
                    lanes[g] = VectorPower(kJump, lanes[g]);
            }
            const unsigned char* blocks = data + chunk * kUnits * sizeof(Unit);
            for (int t = 0; t < Block; t += 8) {
                __m128i columns[Groups][8];
                for (int g = 0; g < Groups; ++g)
                    LoadColumns<Unit>(blocks + 4 * g * kStride + t * sizeof(Unit), kStride, columns[g]);
                for (int s = 0; s < 8; ++s) {
                    for (int g = 0; g < Groups; ++g)
                        lanes[g] = VectorStep(lanes[g], columns[g][s]);
                }
            }
        }
        // Lane j of group g is block 4 * g + j, which moves by
        // L^((kBlocks - 1 - 4 * g - j) * Block): first the groups fold into
        // one register, then its four lanes into lane 0.
        __m128i four = lanes[0];
        for (int g = 1; g < Groups; ++g)
            four = _mm_xor_si128(VectorPower(kFour, four), lanes[g]);
        const __m128i two = _mm_xor_si128(VectorPower(kTwo, four), _mm_srli_si128(four, 8));
        const __m128i one = _mm_xor_si128(VectorPower(kOne, two), _mm_srli_si128(two, 4));
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(one));
    }
};

#endif

} // namespace plain_hash

// The hash continued from h over n plain units of type Unit; the result
// still needs the mask 0x7fffffff.
template <class Unit>
inline std::uint32_t HashPlainUnits(std::uint32_t h, const unsigned char* data, std::size_t n)
{
#if defined(__SSE2__)
    using LongChunks = plain_hash::Chunks<Unit, 32, 4>;
    using ShortChunks = plain_hash::Chunks<Unit, 8, 2>;
    if (n >= LongChunks::kUnits) {
        const std::size_t chunks = n / LongChunks::kUnits;
        h = LongChunks::Hash(h, data, chunks);
        data += chunks * LongChunks::kUnits * sizeof(Unit);
        n -= chunks * LongChunks::kUnits;
    }
    if (n >= ShortChunks::kUnits) {
        const std::size_t chunks = n / ShortChunks::kUnits;
        h = ShortChunks::Hash(h, data, chunks);
        data += chunks * ShortChunks::kUnits * sizeof(Unit);
        n -= chunks * ShortChunks::kUnits;
    }
#endif
    return plain_hash::HashSerial<Unit>(h, data, n);
}

} // namespace vemo
