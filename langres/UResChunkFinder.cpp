/*
 * Walks the wrapped iterator's sequence forward for chunks of one id, opening each candidate as a
 * nested sequence only when a language or resource-set filter is given. FindChunk resumes from
 * wherever the iterator stands, so repeated calls step through successive matches;
 * FindChunkFromStart rewinds first. The language test runs before the resource-set test, and both
 * rewind and read the same candidate iterator.
 */
#include "langres/UResChunkFinder.h"

#include "langres/ResourceString.h"
#include "langres/UResRecords.h"

bool CUResChunkFinder::FindChunk(uint32_t id, const wchar_t* resourceSetId, const wchar_t* languageTag, int matchMode)
{
    while (m_iterator->Next()) {
        if (m_iterator->GetId() != id)
            continue;
        // With no filter the candidate is never opened, so its contents are neither read nor
        // checked.
        if (!resourceSetId && !languageTag)
            return true;
        chf::TRef<chf::CChunkIterator> candidate = m_iterator->OpenSubIterator();
        // The resource-set test runs only after the language test has passed.
        if (MatchLanguage(*candidate, languageTag, matchMode) && MatchResourceSetId(*candidate, resourceSetId))
            return true;
    }
    return false;
}

bool CUResChunkFinder::FindChunkFromStart(uint32_t id, const wchar_t* resourceSetId, const wchar_t* languageTag,
                                          int matchMode)
{
    m_iterator->Reset();
    return FindChunk(id, resourceSetId, languageTag, matchMode);
}

bool CUResChunkFinder::MatchLanguage(chf::CChunkIterator& candidate, const wchar_t* languageTag, int matchMode)
{
    if (!languageTag)
        return true;
    // Rewinding makes each filter read the candidate from its first chunk, whatever an earlier
    // read left behind.
    candidate.Reset();
    const CLanguageTag wanted(languageTag);
    CUResLanguage record;
    bool anyRecord = false;
    while (record.Read(candidate)) {
        anyRecord = true;
        // A matchMode of 0 is turned into matchOtherPrefix before it reaches Matches.
        if (record.GetTag().Matches(wanted, matchMode == 0 ? CLanguageTag::matchOtherPrefix : matchMode))
            return true;
    }
    return !anyRecord;
}

bool CUResChunkFinder::MatchResourceSetId(chf::CChunkIterator& candidate, const wchar_t* resourceSetId)
{
    if (!resourceSetId)
        return true;
    // MatchLanguage has already moved the candidate along its sequence, so without this rewind the
    // search would start part way through.
    candidate.Reset();
    vemo::CResourceString stored;
    while (stored.ReadResourceSetId(candidate)) {
        if (stored.IsPresent() && UResCompareNoCase(stored.GetData(), resourceSetId) == 0)
            return true;
    }
    return false;
}
