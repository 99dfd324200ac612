// CDialog on a real dialog resource: the modal loop, data exchange, the
// buttons and keys that end it, and the message-map entries of dialogs.
#include "framework/AfxWin.h"

#include "tests/framework/DialogTestRes.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Private messages for the probe dialog, in the WM_APP range that Windows leaves to the
// application.
constexpr UINT kEndFromOtherThread = WM_APP + 1;
constexpr UINT kLookAround = WM_APP + 2;

// Records what the framework calls; each test tells it what to do when the
// dialog is initialised.
class CProbeDialog : public CDialog
{
public:
    // Defaults to the probe template; a test passes an id with no resource to get a dialog that
    // cannot be made.
    explicit CProbeDialog(CWnd* pParent = nullptr, UINT nIDTemplate = IDD_PROBE_DIALOG) : CDialog(nIDTemplate, pParent)
    {
    }

    // Hooks each test sets: onInit runs at the end of OnInitDialog, and onLookAround runs when
    // kLookAround arrives.
    std::function<void(CProbeDialog&)> onInit;
    std::function<void(CProbeDialog&)> onLookAround;
    bool throwInInit = false;
    CString m_name = L"initial";
    // Order of the framework's calls into this class, which the tests compare against the expected
    // sequence.
    std::vector<std::string> calls;
    // Controls and the dialog ask for their colours whenever they paint.
    std::vector<std::string> colours;
    // Bound to the link static during OnInitDialog, so that OnCtlColor can tell the link apart
    // from controls that have no CWnd of their own.
    CWnd m_link;

    // Posts a key press and release to a control; lParam 1 is a repeat count of 1, and 0xC0000001
    // adds the previous-state and transition bits of a release. Posting sends the keys through the
    // modal loop and the application's PreTranslateMessage.
    void PostKey(int controlId, WPARAM key)
    {
        PostMessageW(GetDlgItem(controlId), WM_KEYDOWN, key, 1);
        PostMessageW(GetDlgItem(controlId), WM_KEYUP, key, 0xC0000001);
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The save flag gives the direction: on load m_name fills the edit control, and on save
        // the control's text goes back into m_name.
        calls.push_back(pDX->m_bSaveAndValidate ? "exchange save" : "exchange load");
        DDX_Text(pDX, IDC_PROBE_NAME, m_name);
    }
    BOOL OnInitDialog() override
    {
        // The base call comes first; the tests expect it to make the load exchange, which is
        // recorded before "init".
        CDialog::OnInitDialog();
        calls.push_back("init");
        // Bound before the throw and the hook, so every test that reaches init has the link
        // attached.
        m_link.SubclassDlgItem(IDC_PROBE_LINK, this);
        if (throwInInit)
            throw std::runtime_error("cannot prepare");
        if (onInit)
            onInit(*this);
        return TRUE;
    }
    void OnListItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        calls.push_back("itemchanged " + std::to_string(pNMHDR->idFrom));
        *pResult = 17;
    }
    void OnLinkClicked() { calls.push_back("link clicked"); }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        // Names the window the colour is asked for: the dialog itself, the bound link, another
        // control with a CWnd, or a null pWnd. The map test expects the edit control, which has no
        // CWnd, to arrive as null.
        const char* who = pWnd == this ? " dialog" : pWnd == &m_link ? " link" : pWnd ? " bound" : " unbound";
        colours.push_back(std::to_string(nCtlColor) + who);
        // The base brush is returned unchanged and only the text colour is set afterwards, so the
        // test can compare the brush with the one DefDlgProcW gives and still see blue text.
        HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
        pDC->SetTextColor(RGB(0, 0, 255));
        return brush;
    }
    LRESULT OnEndFromOtherThread(WPARAM wParam, LPARAM)
    {
        // The other thread sends rather than posts, so this runs on the dialog's thread, and
        // wParam becomes the answer of DoModal.
        EndDialog(static_cast<int>(wParam));
        return 0;
    }
    LRESULT OnLookAround(WPARAM, LPARAM)
    {
        if (onLookAround)
            onLookAround(*this);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeDialog, CDialog)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_PROBE_LIST, CProbeDialog::OnListItemChanged)
    ON_STN_CLICKED(IDC_PROBE_LINK, CProbeDialog::OnLinkClicked)
    ON_WM_CTLCOLOR()
    ON_MESSAGE(kEndFromOtherThread, CProbeDialog::OnEndFromOtherThread)
    ON_MESSAGE(kLookAround, CProbeDialog::OnLookAround)
