// Device contexts. CDC either borrows a device context that someone else
// releases or owns a memory context it made itself; CClientDC and CPaintDC
// own the context of a window for their lifetime. CGdiSelection keeps an
// object selected into a context for a scope and restores the previous one.
#pragma once

#include "foundation/win32/WinApi.h"

class CGdiObject;
class CWnd;

class CDC
{
public:
    CDC() = default;
    // Borrows a context; it is not released by this object.
    explicit CDC(HDC borrowed) : m_hDC(borrowed) {}
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Makes an owned memory context compatible with another context (the
    // screen when null); FALSE when that fails and nothing is held.
    BOOL CreateCompatibleDC(CDC* pDC);

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    BOOL BitBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc, DWORD rop);
    // Each answers the previous setting.
    COLORREF SetTextColor(COLORREF color);
    int SetBkMode(int mode);

    HDC m_hDC = nullptr;

private:
    bool m_owned = false;
};

// The client-area context of a window (GetDC/ReleaseDC); the screen's when
// the window is null.
class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};

// The context of a WM_PAINT handler (BeginPaint/EndPaint).
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps = {};

private:
    HWND m_hWnd;
};

// Selects a GDI object into a context and selects the previous object back
// when the scope ends. The object must outlive the selection.
class CGdiSelection
{
public:
    CGdiSelection(CDC& dc, const CGdiObject& object);
    ~CGdiSelection();
    CGdiSelection(const CGdiSelection&) = delete;
    CGdiSelection& operator=(const CGdiSelection&) = delete;

    // False when the object could not be selected; nothing is restored then.
    bool Succeeded() const { return m_previous != nullptr && m_previous != HGDI_ERROR; }

private:
    HDC m_hDC;
    HGDIOBJ m_previous;
};
