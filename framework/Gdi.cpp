/*
 * Keeps one GDI handle per owner: Attach and the move constructor take ownership, Detach gives it
 * up without deleting it, and DeleteObject or the destructor releases it, so each Load or Create
 * call replaces any object held before.
 */
#include "framework/Gdi.h"

#include "framework/WinApp.h"

CGdiObject& CGdiObject::operator=(CGdiObject&& other) noexcept
{
    if (this != &other)
        Attach(other.Detach());
    return *this;
}

void CGdiObject::Attach(HGDIOBJ object)
{
    // The held object is deleted before the new one is stored, even when the new handle is null.
    DeleteObject();
    m_hObject = object;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    BOOL deleted = ::DeleteObject(m_hObject);
    // Cleared whether or not the deletion succeeded.
    m_hObject = nullptr;
    return deleted;
}

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    Attach(LoadBitmapW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(resourceId)));
    return m_hObject != nullptr;
}

BOOL CBitmap::GetBitmap(BITMAP* info) const
{
    // GetObjectW answers the bytes written, so anything short of a full BITMAP counts as failure.
    return m_hObject && GetObjectW(m_hObject, sizeof(BITMAP), info) == sizeof(BITMAP);
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, const wchar_t* lpszFacename)
{
    Attach(CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                       nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
    return m_hObject != nullptr;
}

BOOL CFont::GetLogFont(LOGFONTW* logFont) const
{
    return m_hObject && GetObjectW(m_hObject, sizeof(LOGFONTW), logFont) == sizeof(LOGFONTW);
}
