/*
 * Finds ISO 639 codes by scanning the generated table row by row. It compares case-insensitively
 * against the column chosen by the code's length, two letters or three.
 */
#include "langres/Iso639.h"

#include "langres/Iso639Table.h"

#include <cstring>

namespace {

char AsciiLower(char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// True when one of the "/"-separated entries of the column is the code.
bool ColumnHolds(const char* column, const char* code, size_t length)
{
    const char* entry = column;
    while (*entry) {
        size_t i = 0;
        while (i < length && entry[i] && AsciiLower(entry[i]) == AsciiLower(code[i]))
            ++i;
        // Both checks are needed. For "ger" against "deu/ger", the first entry fails on its first
        // letter and the scan moves past the "/" to match "ger". A code "en" is refused by "eng",
        // whose third letter is neither an end nor a separator.
        if (i == length && (entry[i] == '\0' || entry[i] == '/'))
            return true;
        const char* separator = strchr(entry, '/');
        if (!separator)
            break;
        entry = separator + 1;
    }
    return false;
}

} // namespace

int FindIso639(const char* code)
{
    const size_t length = code ? strlen(code) : 0;
    if (length != 2 && length != 3)
        return -1;
    for (int row = 0; row < kIso639RowCount; ++row) {
        const char* column = length == 2 ? kIso639Rows[row].iso639_1 : kIso639Rows[row].iso639_2;
        if (ColumnHolds(column, code, length))
            return row;
    }
    return -1;
}

const char* GetIso639Name(int row)
{
    // No range check: row must be one that FindIso639 returned.
    return kIso639Rows[row].englishName;
}
