// CListCtrl on a real list view, through the wide and the narrow messages,
// and CFont.
#include "framework/AfxWin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ListCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registers the list view class so that CreateEx can use WC_LISTVIEWW.
        INITCOMMONCONTROLSEX controls = { sizeof(controls), ICC_LISTVIEW_CLASSES };
        InitCommonControlsEx(&controls);
    }

    void Create(DWORD style = LVS_SORTASCENDING)
    {
        // A popup without WS_VISIBLE, 120 pixels tall, in report view; by default it sorts
        // ascending, so the list and not the given index chooses each row.
        ASSERT_TRUE(m_list.CreateEx(0, WC_LISTVIEWW, L"", WS_POPUP | LVS_REPORT | style, 0, 0, 300, 120, nullptr,
                                    nullptr));
    }

    // Read back through the wide messages, whatever went in.
    std::wstring ItemText(int item, int subItem)
    {
        wchar_t buffer[256] = {};
        LVITEMW info = {};
        info.iSubItem = subItem;
        info.pszText = buffer;
        info.cchTextMax = 256;
        // Reading always through the wide message shows that text stored through the narrow path
        // came back the same.
        SendMessageW(m_list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info));
        return buffer;
    }

    std::wstring ColumnText(int column)
    {
        wchar_t buffer[256] = {};
        LVCOLUMNW info = {};
        info.mask = LVCF_TEXT;
        info.pszText = buffer;
        info.cchTextMax = 256;
        SendMessageW(m_list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
        return buffer;
    }

    CListCtrl m_list;
};

TEST_F(ListCtrlTest, WideAndNarrowMessagesGiveTheSameRows)
{
    for (BOOL wide : { TRUE, FALSE }) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        // Destroys the previous pass's window so that each pass starts from an empty list.
        m_list.DestroyWindow();
        Create();
        m_list.SetUnicodeFormat(wide);
        EXPECT_EQ(m_list.GetUnicodeFormat(), wide);

        EXPECT_EQ(m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120), 0);
        EXPECT_EQ(m_list.InsertColumn(1, L"Englisch"), 1);
        // The sorted list chooses the rows: each insertion answers its own.
        EXPECT_EQ(m_list.InsertItem(0, L"Svenska"), 0);
        EXPECT_EQ(m_list.InsertItem(1, L"Deutsch"), 0);
        EXPECT_EQ(m_list.InsertItem(2, L"Fran\u00e7ais"), 1);
        EXPECT_TRUE(m_list.SetItemText(1, 1, L"French"));
        // Row n gets the data 100 + n, so row 1 holds 101 and row 2 holds 102.
        for (int row = 0; row < 3; ++row)
            EXPECT_TRUE(m_list.SetItemData(row, static_cast<DWORD_PTR>(100 + row)));

        EXPECT_EQ(m_list.GetItemCount(), 3);
        EXPECT_EQ(ItemText(0, 0), L"Deutsch");
        EXPECT_EQ(ItemText(1, 0), L"Fran\u00e7ais");
        EXPECT_EQ(ItemText(1, 1), L"French");
        EXPECT_EQ(ItemText(2, 0), L"Svenska");
        EXPECT_EQ(ColumnText(0), L"Name");
        EXPECT_EQ(ColumnText(1), L"Englisch");
        EXPECT_EQ(SendMessageW(m_list, LVM_GETCOLUMNWIDTH, 0, 0), 120);
        EXPECT_EQ(m_list.GetItemData(2), 102u);
        // A row that does not exist answers 0.
        EXPECT_EQ(m_list.GetItemData(7), 0u);

        LVFINDINFOW byData = {};
        byData.flags = LVFI_PARAM;
        byData.lParam = 101;
        EXPECT_EQ(m_list.FindItem(&byData), 1);
        byData.lParam = 555;
        EXPECT_EQ(m_list.FindItem(&byData), -1);
        LVFINDINFOW byText = {};
        byText.flags = LVFI_STRING;
        byText.psz = L"Svenska";
        EXPECT_EQ(m_list.FindItem(&byText), 2);
        EXPECT_GT(m_list.GetStringWidth(L"Svenska"), 0);
    }
}

TEST_F(ListCtrlTest, CheckBoxesAreTheStateImage)
{
    Create(0);
    m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120);
    m_list.InsertItem(0, L"plain");
    // Without check boxes the item has no state image, and GetCheck answers -1.
    EXPECT_EQ(m_list.GetCheck(0), -1) << "no check boxes, no state image";

    const DWORD before = m_list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    EXPECT_EQ(before & LVS_EX_CHECKBOXES, 0u);
    EXPECT_EQ(m_list.GetExtendedStyle() & (LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT),
              static_cast<DWORD>(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT));
    m_list.InsertItem(1, L"boxed");
    EXPECT_EQ(m_list.GetCheck(1), FALSE);

    EXPECT_TRUE(m_list.SetCheck(1));
    EXPECT_EQ(m_list.GetCheck(1), TRUE);
    // Checked is state image 2 and unchecked is state image 1.
    EXPECT_EQ(m_list.GetItemState(1, LVIS_STATEIMAGEMASK), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(2)));
    EXPECT_TRUE(m_list.SetCheck(1, FALSE));
    EXPECT_EQ(m_list.GetItemState(1, LVIS_STATEIMAGEMASK), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(1)));
}

TEST_F(ListCtrlTest, EnsureVisibleScrollsTheRowIntoView)
{
    Create(0);
    m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120);
    for (int row = 0; row < 50; ++row)
        m_list.InsertItem(row, (L"row " + std::to_wstring(row)).c_str());
    const int perPage = static_cast<int>(SendMessageW(m_list, LVM_GETCOUNTPERPAGE, 0, 0));
    // The 120-pixel window shows fewer than 40 rows, so row 40 starts out of view and the scroll
    // is really tested.
    ASSERT_LT(perPage, 40);

    EXPECT_TRUE(m_list.EnsureVisible(40, FALSE));

    const int top = static_cast<int>(SendMessageW(m_list, LVM_GETTOPINDEX, 0, 0));
    EXPECT_LE(top, 40);
    // Row 40 lies between the top row and the last row on the page.
    EXPECT_GT(top + perPage, 40);
}

TEST(FontTest, CreateFontKeepsWhatItWasAskedFor)
{
    CFont font;
    // Height 8, normal weight, underline on, italic off; these values are read back below.
    ASSERT_TRUE(font.CreateFont(8, 0, 0, 0, FW_NORMAL, FALSE, TRUE, FALSE, DEFAULT_CHARSET, OUT_STROKE_PRECIS,
                                CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Ms Sans Serif"));
    LOGFONTW described = {};
    ASSERT_TRUE(font.GetLogFont(&described));
    EXPECT_EQ(described.lfHeight, 8);
    EXPECT_EQ(described.lfWeight, FW_NORMAL);
    EXPECT_TRUE(described.lfUnderline);
    EXPECT_FALSE(described.lfItalic);
    EXPECT_EQ(described.lfOutPrecision, OUT_STROKE_PRECIS);
    EXPECT_EQ(described.lfClipPrecision, CLIP_CHARACTER_PRECIS);
    EXPECT_EQ(std::wstring(described.lfFaceName), L"Ms Sans Serif");

    font.DeleteObject();
    // Once the font is deleted, there is no log font to read.
    EXPECT_FALSE(font.GetLogFont(&described));
}

} // namespace
