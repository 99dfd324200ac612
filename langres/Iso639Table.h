// The built-in table of ISO 639 languages, ordered by English name; made by
// tools/gen_iso639_table.py.
#pragma once

struct Iso639Row
{
    // Three-letter codes: the terminology code, then "/" and the
    // bibliographic code where the two differ.
    const char* iso639_2;
    // The two-letter code, or empty when the language has none.
    const char* iso639_1;
    // The English name in Latin-1.
    const char* englishName;
};

extern const Iso639Row kIso639Rows[];
extern const int kIso639RowCount;
