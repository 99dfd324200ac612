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
