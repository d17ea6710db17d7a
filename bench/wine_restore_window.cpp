// Timed opening of the restore window on the real registry (under Wine or
// Windows): the main window on the Start menu page in its native view, then N
// times the restore window opened (creation, its first fill: the read passes in
// both modes, the closing read pass and the list; its native window) and closed.
// The fill alone, without a native window, is timed beside it.
//   ost_restorewin_bench [N]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fakes/restore_fixture.h"
#include "win32/registry_win32.h"
#include "win32/restore_window_win32.h"
#include "win32/view.h"

namespace {

double nowMs() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-40s min %7.1f ms  median %7.1f ms  max %7.1f ms  (%zu runs)\n", what, ms.front(), ms[ms.size() / 2],
                ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int n = std::max(1, argc > 1 ? std::atoi(argv[1]) : 7);
    ost::reg::Win32Registry registry;
    ost::fakes::RestoreFixture f(&registry);
    auto& w = f.createMain();
    ost::win32::ViewOptions options;
    options.className = "TfmTweaks";
    ost::win32::NativeView mainView(w.form, options);
    mainView.create();
    pump();

    std::vector<double> open, fill;
    size_t rows = 0;
    for (int i = 0; i < n; ++i) {
        const double t0 = nowMs();
        {
            ost::win32::RestoreWindowHost host(w, mainView.hwnd(), nullptr);
            host.open();
            open.push_back(nowMs() - t0);
            rows = host.window().entries().size();
            pump();
            host.close();
        }
        pump();
        const double t1 = nowMs();
        ost::restore::TfmTweaksReset headless(w);
        headless.FormCreate();
        fill.push_back(nowMs() - t1);
    }
    std::printf("restore window of the Start menu page: %zu rows\n", rows);
    // The first opening also loads the window classes, the list icons and the common controls.
    std::printf("%-40s %7.1f ms\n", "first opening in the process", open.front());
    report("opening (window, passes, list, shown)", open);
    report("fill alone (passes and list, no window)", fill);
    return 0;
}
