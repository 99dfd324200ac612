/*
 * Sends list-view messages to the control, choosing the wide (W) or narrow (A) form of each
 * text-carrying message by m_bUnicode, which SetUnicodeFormat sets along with the control's own
 * format. On the narrow path each text is converted to the ANSI code page into a local string that
 * lives until SendMessage returns, because the control reads it during the call. Messages without
 * text go out unchanged, and check boxes are read and written through the state-image bits of the
 * item state.
 */
#include "framework/ListCtrl.h"

#include <string>

namespace {

// The list view converts narrow texts with the ANSI code page.
std::string ToAnsi(const wchar_t* text)
{
    // Null and empty texts both become an empty string.
    if (!text || !*text)
        return std::string();
    // With length -1 the count includes the terminator: L"abc" answers 4, so 0 (failure) and 1
    // (only the terminator) both mean there is nothing to convert.
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1)
        return std::string();
    std::string narrow(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, &narrow[0], bytes, nullptr, nullptr);
    // Drops the terminator the conversion wrote: 4 bytes become a string of 3.
    narrow.resize(static_cast<size_t>(bytes - 1));
    return narrow;
}

} // namespace

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle)
{
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(exStyle)));
}

DWORD CListCtrl::GetExtendedStyle() const
{
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

BOOL CListCtrl::SetUnicodeFormat(BOOL bUnicode)
{
    // Stored before the send so that later calls pick W or A messages to match; the control
    // answers its previous format.
    m_bUnicode = bUnicode;
    return static_cast<BOOL>(SendMessage(CCM_SETUNICODEFORMAT, static_cast<WPARAM>(bUnicode)));
}

int CListCtrl::InsertColumn(int nCol, const wchar_t* heading, int nFormat, int nWidth)
{
    // An nWidth of -1 leaves LVCF_WIDTH out of the mask, so cx is not read.
    const UINT mask = LVCF_FMT | LVCF_TEXT | LVCF_SUBITEM | (nWidth == -1 ? 0u : static_cast<UINT>(LVCF_WIDTH));
    if (m_bUnicode) {
        LVCOLUMNW column = {};
        column.mask = mask;
        column.fmt = nFormat;
        column.cx = nWidth;
        column.pszText = const_cast<wchar_t*>(heading ? heading : L"");
        column.iSubItem = nCol;
        return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol),
                                            reinterpret_cast<LPARAM>(&column)));
    }
    std::string narrow = ToAnsi(heading);
    LVCOLUMNA column = {};
    column.mask = mask;
    column.fmt = nFormat;
    column.cx = nWidth;
    // A null heading became an empty string, whose buffer is still writable and terminated.
    column.pszText = &narrow[0];
    column.iSubItem = nCol;
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(nCol),
                                        reinterpret_cast<LPARAM>(&column)));
}

int CListCtrl::GetStringWidth(const wchar_t* text) const
{
    if (m_bUnicode)
        return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text ? text : L"")));
    const std::string narrow = ToAnsi(text);
    return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(narrow.c_str())));
}

int CListCtrl::InsertItem(int nItem, const wchar_t* text)
{
    if (m_bUnicode) {
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        item.iItem = nItem;
        // Null text is sent as an empty string rather than a null pointer.
        item.pszText = const_cast<wchar_t*>(text ? text : L"");
        return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    std::string narrow = ToAnsi(text);
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = &narrow[0];
    return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, const wchar_t* text)
{
    if (m_bUnicode) {
        LVITEMW item = {};
        item.iSubItem = nSubItem;
        item.pszText = const_cast<wchar_t*>(text ? text : L"");
        return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem),
                                             reinterpret_cast<LPARAM>(&item)));
    }
    std::string narrow = ToAnsi(text);
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    item.pszText = &narrow[0];
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(nItem),
                                         reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR data)
{
    // No text travels, so the wide and the narrow record are the same.
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(data);
    return static_cast<BOOL>(
        SendMessage(m_bUnicode ? LVM_SETITEMW : LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A failed lookup answers 0, the same as an item whose data is 0.
    if (!SendMessage(m_bUnicode ? LVM_GETITEMW : LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
        return 0;
    return static_cast<DWORD_PTR>(item.lParam);
}

int CListCtrl::FindItem(const LVFINDINFOW* pFindInfo, int nStart) const
{
    if (m_bUnicode)
        return static_cast<int>(SendMessage(LVM_FINDITEMW, static_cast<WPARAM>(nStart),
                                            reinterpret_cast<LPARAM>(pFindInfo)));
    // pFindInfo must not be null; its text is converted even when no string flag asks for it.
    const std::string narrow = ToAnsi(pFindInfo->psz);
    LVFINDINFOA info = {};
    info.flags = pFindInfo->flags;
    // Only string searches carry the text; other searches send a null psz.
    info.psz = (pFindInfo->flags & (LVFI_STRING | LVFI_PARTIAL)) ? narrow.c_str() : nullptr;
    info.lParam = pFindInfo->lParam;
    info.pt = pFindInfo->pt;
    info.vkDirection = pFindInfo->vkDirection;
    return static_cast<int>(SendMessage(LVM_FINDITEMA, static_cast<WPARAM>(nStart), reinterpret_cast<LPARAM>(&info)));
}

int CListCtrl::GetItemCount() const
{
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), static_cast<LPARAM>(nMask)));
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMW item = {};
    item.state = nState;
    // stateMask limits the change to those bits, so the other state bits stay as they were.
    item.stateMask = nMask;
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::GetCheck(int nItem) const
{
    // The state image index sits in bits 12 to 15: image 2 gives 0x2000 >> 12 = 2, minus 1 = TRUE;
    // image 1 gives FALSE.
    return static_cast<BOOL>((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1);
}

BOOL CListCtrl::SetCheck(int nItem, BOOL bCheck)
{
    // Image 2 is the checked box and image 1 the unchecked one, matching GetCheck.
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(bCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    return static_cast<BOOL>(
        SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), static_cast<LPARAM>(bPartialOK)));
}
