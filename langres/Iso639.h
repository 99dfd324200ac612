// English names of languages by their ISO 639 codes.
#pragma once

// The row of a two-letter (ISO 639-1) or three-letter (ISO 639-2) code, in
// any ASCII case; -1 for other lengths and unknown codes.
int FindIso639(const char* code);
// The English name (Latin-1) of a row that FindIso639 answered.
const char* GetIso639Name(int row);
