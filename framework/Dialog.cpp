#include "framework/Dialog.h"

#include "framework/WinApp.h"

namespace {

// The dialog class's procedure calls this one for what the message map left
// unhandled; it leaves everything to the default dialog processing.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// Dialog templates may name any common control; their classes are registered
// once per process before the first dialog is made.
void RegisterCommonControlClasses()
{
    static const bool s_registered = [] {
        INITCOMMONCONTROLSEX controls = {};
        controls.dwSize = sizeof(controls);
        controls.dwICC = ICC_WIN95_CLASSES;
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)s_registered;
}

LPCDLGTEMPLATEW LoadDialogTemplate(UINT nIDTemplate)
{
    const HINSTANCE instance = AfxGetInstanceHandle();
    HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(nIDTemplate), RT_DIALOG);
    HGLOBAL loaded = resource ? LoadResource(instance, resource) : nullptr;
    return loaded ? static_cast<LPCDLGTEMPLATEW>(LockResource(loaded)) : nullptr;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND control = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    if (!control)
        return;
    if (!pDX->m_bSaveAndValidate) {
        SetWindowTextW(control, value);
        return;
    }
    const int length = GetWindowTextLengthW(control);
    CString text;
    if (length > 0) {
        GetWindowTextW(control, text.GetBuffer(length + 1), length + 1);
        text.ReleaseBuffer();
    }
    value = text;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, CDialog::OnOK)
    ON_COMMAND(IDCANCEL, CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal()
{
    if (m_hWnd)
        return -1;
    const LPCDLGTEMPLATEW dialogTemplate = LoadDialogTemplate(m_nIDTemplate);
    if (!dialogTemplate)
        return -1;
    RegisterCommonControlClasses();

    const HWND hParent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    const bool parentDisabled = hParent && IsWindowEnabled(hParent);
    if (parentDisabled)
        EnableWindow(hParent, FALSE);

    m_bContinueModal = true;
    m_nModalResult = -1;
    AfxHookWindowCreate(this);
    const HWND hWnd =
        CreateDialogIndirectParamW(AfxGetInstanceHandle(), dialogTemplate, hParent, &AfxDlgProc, 0);
    const bool bound = AfxUnhookWindowCreate();
    if (hWnd && !bound) {
        // Not ours: it never saw the message map, so it is not shown.
        ::DestroyWindow(hWnd);
        m_nModalResult = -1;
    } else if (hWnd && m_bContinueModal) {
        ShowWindow(SW_SHOWNORMAL);
        RunModalLoop();
    }

    // The parent comes back before the dialog goes, so that it is activated.
    if (parentDisabled)
        EnableWindow(hParent, TRUE);
    if (m_hWnd) {
        if (hParent && GetActiveWindow() == m_hWnd)
            SetActiveWindow(hParent);
        DestroyWindow();
    }
    m_bContinueModal = false;
    return m_nModalResult;
}

void CDialog::RunModalLoop()
{
    MSG msg;
    while (m_bContinueModal && m_hWnd) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The loop outside must still see the quit message.
            if (got == 0)
                PostQuitMessage(static_cast<int>(msg.wParam));
            m_nModalResult = -1;
            return;
        }
        if (AfxPreTranslateMessage(&msg))
            continue;
        if (m_hWnd && IsDialogMessageW(m_hWnd, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bContinueModal = false;
    // The loop may be waiting for a message: a call from another thread's
    // sent message does not wake it.
    if (m_hWnd)
        PostMessageW(m_hWnd, WM_NULL, 0, 0);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    if (!m_hWnd)
        return FALSE;
    CDataExchange exchange(this, bSaveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    RECT before = {};
    GetWindowRect(&before);
    BOOL setFocus = FALSE;
    try {
        setFocus = OnInitDialog();
    } catch (...) {
        // A dialog that could not be prepared is not shown.
        EndDialog(-1);
        return FALSE;
    }
    RECT after = {};
    GetWindowRect(&after);
    const LONG style = GetWindowLongW(m_hWnd, GWL_STYLE);
    if (SameRect(before, after) && !(style & WS_CHILD))
        CenterWindow();
    return setFocus;
}
