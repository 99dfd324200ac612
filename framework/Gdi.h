// Owners of GDI objects: the object is deleted when its owner goes out of
// scope. Select an object into a device context through CGdiSelection
// (framework/Dc.h), which puts the previous one back before the owner dies.
#pragma once

#include "foundation/win32/WinApi.h"

class CGdiObject
{
public:
    CGdiObject() = default;
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    CGdiObject(CGdiObject&& other) noexcept : m_hObject(other.Detach()) {}
    CGdiObject& operator=(CGdiObject&& other) noexcept;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Takes ownership of a handle, deleting the one held before.
    void Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    // Deletes the object now; TRUE when one was held and deleted.
    BOOL DeleteObject();

    HGDIOBJ m_hObject = nullptr;
};

class CBitmap : public CGdiObject
{
public:
    // Loads a bitmap resource of the program (AfxGetInstanceHandle); FALSE when
    // there is none, and the object then holds no bitmap.
    BOOL LoadBitmap(UINT resourceId);
    // The bitmap's size and format; FALSE when no bitmap is held.
    BOOL GetBitmap(BITMAP* info) const;

    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CFont : public CGdiObject
{
public:
    // Makes a logical font with CreateFontW's arguments; FALSE when it cannot
    // be made, and the object then holds no font (one held before is deleted
    // either way).
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, const wchar_t* lpszFacename);
    // The font's description; FALSE when no font is held.
    BOOL GetLogFont(LOGFONTW* logFont) const;

    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};
