// Random corruptions of seed inputs, from one fixed seed, so that every run
// with the same seed feeds the same inputs.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class CMutator
{
public:
    CMutator(uint64_t seed, size_t largest) : m_random(seed), m_largest(largest) {}

    // One to eight corruptions of a seed, sometimes spliced with another.
    std::string Next(const std::vector<std::string>& seeds);

private:
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(m_random() % n); }
    void MutateOnce(std::string& bytes, const std::vector<std::string>& seeds);
    // A number a reader might take for a size or a count.
    uint64_t InterestingNumber(size_t inputSize);

    std::mt19937_64 m_random;
    size_t m_largest;
};
