/*
 * Copies job texts into buffers that each hold one text and its terminator, either as wide text or
 * as text narrowed by ToAnsiText. Each buffer is kept in one of two owning vectors, so the pointer
 * placed in the returned MorlixText field stays valid until Clear runs or the list is destroyed.
 */
#include "shell/JobTextList.h"

#include "shell/NarrowText.h"

#include <cstring>
#include <cwchar>

MorlixText CJobTextList::Add(const wchar_t* text, bool wideTexts)
{
    MorlixText field = {};
    if (!text)
        text = L"";
    if (wideTexts) {
        const size_t length = std::wcslen(text);
        auto copy = std::make_unique<wchar_t[]>(length + 1);
        std::wmemcpy(copy.get(), text, length + 1);
        // The pointer is taken before the move; moving the unique_ptr into the vector keeps the
        // same buffer, so field.wide still points at the copy.
        field.wide = copy.get();
        m_wideTexts.push_back(std::move(copy));
    } else {
        const std::string narrow = ToAnsiText(text);
        auto copy = std::make_unique<char[]>(narrow.size() + 1);
        std::memcpy(copy.get(), narrow.c_str(), narrow.size() + 1);
        field.narrow = copy.get();
        m_narrowTexts.push_back(std::move(copy));
    }
    return field;
}

void CJobTextList::Clear()
{
    m_wideTexts.clear();
    m_narrowTexts.clear();
}
