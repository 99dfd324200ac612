/*
 * Produces fuzz inputs by copying one of the seeds and applying a random number of edit rounds to
 * it. Next runs the rounds and trims the result; MutateOnce picks one of nine edits, from bit
 * flips and byte overwrites to cuts, inserts, erases, repeats and splices from another seed;
 * InterestingNumber gives the boundary values that two of those edits write.
 */
#include "fuzz/Mutator.h"

namespace {

// Writes value least significant byte first and stops at the string's end, so a write near the end
// is cut short rather than running past it.
void PutLittleEndian(std::string& bytes, size_t at, uint64_t value, size_t width)
{
    for (size_t i = 0; i < width && at + i < bytes.size(); ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

} // namespace

uint64_t CMutator::InterestingNumber(size_t inputSize)
{
    const uint64_t values[] = {0,
                               1,
                               2,
                               3,
                               4,
                               11,
                               12,
                               13,
                               16,
                               0x7F,
                               0x80,
                               0xFF,
                               0x7FFF,
                               0xFFFF,
                               0x10000,
                               0x7FFFFFFF,
                               0x80000000u,
                               0xFFFFFFFEu,
                               0xFFFFFFFFu,
                               0x100000000ull,
                               0x7FFFFFFFFFFFFFFFull,
                               0x8000000000000000ull,
                               ~0ull - 11,
                               ~0ull,
                               inputSize,
                               inputSize + 1,
                               inputSize - 1,
                               inputSize / 2};
    // When Below(4) gives 0, a random byte value is used; otherwise a table entry is used, mixing
    // 8- to 64-bit boundaries with sizes tied to the input, such as 10, 11, 9 and 5 for a 10-byte
    // input.
    return Below(4) == 0 ? m_random() % 256 : values[Below(sizeof values / sizeof values[0])];
}

void CMutator::MutateOnce(std::string& bytes, const std::vector<std::string>& seeds)
{
    switch (Below(9)) {
    case 0: // flip bits
        for (size_t n = 1 + Below(4); n > 0 && !bytes.empty(); --n)
            bytes[Below(bytes.size())] ^= static_cast<char>(1u << Below(8));
        break;
    case 1: // set bytes
        for (size_t n = 1 + Below(4); n > 0 && !bytes.empty(); --n)
            bytes[Below(bytes.size())] = static_cast<char>(m_random());
        break;
    case 2: // a 32-bit number
        if (bytes.size() >= 4)
            PutLittleEndian(bytes, Below(bytes.size() - 3), InterestingNumber(bytes.size()), 4);
        break;
    case 3: // a 64-bit number
        if (bytes.size() >= 8)
            PutLittleEndian(bytes, Below(bytes.size() - 7), InterestingNumber(bytes.size()), 8);
        break;
    case 4: // cut
        bytes.resize(Below(bytes.size() + 1));
        break;
    case 5: { // insert random bytes
        std::string inserted(1 + Below(16), '\0');
        for (char& ch : inserted)
            ch = static_cast<char>(m_random());
        bytes.insert(Below(bytes.size() + 1), inserted);
        break;
    }
    case 6: // erase a range
        // erase clamps the count, so a range running past the end just removes the tail.
        if (!bytes.empty())
            bytes.erase(Below(bytes.size()), 1 + Below(32));
        break;
    case 7: { // repeat a range elsewhere
        if (bytes.empty())
            break;
        const size_t from = Below(bytes.size());
        const std::string range = bytes.substr(from, 1 + Below(64));
        bytes.insert(Below(bytes.size() + 1), range);
        break;
    }
    default: { // splice in part of another seed
        const std::string& other = seeds[Below(seeds.size())];
        if (other.empty())
            break;
        const size_t from = Below(other.size());
        // replace clamps both the removed count and the substring length; at the end position
        // nothing is removed and the piece is appended.
        bytes.replace(Below(bytes.size() + 1), Below(32), other.substr(from, 1 + Below(128)));
        break;
    }
    }
}

std::string CMutator::Next(const std::vector<std::string>& seeds)
{
    // The seed list must not be empty, here or in the splice edit, since both index it directly.
    std::string bytes = seeds[Below(seeds.size())];
    for (size_t rounds = 1 + Below(8); rounds > 0; --rounds)
        MutateOnce(bytes, seeds);
    // Inserts and splices can grow the input, so it is cut to m_largest before it is returned.
    if (bytes.size() > m_largest)
        bytes.resize(m_largest);
    return bytes;
}
