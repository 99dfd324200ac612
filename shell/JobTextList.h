// CJobTextList: owns the heap texts that the job records point to.
#pragma once

#include "interfaces/MorlixInterface.h"

#include <memory>
#include <vector>

// Each text is allocated on its own, in the descriptor's text form, with room
// for the text and its terminator; it stays valid until Clear or the end of
// the owner.
class CJobTextList
{
public:
    // Copies the text (null is taken as empty) and answers the field value
    // that points to the copy.
    MorlixText Add(const wchar_t* text, bool wideTexts);
    void Clear();
    int GetCount() const { return static_cast<int>(m_wideTexts.size() + m_narrowTexts.size()); }

private:
    std::vector<std::unique_ptr<wchar_t[]>> m_wideTexts;
    std::vector<std::unique_ptr<char[]>> m_narrowTexts;
};
