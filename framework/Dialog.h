// CDialog: a dialog made from a dialog resource of the program and shown
// modally in a message loop of its own.
//
// The dialog window is bound to its object while it is created, so that its
// messages reach the message map first and the dialog class's procedure
// afterwards. The modal loop hands every message to the application's
// pre-translation (AfxPreTranslateMessage, which also reaches this dialog's
// PreTranslateMessage) and then to the dialog's keyboard handling
// (IsDialogMessageW) before it dispatches it.
#pragma once

#include "framework/AfxString.h"
#include "framework/Wnd.h"

class CDialog;

// The direction and target of one data exchange (CDialog::DoDataExchange).
class CDataExchange
{
public:
    CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // TRUE: controls into members; FALSE: members into controls.
    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
};

// Exchanges the text of the dialog's control with the member.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

class CDialog : public CWnd
{
public:
    // The dialog of the program's resource nIDTemplate (AfxGetInstanceHandle),
    // owned by the parent's window, or by none.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Creates the dialog, shows it and runs its modal loop until EndDialog;
    // the window is destroyed before the call returns. Answers the value
    // given to EndDialog (IDOK or IDCANCEL from the buttons), or -1 when the
    // dialog could not be made or a quit message ended the loop (the quit
    // message is posted again for the loop outside), and also when
    // OnInitDialog failed with an exception. A parent window is
    // disabled while the dialog is up.
    virtual INT_PTR DoModal();
    // Ends the modal loop with the result; the dialog closes when the
    // current message has been handled.
    void EndDialog(int nResult);

    // Runs DoDataExchange in the direction asked for; TRUE when done.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

protected:
    // WM_INITDIALOG: puts the members into the controls (UpdateData(FALSE)).
    // TRUE lets the system give the focus to the first control.
    virtual BOOL OnInitDialog();
    // The OK button: takes the controls into the members, then ends with IDOK.
    virtual void OnOK();
    // The Cancel button, Escape and the close box: ends with IDCANCEL.
    virtual void OnCancel();
    // Lists the data exchanges of the dialog's controls; none by default.
    virtual void DoDataExchange(CDataExchange* pDX);

    // WM_INITDIALOG through the message map: OnInitDialog, then the dialog is
    // centred unless it placed itself.
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void RunModalLoop();

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    bool m_bContinueModal = false;
    INT_PTR m_nModalResult = -1;
};
