#include "win32/restore_window_win32.h"

#include "win32/placement_win32.h"

namespace ost::win32 {

namespace {

ViewOptions restoreViewOptions() {
    ViewOptions o;
    o.className = "TfmTweaksReset";
    o.minWidth = 410;  // the whole window, not the client area
    o.minHeight = 429;
    o.centre = true;
    return o;
}

}  // namespace

std::string localDateTimeText() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    wchar_t date[128] = {}, time[128] = {};
    if (GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, 128) == 0) date[0] = 0;
    if (GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &now, nullptr, time, 128) == 0) time[0] = 0;  // the long time format
    return narrow(date) + " " + narrow(time);
}

RestoreWindowHost::RestoreWindowHost(shell::TfmTweaks& main, HWND owner, Win32Dialogs* dialogs)
    : main_(main), owner_(owner), dialogs_(dialogs), reset_(main) {
    reset_.dateTimeText = localDateTimeText;
    reset_.codec = ansiCodePageCodec();
    reset_.onClosed = [this] { closeAsked_ = true; };
    view_ = std::make_unique<NativeView>(reset_.form, restoreViewOptions());
    // Closing always asks the window; when it agrees, the loop ends and close() destroys it.
    view_->onCloseQuery = [this] {
        reset_.Close();
        return false;
    };
    view_->onClose = [this] { savePlacement(kRestorePlacementSection, view_->placement()); };
}

RestoreWindowHost::~RestoreWindowHost() { close(); }

void RestoreWindowHost::open() {
    if (opened_) return;
    opened_ = true;
    if (owner_ != nullptr) EnableWindow(owner_, FALSE);
    reset_.form.root().setVisible(false);
    view_->create(owner_);
    if (dialogs_ != nullptr && hwnd() != nullptr) dialogs_->setOwner(reinterpret_cast<uintptr_t>(hwnd()));
    reset_.FormCreate();
    Placement p;
    const bool stored = loadPlacement(kRestorePlacementSection, p);
    if (stored) view_->setPlacement(keptInside(p, desktopAreaFor(p)));
    reset_.form.root().setVisible(true);
    if (stored && p.maximized && hwnd() != nullptr) ShowWindow(hwnd(), SW_MAXIMIZE);
}

void RestoreWindowHost::runModal() {
    open();
    MSG msg{};
    while (!closeAsked_ && hwnd() != nullptr && IsWindow(hwnd())) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) break;
        if (view_->preTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    close();
}

void RestoreWindowHost::close() {
    if (!opened_ || finished_) return;
    finished_ = true;
    // The owner first, so that it is the window activated when this one goes.
    if (owner_ != nullptr) EnableWindow(owner_, TRUE);
    if (hwnd() != nullptr && IsWindow(hwnd())) DestroyWindow(hwnd());
    if (dialogs_ != nullptr) dialogs_->setOwner(reinterpret_cast<uintptr_t>(owner_));
    if (owner_ != nullptr && IsWindow(owner_)) SetActiveWindow(owner_);
}

void showRestoreWindow(shell::TfmTweaks& main, HWND owner, Win32Dialogs* dialogs) {
    RestoreWindowHost host(main, owner, dialogs);
    host.runModal();
}

}  // namespace ost::win32
