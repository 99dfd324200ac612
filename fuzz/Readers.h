// The readers the fuzz program feeds, each with its seed inputs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct FuzzReader {
    const char* name;
    std::vector<std::string> (*seeds)();
    // Reads the bytes; true when the reader accepted them, false when it
    // refused them with an error of its own. Anything else escapes.
    bool (*read)(const unsigned char* data, size_t size);
    // Readers that exist to show the program catches their faults; they run
    // only when named.
    bool faulty = false;
};

const std::vector<FuzzReader>& FuzzReaders();
