/*
 * Bump-allocates NUL-terminated texts in blocks and maps key views to text pointers. Text goes in
 * through ReserveUnits followed by Commit, or through Copy, and Set then records a key and text
 * already in the store. Blocks are only ever added, never resized, so every pointer handed out
 * stays valid until Clear.
 */
#include "langres/PackTextStore.h"

#include <algorithm>
#include <cwchar>

namespace {

// New blocks grow with the store, so many small texts take few blocks.
constexpr size_t kSmallestBlock = 256;
constexpr size_t kLargestGrowth = 1 << 20;

} // namespace

void CPackTextStore::Clear()
{
    m_texts.clear();
    m_blocks.clear();
    m_used = 0;
}

void CPackTextStore::Reserve(size_t entries, size_t units)
{
    m_texts.reserve(m_texts.size() + entries);
    // A new block is opened only when the last one lacks room; the unused tail of the old block is
    // left as it is.
    if (m_blocks.empty() || m_blocks.back().size() - m_used < units) {
        m_blocks.emplace_back();
        m_blocks.back().resize(units);
        m_used = 0;
    }
}

wchar_t* CPackTextStore::ReserveUnits(size_t units)
{
    if (m_blocks.empty() || m_blocks.back().size() - m_used < units) {
        // Each new block is the largest of the request, double the last block (capped at 1 MiB
        // units) and 256: after a 256-unit block, a 10-unit request gets 512.
        const size_t grown = m_blocks.empty() ? 0 : std::min(m_blocks.back().size() * 2, kLargestGrowth);
        m_blocks.emplace_back();
        m_blocks.back().resize(std::max({units, grown, kSmallestBlock}));
        m_used = 0;
    }
    return m_blocks.back().data() + m_used;
}

const wchar_t* CPackTextStore::Commit(size_t used)
{
    const wchar_t* text = m_blocks.back().data() + m_used;
    // Assumes used does not exceed what the preceding ReserveUnits granted.
    m_used += used;
    return text;
}

const wchar_t* CPackTextStore::Copy(std::wstring_view text)
{
    wchar_t* place = ReserveUnits(text.size() + 1);
    wmemcpy(place, text.data(), text.size());
    place[text.size()] = L'\0';
    return Commit(text.size() + 1);
}

void CPackTextStore::Set(std::wstring_view key, const wchar_t* text)
{
    // When the key is already present, the stored key view stays and only the text pointer
    // changes.
    m_texts.insert_or_assign(key, text);
}

const wchar_t* CPackTextStore::Find(const wchar_t* key) const
{
    const auto found = m_texts.find(std::wstring_view(key));
    return found == m_texts.end() ? nullptr : found->second;
}
