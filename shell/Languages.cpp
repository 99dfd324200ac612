/*
 * Runs the language dialog. OnInitDialog binds the controls, sets the fonts and translated texts,
 * and fills a three-column list with check boxes with one row per pack of g_langPackMan; each row
 * carries a pointer to its pack as item data. It then checks the current pack's row. The
 * LVN_ITEMCHANGED handler keeps a single check: a new check clears the others and is recorded in
 * m_nLastChecked, and removing the last check puts it back on that row. OnOK turns the first
 * checked row's pointer into a language id, and the link line is drawn blue, shows a hand cursor
 * and opens the translation page.
 */
#include "shell/Languages.h"

#include "langres/Iso639.h"
#include "langres/LangPackMan.h"
#include "langres/TranslateText.h"
#include "shell/LanguagesRes.h"
#include "shell/LinkTable.h"
#include "shell/ShellRes.h"
#include "shell/TolvexApp.h"

#include <algorithm>
#include <string>

namespace {

// State images of a list with check boxes.
constexpr UINT kUncheckedImage = 1;
// The names of the numbers 1 and 2 carry the meaning the code gives them; 0 means the row shows no
// check image.
constexpr UINT kCheckedImage = 2;

constexpr COLORREF kLinkTextColour = 0xFF0000; // pure blue

constexpr int kMinimumNameColumnWidth = 100;
constexpr int kNameColumnMargin = 20;
// Widths are in pixels, added to the measured header text.
constexpr int kCommentColumnMargin = 200;

constexpr const wchar_t kNoPacksMessage[] =
    L"No language packs are installed. The language of the program will be english.";

UINT StateImage(UINT state)
{
    // The state-image index sits in bits 12 to 15; for example, a state of 0x2000 gives 2, which
    // is a check.
    return (state & LVIS_STATEIMAGEMASK) >> 12;
}

// The stock GUI font, fetched once per process; stock objects are never
// deleted.
HFONT DefaultGuiFont()
{
    static const HFONT s_font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return s_font;
}

BOOL CALLBACK SetDefaultGuiFontProc(HWND hWnd, LPARAM)
{
    // MAKELPARAM(TRUE, 0) asks each child to redraw with the new font, and returning TRUE carries
    // the enumeration on to every child.
    SendMessageW(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultGuiFont()), MAKELPARAM(TRUE, 0));
    return TRUE;
}

INT_PTR CALLBACK ProbePageProc(HWND, UINT, WPARAM, LPARAM)
{
    // The probe page is only created and destroyed, never shown, so it handles no message.
    return FALSE;
}

// Common controls that can make a wide property-sheet page take wide list
// messages too.
bool HasWideCommonControls()
{
    PROPSHEETPAGEW page = {};
    page.dwSize = PROPSHEETPAGEW_V1_SIZE;
    page.hInstance = AfxGetInstanceHandle();
    page.pszTemplate = MAKEINTRESOURCEW(IDD_LANGUAGES);
    page.pfnDlgProc = &ProbePageProc;
    HPROPSHEETPAGE handle = CreatePropertySheetPageW(&page);
    if (!handle)
        return false;
    // The page exists only to test creation and is destroyed at once.
    DestroyPropertySheetPage(handle);
    return true;
}

// The ISO 639 table's English name (Latin-1) as text.
CString FromLatin1(const char* text)
{
    std::wstring wide;
    for (; text && *text; ++text)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return CString(wide);
}

// The English name of the pack's language, found by the primary subtag of
// its tag; empty for packs without a tag and for codes the table lacks.
CString EnglishLanguageName(const CLangPack& pack)
{
    std::string code;
    for (const wchar_t* ch = pack.GetLanguageTag().GetPrimarySubtag(); *ch; ++ch) {
        // Codes are ASCII; nothing else can match one.
        if (*ch > 0x7F)
            return CString();
        code += static_cast<char>(*ch);
    }
    const int row = FindIso639(code.c_str());
    // FindIso639 gives a negative row for an unknown code.
    return row < 0 ? CString() : FromLatin1(GetIso639Name(row));
}

} // namespace

BEGIN_MESSAGE_MAP(CLanguages, CDialog)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_LANGUAGE_LIST, CLanguages::OnPackListItemChanged)
    ON_STN_CLICKED(IDC_LANGUAGE_LINK, CLanguages::OnLinkClicked)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CLanguages::CLanguages(CWnd* pParent) : CDialog(IDD_LANGUAGES, pParent)
{
    // The description is set before the window exists, because CDialog::OnInitDialog runs
    // DoDataExchange, which copies it into its control.
    m_strDescription = TranslateText(L"CLanguages.LangDesc",
                                     L"Please place a check-mark next to the language you would like to choose.");
    // The program's own icon: the dialog has none of its own.
    m_hIcon = LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME));
}

