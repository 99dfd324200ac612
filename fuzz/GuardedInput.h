// Fuzz inputs placed so that their last byte touches an inaccessible page:
// a reader that reads one byte too far faults at once.
#pragma once

#include <cstddef>
#include <string>

class CGuardedInput
{
public:
    explicit CGuardedInput(size_t capacity);
    ~CGuardedInput();
    CGuardedInput(const CGuardedInput&) = delete;
    CGuardedInput& operator=(const CGuardedInput&) = delete;

    size_t Capacity() const { return m_capacity; }
    // Copies the bytes to the end of the accessible pages; the copy stays
    // until the next Place.
    const unsigned char* Place(const std::string& bytes);

private:
    unsigned char* m_base = nullptr;
    size_t m_capacity = 0;
};