END_MESSAGE_MAP()

// An application whose pre-translation records the keys it sees and may
// swallow one.
class CRecordingApp : public CWinApp
{
public:
    CRecordingApp() : CWinApp(L"Dialog Test") {}

    // Only WM_KEYDOWN is recorded. swallowKey is cleared on first use, so only the first matching
    // press is swallowed, and returning TRUE keeps it from the dialog.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_KEYDOWN)
            return CWinApp::PreTranslateMessage(pMsg);
        keys.push_back(static_cast<int>(pMsg->wParam));
        if (static_cast<int>(pMsg->wParam) == swallowKey) {
            swallowKey = 0;
            return TRUE;
        }
        return CWinApp::PreTranslateMessage(pMsg);
    }

    std::vector<int> keys;
    int swallowKey = 0;
};

// Only this process's dialogs count: other test programs run beside this one.
bool AnyProbeDialogShown()
{
    // #32770 is the system dialog class; windows titled "Probe" are walked one after another, and
    // only those owned by this process count.
    for (HWND window = FindWindowW(L"#32770", L"Probe"); window;
         window = FindWindowExW(nullptr, window, L"#32770", L"Probe")) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == GetCurrentProcessId())
            return true;
    }
    return false;
}

TEST(DialogModalTest, DataExchangeFillsTheControlsAndOkTakesThemBack)
{
    CProbeDialog dialog;
    std::wstring shownAtInit;
    // The text is read before it is overwritten, which shows the load exchange put m_name into the
    // control before onInit ran.
    dialog.onInit = [&](CProbeDialog& self) {
        wchar_t text[64] = {};
        GetDlgItemTextW(self, IDC_PROBE_NAME, text, 64);
        shownAtInit = text;
        SetDlgItemTextW(self, IDC_PROBE_NAME, L"typed");
        SetFocus(self.GetDlgItem(IDC_PROBE_NAME));
        // Return with focus in the edit control triggers the default button OK, which makes the
        // save exchange.
        self.PostKey(IDC_PROBE_NAME, VK_RETURN);
    };

    EXPECT_EQ(dialog.DoModal(), IDOK);

    EXPECT_EQ(shownAtInit, L"initial");
    EXPECT_EQ(dialog.m_name, L"typed");
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{ "exchange load", "init", "exchange save" }));
    // DoModal has destroyed the window by the time it returns.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_FALSE(AnyProbeDialogShown());
}

TEST(DialogModalTest, EscapeAndTheCloseBoxCancelWithoutTakingTheControls)
{
    struct CancelCase
    {
        const char* name;
        std::function<void(CProbeDialog&)> cancel;
    };
    // Three ways to cancel, each posted from init so it is handled by the running modal loop.
    const CancelCase cases[] = {
        { "escape", [](CProbeDialog& self) { self.PostKey(IDC_PROBE_LIST, VK_ESCAPE); } },
        { "close box", [](CProbeDialog& self) { PostMessageW(self, WM_SYSCOMMAND, SC_CLOSE, 0); } },
        { "cancel button", [](CProbeDialog& self) {
              PostMessageW(self.GetDlgItem(IDCANCEL), BM_CLICK, 0, 0);
          } },
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        CProbeDialog dialog;
        dialog.onInit = [&](CProbeDialog& self) {
            SetDlgItemTextW(self, IDC_PROBE_NAME, L"typed");
            c.cancel(self);
        };

        EXPECT_EQ(dialog.DoModal(), IDCANCEL);

        EXPECT_EQ(dialog.m_name, L"initial");
        // Cancelling makes no save exchange, so m_name keeps its initial value despite the typed
        // text.
        EXPECT_EQ(dialog.calls, (std::vector<std::string>{ "exchange load", "init" }));
    }
}

