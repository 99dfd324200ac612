/*
 * Reads the two header records, each a chunk of consecutive resource strings, starting from a
 * chunk iterator's current place. Both readers first fill temporaries inside ReadCurrentChunk and
 * move them into the members only after the whole chunk has been read. If a read throws, the
 * record therefore keeps its earlier contents.
 */
#include "langres/UResRecords.h"

namespace {

constexpr uint32_t kLanguageId = chf::MakeChunkId("lang");
constexpr uint32_t kResourceSetId = chf::MakeChunkId("RSID");
constexpr uint32_t kAppId = chf::MakeChunkId("apid");

} // namespace

bool CUResLanguage::Read(chf::CChunkIterator& iterator)
{
    while (iterator.Next()) {
        // "RSID" chunks may come before the language record; the first chunk of any other kind
        // ends the search.
        if (iterator.GetId() == kResourceSetId)
            continue;
        if (iterator.GetId() != kLanguageId)
            return false;
        vemo::CResourceString tagText, nativeName, third;
        vemo::ReadCurrentChunk(iterator, [&](chf::IStream& chunk) {
            tagText.Read(chunk);
            nativeName.Read(chunk);
            third.Read(chunk);
        });
        // The tag is parsed from tagText before tagText is moved into the member.
        m_tag.Parse(tagText.GetText());
        m_tagText = std::move(tagText);
        m_nativeName = std::move(nativeName);
        m_third = std::move(third);
        return true;
    }
    return false;
}

void CUResLanguage::Reset()
{
    m_tag = CLanguageTag();
    m_tagText.Clear();
    m_nativeName.Clear();
    m_third.Clear();
}

bool CUResAppId::Read(chf::CChunkIterator& iterator)
{
    while (iterator.Next()) {
        // Unlike the language reader, this one skips every other chunk and stops only at an "apid"
        // chunk or at the end.
        if (iterator.GetId() != kAppId)
            continue;
        vemo::CResourceString first, second;
        vemo::ReadCurrentChunk(iterator, [&](chf::IStream& chunk) {
            first.Read(chunk);
            second.Read(chunk);
        });
        m_first = std::move(first);
        m_second = std::move(second);
        return true;
    }
    return false;
}

void CUResAppId::Reset()
{
    m_first.Clear();
    m_second.Clear();
}
