// The byte layout of LANGPACK-family language-pack files, read from memory.
// Every length in the data is checked against what remains before it is
// used, so corrupt data ends the reading instead of reaching past the buffer.
#pragma once

#include "framework/AfxString.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// Decodes one stored text: UTF-16LE units when unicode is set, else bytes in
// the ANSI code page. A text whose last unit is not NUL decodes as empty (so
// does a UTF-16 text of a single byte); a terminated one ends at its first NUL.
CString DecodePackText(const unsigned char* bytes, size_t length, bool unicode);

// Units that decoding a stored text of this many bytes can produce, the
// terminator included. A table of size bytes never decodes to more than
// PackTableUnitsBound units over all its keys and texts.
size_t DecodedUnitsBound(size_t length, bool unicode);
size_t PackTableUnitsBound(size_t size, bool unicode);
// Decodes as DecodePackText into out, which has room for DecodedUnitsBound
// units; writes the terminator and answers the units written with it.
size_t DecodePackTextInto(const unsigned char* bytes, size_t length, bool unicode, wchar_t* out);

// The bytes of one stored string inside an entry table.
struct PackFieldBytes {
    const unsigned char* bytes;
    size_t length;
};

// Receives each stored entry of an entry table.
using PackEntrySink = std::function<void(const CString& key, const CString& text)>;
using PackRawEntrySink = std::function<void(PackFieldBytes key, PackFieldBytes text)>;

// Reads an entry table (u32 count, then the entries) and hands every entry
// whose flags have bit 0 set to the sink, in file order. Entry versions of 1
// and above (taken as signed) carry a record length and flags; lower ones
// neither, and their entries are always stored. False when the table runs
// past the data; entries handed over before that point stay handed over.
bool ParsePackEntries(const unsigned char* data, size_t size, uint32_t entryVersion, bool unicode,
                      const PackEntrySink& store);
// The same with the key and text bytes as they are stored, undecoded.
bool ForEachPackEntry(const unsigned char* data, size_t size, uint32_t entryVersion, const PackRawEntrySink& store);