TEST(DialogModalTest, KeysGoThroughTheApplicationsPreTranslationFirst)
{
    CRecordingApp app;
    CProbeDialog dialog;
    app.swallowKey = VK_ESCAPE;
    dialog.onInit = [](CProbeDialog& self) {
        // The first Escape is swallowed by the application: the dialog stays
        // for the Return that follows.
        self.PostKey(IDC_PROBE_LIST, VK_ESCAPE);
        self.PostKey(IDC_PROBE_LIST, VK_RETURN);
    };

    EXPECT_EQ(dialog.DoModal(), IDOK);

    // The application sees both keys, including the Escape it swallowed.
    EXPECT_EQ(app.keys, (std::vector<int>{ VK_ESCAPE, VK_RETURN }));
}

TEST(DialogModalTest, EndDialogFromAnotherThreadsMessageEndsTheLoop)
{
    CProbeDialog dialog;
    std::thread other;
    dialog.onInit = [&](CProbeDialog& self) {
        const HWND hWnd = self.m_hWnd;
        // The thread starts inside init, so the window exists. The pause lets DoModal enter its
        // loop, and SendMessageTimeoutW blocks this thread until the dialog thread has handled the
        // message, for at most 60 seconds.
        other = std::thread([hWnd] {
            Sleep(100);
            DWORD_PTR result = 0;
            SendMessageTimeoutW(hWnd, kEndFromOtherThread, 42, 0, SMTO_NORMAL, 60000, &result);
        });
    };

    EXPECT_EQ(dialog.DoModal(), 42);

    // The thread was assigned inside onInit, so it is joined only after DoModal has returned.
    other.join();
}

TEST(DialogModalTest, QuitMessageEndsTheLoopAndStaysForTheLoopOutside)
{
    CProbeDialog dialog;
    dialog.onInit = [](CProbeDialog&) { PostQuitMessage(7); };

    // The quit ends the modal loop with -1, and its exit code 7 is put back on the queue for an
    // outer loop.
    EXPECT_EQ(dialog.DoModal(), -1);

    MSG quit = {};
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 7u);
    EXPECT_FALSE(AnyProbeDialogShown());
}

TEST(DialogModalTest, DialogsThatCannotBeMadeOrPreparedAnswerMinusOne)
{
    CProbeDialog missing(nullptr, 999);
    // A template id with no resource fails before any exchange or init call.
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_TRUE(missing.calls.empty());

    CProbeDialog failing;
    failing.throwInInit = true;
    // A throw from OnInitDialog makes DoModal answer -1 and destroy the window; both calls up to
    // the throw are recorded.
    EXPECT_EQ(failing.DoModal(), -1);
    EXPECT_EQ(failing.calls, (std::vector<std::string>{ "exchange load", "init" }));
    EXPECT_EQ(failing.m_hWnd, nullptr);
    EXPECT_FALSE(AnyProbeDialogShown());
}

TEST(DialogModalTest, ParentIsDisabledWhileTheDialogIsUpAndOwnsIt)
{
    CWnd parent;
    // A visible popup that serves as the owner whose enabled state is observed.
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                nullptr));
    CProbeDialog dialog(&parent);
    bool parentEnabled = true;
    HWND owner = nullptr;
    dialog.onInit = [&](CProbeDialog& self) {
        // Read during init: the parent is disabled while the dialog is up and is its owner; once
        // DoModal returns, the parent is enabled again.
        parentEnabled = IsWindowEnabled(parent) != FALSE;
        owner = GetWindow(self, GW_OWNER);
        self.PostKey(IDC_PROBE_LIST, VK_ESCAPE);
    };

    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    EXPECT_FALSE(parentEnabled);
    EXPECT_EQ(owner, parent.m_hWnd);
    EXPECT_TRUE(IsWindowEnabled(parent));
}

