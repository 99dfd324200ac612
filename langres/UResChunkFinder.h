// CUResChunkFinder: searches a chunk sequence for chunks of one id, with
// optional filters on the "lang" and "RSID" records inside each candidate.
#pragma once

#include "langres/chf/ChunkIterator.h"

#include <cstdint>

class CUResChunkFinder
{
public:
    explicit CUResChunkFinder(chf::TRef<chf::CChunkIterator> iterator) : m_iterator(std::move(iterator)) {}

    // Moves on to the next chunk with the id whose contents pass both
    // filters; false at the end. Null filters take the first chunk with the
    // id at once; otherwise each candidate is opened as a nested sequence.
    // matchMode is a CLanguageTag match level, 0 meaning matchOtherPrefix.
    bool FindChunk(uint32_t id, const wchar_t* resourceSetId = nullptr, const wchar_t* languageTag = nullptr,
                   int matchMode = 0);
    // Reset, then FindChunk.
    bool FindChunkFromStart(uint32_t id, const wchar_t* resourceSetId = nullptr,
                            const wchar_t* languageTag = nullptr, int matchMode = 0);

    // A candidate without any "lang" record passes; otherwise one of its
    // records' tags must match the filter at the level.
    static bool MatchLanguage(chf::CChunkIterator& candidate, const wchar_t* languageTag, int matchMode);
    // One of the candidate's leading "RSID" strings must equal the filter
    // without regard to case; a candidate without one fails.
    static bool MatchResourceSetId(chf::CChunkIterator& candidate, const wchar_t* resourceSetId);

    chf::CChunkIterator& GetIterator() const { return *m_iterator; }

private:
    chf::TRef<chf::CChunkIterator> m_iterator;
};
