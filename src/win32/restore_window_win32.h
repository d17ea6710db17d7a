// The restore window on screen: a TfmTweaksReset on the main window, rendered by
// a NativeView as a modal window owned by the main window.
//
//  - open(): the owner is disabled first (the log lets messages through while
//    the list is filled, and the main window must take no input then), the
//    window is created hidden, filled (FormCreate), placed from ".\Position.ini"
//    section "TweaksMgm" (moved back inside the desktop when the stored
//    rectangle reaches beyond it; centred when nothing is stored) and shown.
//    Message boxes and file dialogs are owned by it while it is open.
//  - runModal(): its own message loop until the window closes. Closing (the
//    caption's X, Alt+F4, btClose) goes through TfmTweaksReset::Close, which
//    refuses while an operation runs. A WM_QUIT ends the loop and is posted
//    again for the loop outside.
//  - close() (also on destruction): the owner enabled again, the placement
//    written, the window destroyed, the owner activated and owning dialogs again.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "restore/restore_window.h"
#include "shell/main_window.h"
#include "win32/platform_win32.h"
#include "win32/view.h"

namespace ost::win32 {

// The INI section of the restore window's placement.
inline constexpr const wchar_t* kRestorePlacementSection = L"TweaksMgm";

// The current local date and time in the user's short date and long time format.
std::string localDateTimeText();

class RestoreWindowHost {
public:
    // dialogs may be null (no owner to switch).
    RestoreWindowHost(shell::TfmTweaks& main, HWND owner, Win32Dialogs* dialogs);
    ~RestoreWindowHost();
    RestoreWindowHost(const RestoreWindowHost&) = delete;
    RestoreWindowHost& operator=(const RestoreWindowHost&) = delete;

    void open();
    void runModal();
    void close();

    restore::TfmTweaksReset& window() { return reset_; }
    NativeView& view() { return *view_; }
    HWND hwnd() const { return view_->hwnd(); }
    bool isOpen() const { return opened_ && !finished_; }

private:
    shell::TfmTweaks& main_;
    HWND owner_;
    Win32Dialogs* dialogs_;
    restore::TfmTweaksReset reset_;
    std::unique_ptr<NativeView> view_;  // after reset_: it observes reset_.form
    bool opened_ = false, finished_ = false, closeAsked_ = false;
};

// The Restore button's window: opens it, runs it until it closes.
void showRestoreWindow(shell::TfmTweaks& main, HWND owner, Win32Dialogs* dialogs);

}  // namespace ost::win32
