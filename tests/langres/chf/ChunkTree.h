// A chunk file as a tree of plain values: the expected side of the chunk
// tests, serialized without the library.
#pragma once

#include "tests/support/chf/ChunkBytes.h"

#include <cstdint>
#include <string>
#include <vector>

struct ChunkNode {
    std::string id;
    std::string data;              // payload of a leaf
    std::vector<ChunkNode> children; // payload of a nested chunk
    bool nested = false;

    static ChunkNode Leaf(const std::string& id, const std::string& data) { return {id, data, {}, false}; }
    static ChunkNode Nest(const std::string& id, std::vector<ChunkNode> children)
    {
        return {id, std::string(), std::move(children), true};
    }
};

inline std::string SerializeSequence(const std::vector<ChunkNode>& sequence)
{
    std::string bytes;
    for (const ChunkNode& node : sequence)
        bytes += testing_support::ChunkBytes(node.id, node.nested ? SerializeSequence(node.children) : node.data);
    return bytes;
}

// A chunk id from its four letters, as the library reads it.
inline uint32_t IdOf(const std::string& id)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(id.at(static_cast<size_t>(i)));
    return value;
}

// The node a path of indices leads to.
inline ChunkNode& NodeAt(std::vector<ChunkNode>& sequence, const std::vector<int>& path)
{
    ChunkNode* node = &sequence.at(static_cast<size_t>(path.at(0)));
    for (size_t i = 1; i < path.size(); ++i)
        node = &node->children.at(static_cast<size_t>(path[i]));
    return *node;
}
