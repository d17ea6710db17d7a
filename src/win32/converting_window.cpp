#include "win32/converting_window.h"

#include "visuals/jpeg_conversion.h"
#include "win32/barrier_win32.h"
#include "win32/view.h"

namespace ost::win32 {

namespace {
constexpr UINT kDrainMessage = WM_APP + 41;
constexpr wchar_t kPosterClass[] = L"OstrelleUiQueue";

LRESULT CALLBACK posterProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    return guardedMessage("posted call", msg, [&]() -> LRESULT {
        auto* queue = reinterpret_cast<visuals::UiQueue*>(GetWindowLongPtrW(h, GWLP_USERDATA));
        if (msg == kDrainMessage) {
            if (queue != nullptr) queue->drain();
            return 0;
        }
        return DefWindowProcW(h, msg, wp, lp);
    }, [&] { return DefWindowProcW(h, msg, wp, lp); });
}
}  // namespace

HWND createQueuePoster(visuals::UiQueue& queue) {
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = posterProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kPosterClass;
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    HWND h = CreateWindowExW(0, kPosterClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (h == nullptr) return nullptr;
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&queue));
    queue.wake = [h] { PostMessageW(h, kDrainMessage, 0, 0); };
    return h;
}

void showConvertingWindow(visuals::TfmConvertingJPGImage& fm, HWND owner) {
    // Made before the worker starts; its wake is never changed while the worker runs.
    HWND poster = createQueuePoster(fm.queue);

    ViewOptions options;
    options.className = "TfmConvertingJPGImage";
    options.dialogFrame = true;
    options.centreOverOwner = true;
    NativeView view(fm.form, options);
    view.setWordWrap(fm.form.get("lbLabelConvertingInfo"), true);
    // The close box and Esc are the Cancel button.
    view.onCloseQuery = [&fm] {
        fm.btCancelClick();
        return false;
    };
    view.onKeyDown = [&fm](unsigned vk, unsigned shift) {
        if (vk != VK_ESCAPE || shift != 0) return false;
        fm.btCancelClick();
        return true;
    };
    const bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
    view.create(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    fm.FormCreate();
    fm.queue.drain();  // anything posted before the poster could be told

    bool quit = false;
    WPARAM quitCode = 0;
    MSG msg{};
    while (!fm.closed()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            quit = true;
            quitCode = msg.wParam;
            fm.btCancelClick();
            break;
        }
        if (got < 0) {
            fm.btCancelClick();
            break;
        }
        if (!view.preTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    fm.finishWorker();
    fm.queue.wake = nullptr;
    // The owner is enabled again before the window goes, so that it is the one activated.
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    if (view.hwnd() != nullptr) DestroyWindow(view.hwnd());
    if (poster != nullptr) DestroyWindow(poster);
    if (quit) PostQuitMessage(static_cast<int>(quitCode));
}

}  // namespace ost::win32
