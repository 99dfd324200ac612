// CPathnameListFile: the list of paths that the rest of the suite hands to a
// data-disc or audio-disc job, one path per line of a UTF-16 text file.
#pragma once

#include "framework/AfxString.h"

#include <vector>

class CPathnameListFile
{
public:
    CPathnameListFile() = default;
    virtual ~CPathnameListFile() = default;

    // Reads the file and appends its non-empty lines, trimmed, in file order.
    // The first 16-bit unit is taken as the byte-order mark and skipped; FE FF
    // marks big-endian text. False when the file cannot be opened or read
    // whole; the list is then unchanged. Files of 4 GiB or more are refused.
    bool Load(const wchar_t* path);

    int GetCount() const { return static_cast<int>(m_paths.size()); }
    // A copy of one path; an index outside 0 to count-1 raises
    // CInvalidArgException.
    CString GetAt(int index) const;

    // True when the last file read began with a byte-order mark (FF FE or
    // FE FF), as every list file that the suite writes does.
    bool HasByteOrderMark() const { return m_hasByteOrderMark; }

private:
    void AppendLines(const std::vector<wchar_t>& units);

    std::vector<CString> m_paths;
    bool m_hasByteOrderMark = false;
};
