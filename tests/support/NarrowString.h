// A string's text in the run-time code page, for comparisons in tests.
#pragma once

#include "foundation/text/String.h"

#include <string>

namespace vemo_test {

inline std::string Narrow(const vemo::String& text)
{
    return reinterpret_cast<const char*>(vemo::ToCPString(text)->GetData());
}

} // namespace vemo_test
