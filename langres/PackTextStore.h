// CPackTextStore: a language pack's texts by key. Keys and texts live in
// blocks of text that are never moved or freed before Clear, so a text handed
// out stays valid even when its key is set again. Keys compare exactly.
#pragma once

#include "langres/UninitializedBuffer.h"

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

class CPackTextStore
{
public:
    // Frees every key and text.
    void Clear();
    // Makes room for about this many entries and units of text (keys and
    // texts with their terminators), so a whole table goes in without growth.
    void Reserve(size_t entries, size_t units);

    // Room for up to `units` units; fill them, then Commit how many were used
    // (with the terminator). Only one reservation is open at a time.
    wchar_t* ReserveUnits(size_t units);
    // Ends the open reservation; the text is [answer, answer + used - 1).
    const wchar_t* Commit(size_t used);
    // Copies a text and its terminator in.
    const wchar_t* Copy(std::wstring_view text);

    // Sets the text of a key; both must be NUL-terminated texts in this
    // store (from Commit or Copy), and the key one keeps its place.
    void Set(std::wstring_view key, const wchar_t* text);
    // The text of the key, or null.
    const wchar_t* Find(const wchar_t* key) const;
    size_t GetCount() const { return m_texts.size(); }

private:
    using Block = TUninitializedBuffer<wchar_t>;

    std::unordered_map<std::wstring_view, const wchar_t*> m_texts;
    std::vector<Block> m_blocks;
    // Units used in the last block.
    size_t m_used = 0;
};
