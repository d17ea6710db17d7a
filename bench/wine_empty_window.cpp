// The yardstick of the start-up benchmark (scripts/bench-startup.sh): an empty
// top-level window with the main window's client size (811 x 502 design pixels,
// scaled by the screen's DPI), centred on the work area, built with the same
// toolchain and the same manifest as Ostrelle.exe, so common controls 6 load
// here as there. It reports its first paint as the program does (startup_report.h).
#include <windows.h>
#include <commctrl.h>

#include "win32/startup_report.h"

namespace {

LRESULT CALLBACK proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT: {
            const LRESULT r = DefWindowProcW(h, msg, wp, lp);
            ost::win32::reportFirstPaint(h);
            return r;
        }
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(h, msg, wp, lp);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    ost::win32::startupStep("program start");
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"OstEmptyWindow";
    RegisterClassExW(&wc);

    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT r{0, 0, MulDiv(811, dpi, 96), MulDiv(502, dpi, 96)};
    AdjustWindowRectEx(&r, style, FALSE, WS_EX_CONTROLPARENT);
    const int w = r.right - r.left, h = r.bottom - r.top;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    HWND wnd = CreateWindowExW(WS_EX_CONTROLPARENT, wc.lpszClassName, L"Empty window", style,
                               work.left + (work.right - work.left - w) / 2, work.top + (work.bottom - work.top - h) / 2,
                               w, h, nullptr, nullptr, instance, nullptr);
    if (wnd == nullptr) return 1;
    ShowWindow(wnd, SW_SHOW);
    UpdateWindow(wnd);
    ost::win32::reportShown();
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
