// CSplashWnd: the product's splash picture in a borderless window centred on
// the screen while the program starts.
//
// Start-up enables the splash and shows it once: the picture fades in step by
// step on the GUI thread, which sleeps between the steps, stays for the rest
// of the given time and is then destroyed before start-up goes on. The fade
// uses AlphaBlend, looked up at run time in msimg32.dll; without it the
// picture is drawn at full strength from the first step on.
//
// The one splash window owns itself: Show makes it, and it releases itself
// after its last window message, however its window came to be destroyed.
#pragma once

#include "framework/AfxWin.h"

#include <functional>

class CSplashWnd : public CWnd
{
public:
    CSplashWnd();
    ~CSplashWnd() override;

    // Allows the splash to be shown; it is not shown until enabled.
    static void Enable(BOOL bEnable);
    // Shows the splash and returns when it has closed. With fade, the
    // picture is drawn 32 times with alpha 0, 8, ..., 248, each step lasting at
    // least stepMilliseconds, and the window stays for what the fade left of
    // `milliseconds`; without fade it is drawn once at full strength and stays
    // for all of `milliseconds`. Does nothing while not enabled or while a
    // splash window exists; ends early when the window is destroyed meanwhile.
    static void Show(BOOL bFade, UINT milliseconds, UINT stepMilliseconds, CWnd* pParent);
    // Called first by the application's message pre-translation: a key or
    // mouse-button press while the splash exists destroys it and answers true,
    // so that the press goes no further. Any other message answers false.
    static bool FilterAppMessage(const MSG* pMsg);

    // Draws the picture at the context's origin, blended over what is there
    // with a constant alpha (0 to 255); without AlphaBlend it is copied opaque
    // whatever the alpha.
    void DrawFaded(CDC* pDC, int alpha);
    // Loads the picture and creates a visible popup window of its size, owned
    // by the parent's window when one is given and centred on it (or on the
    // screen). FALSE when the picture cannot be loaded (nothing else happened)
    // or the window cannot be made (PostNcDestroy has run).
    BOOL Create(CWnd* pParent);

    // One drawing step of Show, as it is told to a step observer.
    struct Step
    {
        HWND hWnd;       // the splash window, which exists during the call
        int alpha;       // the alpha the picture was drawn with
        bool blended;    // drawn with AlphaBlend rather than copied opaque
        DWORD startTime; // timeGetTime when the step began
    };
    using StepObserver = std::function<void(const Step&)>;
    // Lets tests watch the show: the observer is called after each drawing
    // step of Show, before the step's pause. An empty observer stops that.
    static void SetStepObserver(StepObserver observer);

protected:
    // WM_CREATE: int OnCreate(LPCREATESTRUCT)
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // WM_PAINT: void OnPaint()
    void OnPaint();
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    using AlphaBlendFunction = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);

    // Step 3 of the show: centred on the screen and painted once.
    void MoveToScreenCentre();
    // Draws one step on the window and tells the observer; false when the
    // splash is gone afterwards.
    static bool DrawStep(CSplashWnd* splash, int alpha, DWORD stepStart);
    static bool IsCurrent(const CSplashWnd* splash);

    CBitmap m_bitmap;
    AlphaBlendFunction m_pfnAlphaBlend = nullptr;
    DWORD m_dwCreateTime = 0;
    DWORD m_dwFadeEndTime = 0;
};
