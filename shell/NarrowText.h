// Narrow texts for the outside libraries that take 8-bit texts in the ANSI
// code page: the burning component on the Windows 95 family, and the
// internet library always.
#pragma once

#include "shell/AnsiText.h"

#include <string>

// The narrow copy of one of the application object's texts. It is sized from
// the text, so a text of any length fits whole.
class CNarrowText
{
public:
    CNarrowText() = default;
    CNarrowText& operator=(const wchar_t* text)
    {
        m_text = ToAnsiText(text);
        return *this;
    }

    // Stays valid until the next assignment.
    const char* GetString() const { return m_text.c_str(); }
    int GetLength() const { return static_cast<int>(m_text.size()); }

private:
    std::string m_text;
};
