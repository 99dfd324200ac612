/*
 * Shows one splash picture at a time, held by a global owner that PostNcDestroy clears, which
 * deletes the object. Show creates the window and centres it. It then draws fade steps through
 * DrawStep, pausing with SleepUntilElapsed, waits out the remaining time and destroys the window.
 * After each step, IsCurrent tells Show whether the window was destroyed meanwhile, for example by
 * FilterAppMessage on a key or mouse press. OnPaint redraws with an alpha taken from the time
 * since creation. The enabled flag and the step observer are global and shared by all calls.
 */
#include "shell/SplashWnd.h"

#include "shell/ShellRes.h"

#include <algorithm>
#include <memory>

namespace {

// Step n is drawn with alpha n * 8, so the 32 steps run from 0 to 248 and never reach 255.
constexpr int kFadeAlphaStep = 8;
constexpr int kFadeSteps = 32;
// The painted picture reaches full strength this long after creation.
constexpr DWORD kPaintFadeMilliseconds = 5000;

int g_splashEnabled = 0;
// The one splash window; it owns the object until the window's last message.
std::unique_ptr<CSplashWnd> g_splashWnd;
CSplashWnd::StepObserver g_stepObserver;

// Sleeps until at least `milliseconds` have passed on the multimedia clock
// since `start`; Sleep alone may wake a tick early by that clock.
void SleepUntilElapsed(DWORD start, DWORD milliseconds)
{
    for (;;) {
        // The DWORD subtraction stays correct when timeGetTime wraps past its maximum.
        const DWORD elapsed = timeGetTime() - start;
        if (elapsed >= milliseconds)
            return;
        // Sleeps only the part still missing; the loop checks again in case Sleep woke early.
        Sleep(milliseconds - elapsed);
    }
}

void ReleaseSplash(const CSplashWnd* splash)
{
    // Comparing pointers makes a second call, or a call for an object already released, do
    // nothing.
    if (g_splashWnd.get() == splash)
        g_splashWnd.reset();
}

} // namespace

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CSplashWnd::CSplashWnd()
{
    // Kept loaded for the rest of the run: the pointer must stay valid.
    if (HMODULE library = LoadLibraryW(L"msimg32.dll"))
        m_pfnAlphaBlend = reinterpret_cast<AlphaBlendFunction>(
            reinterpret_cast<void*>(GetProcAddress(library, "AlphaBlend")));
}

CSplashWnd::~CSplashWnd() = default;

void CSplashWnd::Enable(BOOL bEnable)
{
    g_splashEnabled = bEnable;
}

void CSplashWnd::SetStepObserver(StepObserver observer)
{
    g_stepObserver = std::move(observer);
}

bool CSplashWnd::IsCurrent(const CSplashWnd* splash)
{
    return splash && g_splashWnd.get() == splash;
}

void CSplashWnd::Show(BOOL bFade, UINT milliseconds, UINT stepMilliseconds, CWnd* pParent)
{
    // A Show while a splash already exists is ignored rather than making a second window.
    if (!g_splashEnabled || g_splashWnd)
        return;
    g_splashWnd = std::make_unique<CSplashWnd>();
    CSplashWnd* splash = g_splashWnd.get();
    if (!splash->Create(pParent)) {
        // Either the bitmap failed and the object is still owned here, or PostNcDestroy already
        // released it; ReleaseSplash handles both.
        ReleaseSplash(splash);
        return;
    }
    splash->MoveToScreenCentre();

    UINT remaining = milliseconds;
    if (bFade) {
        const DWORD fadeStart = timeGetTime();
        for (int step = 0; step < kFadeSteps; ++step) {
            const DWORD stepStart = timeGetTime();
            // Returns without touching `splash`, which may already be deleted.
            if (!DrawStep(splash, step * kFadeAlphaStep, stepStart))
                return;
            SleepUntilElapsed(stepStart, stepMilliseconds);
        }
        const DWORD fadeTime = timeGetTime() - fadeStart;
        // Example: milliseconds 3000 and a fade that took 1700 leave 1300; a fade longer than
        // milliseconds leaves 0 instead of wrapping around.
        remaining = fadeTime < milliseconds ? milliseconds - fadeTime : 0;
    } else if (!DrawStep(splash, 255, timeGetTime())) {
        return;
    }
    SleepUntilElapsed(timeGetTime(), remaining);

    if (IsCurrent(splash))
        splash->DestroyWindow();
    // Only when the window could not be destroyed is the object still here.
    ReleaseSplash(splash);
}

