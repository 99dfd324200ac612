// CLanguages: the modal dialog in which the user picks the language of the
// user interface from the installed language packs.
//
// Every pack of the pack manager is a row, sorted by native name, with its
// English name and its comment; exactly one row is checked at all times. OK
// hands back the language id of the checked pack. A link line below the list
// opens the web page about translations.
#pragma once

#include "framework/AfxWin.h"

class CLanguages : public CDialog
{
public:
    explicit CLanguages(CWnd* pParent = nullptr);
    ~CLanguages() override;

    // The language id of the pack checked when OK was pressed; empty before.
    CString GetSelectedLanguage() const { return m_strSelectedLanguage; }

    // Sets the cursor over the link line; the rest goes to the dialog.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Takes the checked pack's language id; with no row checked it tells the
    // user that no packs are installed, and the dialog stays open.
    void OnOK() override;

    // WM_CTLCOLOR...: HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // LVN_ITEMCHANGED of the pack list: void (NMHDR* pNMHDR, LRESULT* pResult)
    void OnPackListItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    // STN_CLICKED of the link line: void ()
    void OnLinkClicked();

    DECLARE_MESSAGE_MAP()

private:
    // Steps of OnInitDialog.
    void BindControls();
    void SetGuiFont();
    void SetTexts();
    void PreparePackList();
    void InsertColumns();
    void InsertPackRows();
    int CheckRowOfCurrentPack();
    void CreateLinkFont();

    // The check-mark rule: one row checked, never none.
    void UncheckAllBut(int row);
    void CheckLastRowIfNoneChecked();
    bool IsAnyRowChecked() const;

    CListCtrl m_packList;
    CWnd m_okButton;
    CWnd m_cancelButton;
    CWnd m_linkLine;
    CString m_strDescription;
    CString m_strSelectedLanguage;
    int m_nLastChecked = -1;
    CFont m_linkFont;
    HICON m_hIcon = nullptr;
};
