// The errors the chunk-file library raises itself.
#pragma once

#include <stdexcept>

namespace chf {

// Data that breaks the layout: a size that reaches beyond what holds it, a
// count that cannot fit, a read past the end of a stream.
class CFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace chf
