#include "win32/view_highlight.h"

#include "win32/barrier_win32.h"
#include "win32/view.h"

namespace ost::win32 {

namespace {

constexpr wchar_t kFrameClass[] = L"OstControlFrame";
constexpr COLORREF kFrameColor = RGB(255, 0, 0);  // the colour of the designed highlight frames
constexpr int kFramePen = 2;                      // ring width, design pixels

LRESULT frameMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_NCHITTEST:
            return HTTRANSPARENT;  // clicks reach what lies beneath
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            HBRUSH red = CreateSolidBrush(kFrameColor);
            FillRect(dc, &ps.rcPaint, red);  // the window region leaves only the ring
            DeleteObject(red);
            EndPaint(h, &ps);
            return 0;
        }
        default:
            return DefWindowProcW(h, msg, wp, lp);
    }
}

LRESULT CALLBACK frameProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    return guardedMessage("frame window", msg, [&] { return frameMessage(h, msg, wp, lp); },
                          [&] { return DefWindowProcW(h, msg, wp, lp); });
}

void registerFrameClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(instance, kFrameClass, &wc)) return;
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = frameProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kFrameClass;
    RegisterClassExW(&wc);
}

}  // namespace

ControlFrame::ControlFrame(NativeView& view) : view_(view) {}

ControlFrame::~ControlFrame() {
    if (hwnd_ != nullptr && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void ControlFrame::show(const form::Component* control) {
    if (hwnd_ != nullptr && !IsWindow(hwnd_)) hwnd_ = nullptr;  // went with its parent
    HWND target = control != nullptr ? view_.handleOf(*control) : nullptr;
    if (target == nullptr || !IsWindowVisible(target)) {
        if (hwnd_ != nullptr) ShowWindow(hwnd_, SW_HIDE);
        return;
    }
    HWND parent = GetParent(target);
    if (hwnd_ != nullptr && GetParent(hwnd_) != parent) {
        DestroyWindow(hwnd_);
        hwnd_ = nullptr;
    }
    if (hwnd_ == nullptr) {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        registerFrameClass(instance);
        hwnd_ = CreateWindowExW(0, kFrameClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr, instance,
                                nullptr);
        if (hwnd_ == nullptr) return;
    }
    RECT r{};
    GetWindowRect(target, &r);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    const int pen = MulDiv(kFramePen, view_.dpi(), 96);
    InflateRect(&r, pen, pen);
    const int w = r.right - r.left, h = r.bottom - r.top;
    HRGN ring = CreateRectRgn(0, 0, w, h);
    HRGN inner = CreateRectRgn(pen, pen, w - pen, h - pen);
    CombineRgn(ring, ring, inner, RGN_DIFF);
    DeleteObject(inner);
    SetWindowPos(hwnd_, HWND_TOP, r.left, r.top, w, h, SWP_NOACTIVATE);
    SetWindowRgn(hwnd_, ring, FALSE);  // the window owns the region now
    ShowWindow(hwnd_, SW_SHOWNA);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

}  // namespace ost::win32
