// Shows the splash once, as start-up does, and records each drawing step.
//
//   splash_probe.exe <fade 0|1> <milliseconds> <step milliseconds> [record file]
//
// Each step adds a line "step <alpha> <blended 0|1> <left> <top> <width> <height>"
// with the window's rectangle on the screen; "done" follows when Show has
// returned.
//
// Under Wine's X11 driver a window's drawing reaches the X screen only when its
// thread looks at its message queue, which the show itself never does; the
// probe looks once after each step (nothing is taken from the queue) so that a
// screenshot shows what the step drew.
#include "shell/SplashWnd.h"

#include <cstdio>
#include <cwchar>
#include <memory>

namespace {

struct FileCloser
{
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

UINT Argument(int argc, wchar_t** argv, int index, UINT fallback)
{
    return index < argc ? static_cast<UINT>(std::wcstoul(argv[index], nullptr, 10)) : fallback;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv)
        return 2;
    const BOOL fade = Argument(argc, argv, 1, 1) != 0;
    const UINT milliseconds = Argument(argc, argv, 2, 1500);
    const UINT stepMilliseconds = Argument(argc, argv, 3, 60);
    File record(argc > 4 ? _wfopen(argv[4], L"w") : nullptr);
    LocalFree(argv);

    CSplashWnd::SetStepObserver([&record](const CSplashWnd::Step& step) {
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
        if (!record)
            return;
        RECT rect = {};
        GetWindowRect(step.hWnd, &rect);
        std::fprintf(record.get(), "step %d %d %ld %ld %ld %ld\n", step.alpha, step.blended ? 1 : 0, rect.left,
                     rect.top, rect.right - rect.left, rect.bottom - rect.top);
        std::fflush(record.get());
    });
    CSplashWnd::Enable(TRUE);
    CSplashWnd::Show(fade, milliseconds, stepMilliseconds, nullptr);
    CSplashWnd::SetStepObserver(nullptr);
    if (record)
        std::fprintf(record.get(), "done\n");
    return 0;
}
