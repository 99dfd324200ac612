#include "langres/LangPack2.h"

CLangPack2::CLangPack2(const CString& filePath)
    : CLangPack(filePath)
{
}

int CLangPack2::GetFormatKind() const
{
    return 2;
}

// The resource-file reader is not part of the program yet, so no file is
// taken for a resource-file pack.
bool CLangPack2::ProbeHeader(const CString&, uint32_t&, uint32_t&)
{
    return false;
}

bool CLangPack2::LoadTexts(const CString&, bool clearFirst)
{
    if (clearFirst)
        ClearTexts();
    m_bLoaded = false;
    return false;
}