bool CSplashWnd::DrawStep(CSplashWnd* splash, int alpha, DWORD stepStart)
{
    {
        // The inner scope releases the client DC before the observer runs and before the check for
        // destruction.
        CClientDC dc(splash);
        splash->DrawFaded(&dc, alpha);
    }
    if (g_stepObserver)
        g_stepObserver(Step{ splash->m_hWnd, alpha, splash->m_pfnAlphaBlend != nullptr, stepStart });
    return IsCurrent(splash);
}

bool CSplashWnd::FilterAppMessage(const MSG* pMsg)
{
    // False while no splash exists or its window is not yet created.
    if (!g_splashWnd || !g_splashWnd->m_hWnd)
        return false;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        // PostNcDestroy then deletes the splash, so g_splashWnd is empty afterwards; answering
        // true swallows the press.
        g_splashWnd->DestroyWindow();
        return true;
    default:
        return false;
    }
}

void CSplashWnd::DrawFaded(CDC* pDC, int alpha)
{
    BITMAP info = {};
    if (!m_bitmap.GetBitmap(&info))
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC))
        return;
    CGdiSelection selection(memory, m_bitmap);
    if (!selection.Succeeded())
        return;
    if (m_pfnAlphaBlend) {
        // The clamp keeps the BYTE cast in range (300 becomes 255). An AlphaFormat of 0 blends the
        // whole picture with one constant alpha.
        const BLENDFUNCTION blend = { AC_SRC_OVER, 0, static_cast<BYTE>(std::clamp(alpha, 0, 255)), 0 };
        m_pfnAlphaBlend(pDC->GetSafeHdc(), 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, info.bmWidth,
                        info.bmHeight, blend);
    } else {
        pDC->BitBlt(0, 0, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    }
}

BOOL CSplashWnd::Create(CWnd* pParent)
{
    if (!m_bitmap.LoadBitmap(IDB_SPLASH))
        return FALSE;
    BITMAP info = {};
    m_bitmap.GetBitmap(&info);
    // A class with no style and the arrow cursor.
    const CString className = AfxRegisterWndClass(0, LoadCursorW(nullptr, IDC_ARROW));
    // Nothing of this object may be touched after a failed creation.
    return CreateEx(0, className, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, info.bmWidth, info.bmHeight,
                    pParent ? pParent->GetSafeHwnd() : nullptr, nullptr);
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CenterWindow();
    m_dwCreateTime = timeGetTime();
    // The paint fade spans 5000 ms from creation.
    m_dwFadeEndTime = m_dwCreateTime + kPaintFadeMilliseconds;
    return 0;
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    const DWORD span = m_dwFadeEndTime - m_dwCreateTime;
    const DWORD elapsed = std::min<DWORD>(timeGetTime() - m_dwCreateTime, span);
    // Example: 2500 ms after creation the alpha is 2500 * 255 / 5000 = 127; from 5000 ms on it
    // stays at 255. Capping elapsed at span keeps the product from overflowing.
    DrawFaded(&dc, static_cast<int>(elapsed * 255 / span));
}

void CSplashWnd::MoveToScreenCentre()
{
    CRect rect;
    GetWindowRect(&rect);
    // This equals (screen width - window width) / 2; a 400-pixel-wide window on a 1024-pixel
    // screen gets x = 312.
    const int x = (rect.left + GetSystemMetrics(SM_CXSCREEN) - rect.right) / 2;
    const int y = (rect.top + GetSystemMetrics(SM_CYSCREEN) - rect.bottom) / 2;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Paints at once, because Show runs no message loop while it waits.
    UpdateWindow();
}

void CSplashWnd::PostNcDestroy()
{
    // Releasing deletes this object: nothing may follow.
    ReleaseSplash(this);
}
