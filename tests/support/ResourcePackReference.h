// What a resource-file pack holds after a full load, worked out the long way:
// the general resource-file reader loads the file, and every present text of
// its string table is copied out in the table's walk order. The pack's own
// load must end with exactly this for every input, however damaged.
#pragma once

#include "langres/LangPack.h"
#include "langres/chf/Stream.h"

#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct ReferencePack {
    bool loaded = false;
    std::wstring appIdFirst;
    std::wstring appIdSecond;
    std::wstring comment;
    std::wstring tag;
    std::wstring nativeName;
    std::map<std::wstring, std::wstring> texts;
    // The key of every entry the reader's table holds, present text or not,
    // also after a failed load: none of them may be missing or extra.
    std::vector<std::wstring> keys;
};

// Loads the resource file from the stream's position.
ReferencePack LoadReferencePack(chf::IStream& stream);

// How a pack loaded (with its texts cleared first) differs from the
// reference; empty when it matches.
std::string DifferenceFromReference(const CLangPack& pack, const ReferencePack& reference);

} // namespace testing_support
