// The header records of a resource file: the language ("lang": tag text,
// native name, a third text) and the application identity ("apid": two
// texts). Each reader reads from the iterator's current place onward.
#pragma once

#include "langres/LanguageTag.h"
#include "langres/ResourceString.h"

class CUResLanguage
{
public:
    // Walks on past "RSID" chunks; at a "lang" chunk reads its three strings,
    // parses the first as the tag (absent: the empty tag) and answers true.
    // Any other chunk, or the end, answers false and changes nothing.
    bool Read(chf::CChunkIterator& iterator);
    // The empty tag and absent strings.
    void Reset();

    const CLanguageTag& GetTag() const { return m_tag; }
    const vemo::CResourceString& GetTagText() const { return m_tagText; }
    const vemo::CResourceString& GetNativeName() const { return m_nativeName; }
    const vemo::CResourceString& GetThird() const { return m_third; }

private:
    CLanguageTag m_tag;
    vemo::CResourceString m_tagText;
    vemo::CResourceString m_nativeName;
    vemo::CResourceString m_third;
};

class CUResAppId
{
public:
    // Walks on to the next "apid" chunk and reads its two strings; false at
    // the end.
    bool Read(chf::CChunkIterator& iterator);
    void Reset();

    const vemo::CResourceString& GetFirst() const { return m_first; }
    const vemo::CResourceString& GetSecond() const { return m_second; }

private:
    vemo::CResourceString m_first;
    vemo::CResourceString m_second;
};
