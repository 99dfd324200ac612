// CPoint and CRect: the Windows POINT and RECT records with the few helpers
// that window code keeps writing by hand.
#pragma once

#include "foundation/win32/WinApi.h"

class CPoint : public POINT
{
public:
    CPoint() : POINT{ 0, 0 } {}
    CPoint(int xPos, int yPos) : POINT{ xPos, yPos } {}
    // The signed client coordinates that mouse messages pack into lParam.
    explicit CPoint(LPARAM packed)
        : POINT{ static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed)) }
    {
    }
};

class CRect : public RECT
{
public:
    CRect() : RECT{ 0, 0, 0, 0 } {}
    CRect(int l, int t, int r, int b) : RECT{ l, t, r, b } {}
    CRect(const RECT& rect) : RECT(rect) {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};