CLanguages::~CLanguages() = default;

void CLanguages::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LANGUAGE_DESCRIPTION, m_strDescription);
}

BOOL CLanguages::OnInitDialog()
{
    // The controls are bound first because the later steps use the member windows.
    BindControls();
    CDialog::OnInitDialog();
    SetGuiFont();
    SetTexts();
    PreparePackList();
    InsertColumns();
    InsertPackRows();
    // This seeds the row that a removed check falls back to before the user checks another.
    m_nLastChecked = CheckRowOfCurrentPack();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    CreateLinkFont();
    // TRUE lets the dialog manager give focus to the first control.
    return TRUE;
}

void CLanguages::BindControls()
{
    m_packList.SubclassDlgItem(IDC_LANGUAGE_LIST, this);
    m_okButton.SubclassDlgItem(IDOK, this);
    m_cancelButton.SubclassDlgItem(IDCANCEL, this);
    m_linkLine.SubclassDlgItem(IDC_LANGUAGE_LINK, this);
}

void CLanguages::SetGuiFont()
{
    SetFont(DefaultGuiFont(), TRUE);
    EnumChildWindows(m_hWnd, &SetDefaultGuiFontProc, 0);
}

void CLanguages::SetTexts()
{
    SetWindowText(TranslateText(L"CLanguages.WindowTitle", L"Please choose a Language"));
    m_cancelButton.SetWindowText(TranslateText(L"Global.CancelButton", L"&Cancel"));
    m_okButton.SetWindowText(TranslateText(L"Global.OkButton", L"&OK"));
    m_linkLine.SetWindowText(
        TranslateText(L"CLanguages.LanguageNotAvailabeLink", L"Is your language not available? Click here!"));
}

