// CListCtrl: a list-view control, usually a dialog's control bound with
// SubclassDlgItem.
//
// Texts go in through the wide list messages. After SetUnicodeFormat(FALSE),
// for common controls that lack the wide interface, they go through the
// narrow messages instead, converted to the ANSI code page.
#pragma once

#include "framework/Wnd.h"

class CListCtrl : public CWnd
{
public:
    // Sets every extended list-view style (LVS_EX_...) to the given bits;
    // answers the styles before.
    DWORD SetExtendedStyle(DWORD exStyle);
    DWORD GetExtendedStyle() const;
    // Switches the control's notifications (CCM_SETUNICODEFORMAT) and this
    // object's messages between wide and narrow; answers the control's
    // format before.
    BOOL SetUnicodeFormat(BOOL bUnicode);
    BOOL GetUnicodeFormat() const { return m_bUnicode; }

    // Inserts a column of a report view; a width of -1 leaves the control's
    // default. Answers the column's index, or -1.
    int InsertColumn(int nCol, const wchar_t* heading, int nFormat = LVCFMT_LEFT, int nWidth = -1);
    // The width in pixels that the text takes in the control's font.
    int GetStringWidth(const wchar_t* text) const;

    // Inserts a row with the text in column 0 and answers its index, or -1. A
    // list with a sort style chooses the index itself, and rows behind the
    // new one move down.
    int InsertItem(int nItem, const wchar_t* text);
    BOOL SetItemText(int nItem, int nSubItem, const wchar_t* text);
    BOOL SetItemData(int nItem, DWORD_PTR data);
    // The row's item data; 0 for a row that does not exist.
    DWORD_PTR GetItemData(int nItem) const;
    // The first row after nStart (-1: from the first row) that matches; -1
    // for none.
    int FindItem(const LVFINDINFOW* pFindInfo, int nStart = -1) const;
    int GetItemCount() const;

    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // The check box of a list with LVS_EX_CHECKBOXES: its state image is 2
    // when checked and 1 when not. GetCheck answers the image minus one.
    BOOL GetCheck(int nItem) const;
    BOOL SetCheck(int nItem, BOOL bCheck = TRUE);

    // Scrolls the row into view, wholly unless bPartialOK.
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);

private:
    BOOL m_bUnicode = TRUE;
};
