/*
 * Wraps device-context handles so that each is released the way it was obtained: DeleteDC for
 * memory contexts CDC made itself, ReleaseDC for CClientDC, EndPaint for CPaintDC, and nothing for
 * borrowed ones.
 */
#include "framework/Dc.h"

#include "framework/Gdi.h"
#include "framework/Wnd.h"

CDC::~CDC()
{
    // Only a context made by CreateCompatibleDC is deleted here; the derived destructors run first
    // and clear m_hDC after releasing their own.
    if (m_owned && m_hDC)
        DeleteDC(m_hDC);
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    if (m_owned && m_hDC)
        DeleteDC(m_hDC);
    m_hDC = ::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr);
    // On failure m_hDC is null and nothing is owned.
    m_owned = m_hDC != nullptr;
    return m_owned;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc, DWORD rop)
{
    return ::BitBlt(m_hDC, x, y, width, height, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, rop);
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return ::SetTextColor(m_hDC, color);
}

int CDC::SetBkMode(int mode)
{
    return ::SetBkMode(m_hDC, mode);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr)
{
    m_hDC = GetDC(m_hWnd);
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    m_hDC = BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC()
{
    EndPaint(m_hWnd, &m_ps);
    m_hDC = nullptr;
}

CGdiSelection::CGdiSelection(CDC& dc, const CGdiObject& object)
    : m_hDC(dc.GetSafeHdc()), m_previous(SelectObject(m_hDC, object.GetSafeHandle()))
{
}

CGdiSelection::~CGdiSelection()
{
    // SelectObject answered the previous object; selecting it back releases ours from the context.
    if (Succeeded())
        SelectObject(m_hDC, m_previous);
}
