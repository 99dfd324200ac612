#include "foundation/text/PinnedEncodings.h"

#include <atomic>
#include <stdexcept>

namespace vemo {

namespace {

// Room for the built-in encodings, with some to spare.
constexpr int kMaxPinnedEncodings = 8;

std::atomic<const ICharEncoding*> g_pinnedEncodings[kMaxPinnedEncodings];

} // namespace

void ListPinnedEncoding(ICharEncoding* encoding)
{
    for (auto& slot : g_pinnedEncodings) {
        const ICharEncoding* empty = nullptr;
        if (slot.compare_exchange_strong(empty, encoding, std::memory_order_release))
            return;
    }
    throw std::length_error("too many pinned encodings");
}

bool IsPinnedEncoding(const ICharEncoding* encoding)
{
    // The slots fill from the front: the first empty one ends the list.
    for (const auto& slot : g_pinnedEncodings) {
        const ICharEncoding* listed = slot.load(std::memory_order_acquire);
        if (listed == encoding)
            return true;
        if (listed == nullptr)
            return false;
    }
    return false;
}

} // namespace vemo
