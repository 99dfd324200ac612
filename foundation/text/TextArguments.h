// The argument records of the string operations that take a set of
// characters or a list of texts.
#pragma once

namespace vemo {

class IString;

// Characters of a set, in order: wchar_t elements are read as UTF-16, char
// elements as Latin-1, unsigned int elements as UTF-32.
template <class Element>
struct CharSet
{
    const Element* items;
    // -1: the sequence ends at the first zero element. Written back on
    // first use, also through a const record.
    mutable int count;

    // The number of elements. A count of -1 is counted on first use and
    // written back, so a record is not shared between threads until then.
    int GetCount() const
    {
        if (count == -1) {
            int n = 0;
            while (items[n] != 0)
                ++n;
            count = n;
        }
        return count;
    }
};

// Texts of a list, in order: terminated UTF-16 texts (const wchar_t*),
// terminated Latin-1 texts (const char*) or strings (IString*).
template <class Item>
struct TextList
{
    const Item* items;
    // -1: the array ends at the first null item; written back as for CharSet.
    mutable int count;

    // The number of items; -1 is resolved and written back as for CharSet.
    int GetCount() const
    {
        if (count == -1) {
            int n = 0;
            while (items[n] != nullptr)
                ++n;
            count = n;
        }
        return count;
    }
};

} // namespace vemo