TEST(DialogModalTest, DialogWithoutOwnerIsCentredOnTheWorkArea)
{
    CProbeDialog dialog;
    CRect shown;
    // The rectangle is read in a posted message, once the modal loop runs, rather than inside
    // OnInitDialog.
    dialog.onInit = [](CProbeDialog& self) { PostMessageW(self, kLookAround, 0, 0); };
    dialog.onLookAround = [&](CProbeDialog& self) {
        self.GetWindowRect(&shown);
        self.EndDialog(IDOK);
    };

    EXPECT_EQ(dialog.DoModal(), IDOK);

    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The centres of the dialog and the work area are compared within 1 pixel, allowing for
    // integer halving.
    EXPECT_NEAR((shown.left + shown.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((shown.top + shown.bottom) / 2, (work.top + work.bottom) / 2, 1);
}

TEST(DialogMessageMapTest, NotificationsClicksAndColoursReachTheirEntries)
{
    CProbeDialog dialog;
    LRESULT listResult = 0, otherResult = -5;
    HBRUSH linkBrush = nullptr, defaultBrush = nullptr;
    COLORREF linkText = 0;
    std::vector<std::string> recorded, colours;
    dialog.onInit = [&](CProbeDialog& self) {
        self.calls.clear();
        self.colours.clear();
        // NMHDR fields in order: the sending window, its id, and the notification code.
        NMHDR header = { self.GetDlgItem(IDC_PROBE_LIST), IDC_PROBE_LIST, static_cast<UINT>(LVN_ITEMCHANGED) };
        listResult = SendMessageW(self, WM_NOTIFY, IDC_PROBE_LIST, reinterpret_cast<LPARAM>(&header));
        NMHDR other = { self.GetDlgItem(IDC_PROBE_NAME), IDC_PROBE_NAME, static_cast<UINT>(LVN_ITEMCHANGED) };
        // The same code from a control with no map entry gives the default answer 0.
        otherResult = SendMessageW(self, WM_NOTIFY, IDC_PROBE_NAME, reinterpret_cast<LPARAM>(&other));

        // A mouse press and release on the link make the click that the ON_STN_CLICKED entry
        // records.
        SendMessageW(self.GetDlgItem(IDC_PROBE_LINK), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        SendMessageW(self.GetDlgItem(IDC_PROBE_LINK), WM_LBUTTONUP, 0, MAKELPARAM(1, 1));

        // A memory DC to receive the text colour that OnCtlColor sets.
        HDC dc = CreateCompatibleDC(nullptr);
        linkBrush = reinterpret_cast<HBRUSH>(SendMessageW(self, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                          reinterpret_cast<LPARAM>(self.GetDlgItem(IDC_PROBE_LINK))));
        linkText = GetTextColor(dc);
        SendMessageW(self, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(self.GetDlgItem(IDC_PROBE_NAME)));
        // What the dialog class itself answers, past the message map.
        defaultBrush = reinterpret_cast<HBRUSH>(DefDlgProcW(self, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                            reinterpret_cast<LPARAM>(self.GetDlgItem(IDC_PROBE_LINK))));
        DeleteDC(dc);
        // The dialog is not shown yet, so nothing else has called the handlers.
        recorded = self.calls;
        colours = self.colours;
        self.PostKey(IDC_PROBE_LIST, VK_ESCAPE);
    };

    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    EXPECT_EQ(recorded, (std::vector<std::string>{ "itemchanged " + std::to_string(IDC_PROBE_LIST), "link clicked" }));
    EXPECT_EQ(colours, (std::vector<std::string>{ std::to_string(CTLCOLOR_STATIC) + " link",
                                                 std::to_string(CTLCOLOR_EDIT) + " unbound" }));
    EXPECT_EQ(listResult, 17);
    EXPECT_EQ(otherResult, 0);
    EXPECT_EQ(linkText, RGB(0, 0, 255));
    EXPECT_NE(linkBrush, nullptr);
    // The map entry returns the same brush that the dialog class gives without it.
    EXPECT_EQ(linkBrush, defaultBrush);
}

} // namespace