void CLanguages::PreparePackList()
{
    m_packList.SetExtendedStyle(m_packList.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    // Wide notifications are asked for only when the probe page can be created.
    m_packList.SetUnicodeFormat(HasWideCommonControls() ? TRUE : FALSE);
}

void CLanguages::InsertColumns()
{
    const CString native = TranslateText(L"CLanguages.NativeLanguageName", L"Native Language Name");
    const CString english = TranslateText(L"CLanguages.EnglishLanguageName", L"English Language Name");
    const CString comments = TranslateText(L"CLanguages.Comments", L"Comments");
    // A header 70 pixels wide gets max(100, 90) = 100; one 120 wide gets 140.
    m_packList.InsertColumn(0, native, LVCFMT_LEFT,
                            std::max(kMinimumNameColumnWidth, m_packList.GetStringWidth(native) + kNameColumnMargin));
    m_packList.InsertColumn(1, english, LVCFMT_LEFT,
                            std::max(kMinimumNameColumnWidth, m_packList.GetStringWidth(english) + kNameColumnMargin));
    m_packList.InsertColumn(2, comments, LVCFMT_LEFT, m_packList.GetStringWidth(comments) + kCommentColumnMargin);
}

void CLanguages::InsertPackRows()
{
    for (int index = 0; index < g_langPackMan.GetPackCount(); ++index) {
        CLangPack& pack = g_langPackMan.GetPack(index);
        // The list sorts itself: the row is where the insertion put it.
        const int row = m_packList.InsertItem(index, pack.GetNativeName());
        // A row that fails to insert is skipped and gets no text or data.
        if (row < 0)
            continue;
        m_packList.SetItemText(row, 1, EnglishLanguageName(pack));
        m_packList.SetItemText(row, 2, pack.GetComment());
        // CheckRowOfCurrentPack and OnOK find the pack again through this pointer to the pack
        // manager's object.
        m_packList.SetItemData(row, reinterpret_cast<DWORD_PTR>(&pack));
    }
}

// Checks the current pack's row, else the first row, and shows it; answers
// the checked row, or -1 for an empty list. The row is looked up once every
// row is in, because each sorted insertion may move the rows before it.
int CLanguages::CheckRowOfCurrentPack()
{
    int row = -1;
    if (const CLangPack* current = g_langPackMan.GetCurrentPack()) {
        LVFINDINFOW find = {};
        find.flags = LVFI_PARAM;
        find.lParam = reinterpret_cast<LPARAM>(current);
        // LVFI_PARAM matches on item data, so the pointer stored by InsertPackRows is found; -1
        // means the current pack has no row.
        row = m_packList.FindItem(&find);
    }
    const int count = m_packList.GetItemCount();
    if (row < 0 && count > 0)
        row = 0;
    if (row < 0)
        return -1;
    m_packList.SetCheck(row, TRUE);
    // The row after it comes into view too, when there is one.
    m_packList.EnsureVisible(std::min(row + 1, count - 1), FALSE);
    return row;
}

void CLanguages::CreateLinkFont()
{
    // A height of 8 logical units with underline set, the seventh argument, marks the line as a
    // link; if creation fails, the line keeps the GUI font.
    m_linkFont.CreateFont(8, 0, 0, 0, FW_NORMAL, FALSE, TRUE, FALSE, DEFAULT_CHARSET, OUT_STROKE_PRECIS,
                          CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Ms Sans Serif");
    if (m_linkFont.GetSafeHandle())
        m_linkLine.SetFont(m_linkFont, TRUE);
}

void CLanguages::OnPackListItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // Changes to text or data, and notifications with no item, are ignored.
    if (!(change->uChanged & LVIF_STATE) || change->iItem < 0)
        return;
    const UINT image = StateImage(change->uNewState);
    // The SetCheck calls in UncheckAllBut raise further notifications with the unchecked image;
    // these reach CheckLastRowIfNoneChecked, which finds the new row checked and does nothing.
    if (image == kCheckedImage) {
        m_nLastChecked = change->iItem;
        UncheckAllBut(change->iItem);
    } else if (image == kUncheckedImage) {
        // For example, if the user clears the only check, on row 2, no row is checked, so row 2 is
        // checked again.
        CheckLastRowIfNoneChecked();
    }
}

void CLanguages::UncheckAllBut(int row)
{
    const int count = m_packList.GetItemCount();
    for (int other = 0; other < count; ++other) {
        // Only rows not already showing the unchecked image are changed, which keeps the extra
        // notifications few.
        if (other != row && StateImage(m_packList.GetItemState(other, LVIS_STATEIMAGEMASK)) != kUncheckedImage)
            m_packList.SetCheck(other, FALSE);
    }
}

void CLanguages::CheckLastRowIfNoneChecked()
{
    if (IsAnyRowChecked())
        return;
    // The range test also covers -1, left when the list started empty.
    if (m_nLastChecked >= 0 && m_nLastChecked < m_packList.GetItemCount())
        m_packList.SetCheck(m_nLastChecked, TRUE);
}

bool CLanguages::IsAnyRowChecked() const
{
    const int count = m_packList.GetItemCount();
    for (int row = 0; row < count; ++row) {
        if (StateImage(m_packList.GetItemState(row, LVIS_STATEIMAGEMASK)) == kCheckedImage)
            return true;
    }
    return false;
}

HBRUSH CLanguages::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The base brush is kept; only the link line's text colour changes, and its transparent
    // background lets the dialog show through.
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd == &m_linkLine) {
        pDC->SetTextColor(kLinkTextColour);
        pDC->SetBkMode(TRANSPARENT);
    }
    return brush;
}

BOOL CLanguages::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE && m_linkLine.m_hWnd && pMsg->hwnd == m_linkLine.m_hWnd) {
        // If the cursor fails to load, the current cursor stays.
        if (HCURSOR cursor = LoadCursorW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDC_LINK_CURSOR)))
            SetCursor(cursor);
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CLanguages::OnLinkClicked()
{
    // The cast gives null when the application is not a CProductApp, and then nothing opens.
    if (auto* app = dynamic_cast<CProductApp*>(AfxGetApp()))
        CTolvexApp::OpenURL(app->GetURL(kLinkTranslation));
}

void CLanguages::OnOK()
{
    const CLangPack* chosen = nullptr;
    const int count = m_packList.GetItemCount();
    // The first row not showing the unchecked image gives the pack through its item data.
    for (int row = 0; row < count && !chosen; ++row) {
        if (StateImage(m_packList.GetItemState(row, LVIS_STATEIMAGEMASK)) != kUncheckedImage)
            chosen = reinterpret_cast<const CLangPack*>(m_packList.GetItemData(row));
    }
    if (!chosen) {
        // An empty list always ends here.
        AfxMessageBox(kNoPacksMessage, MB_OK);
        return;
    }
    m_strSelectedLanguage = chosen->GetLanguageId();
    CDialog::OnOK();
}
