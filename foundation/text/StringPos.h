// A place in one string: a code-point index and the byte offset of that code
// point in the string's data.
#pragma once

namespace vemo {

struct StringPos
{
    int charIndex;
    int byteOffset;

    // {-1, -1}: not found in search results, the end of the string where an
    // operation takes a position.
    bool IsNone() const { return charIndex == -1 && byteOffset == -1; }
};

constexpr StringPos kNonePosition = { -1, -1 };
constexpr StringPos kStartPosition = { 0, 0 };

inline bool operator==(const StringPos& left, const StringPos& right)
{
    return left.charIndex == right.charIndex && left.byteOffset == right.byteOffset;
}

inline bool operator!=(const StringPos& left, const StringPos& right)
{
    return !(left == right);
}

} // namespace vemo
